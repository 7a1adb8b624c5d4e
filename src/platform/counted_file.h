// The frame of the engine exchange files and the other count-framed record files: an int32 record count, then that many fixed-size
// records. Read with the count checked against the file's size before anything is allocated;
// written whole, so a failed write leaves the previous file in place.
#pragma once

#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/file.h"
#include "platform/file_system.h"

namespace talmiro::platform {

// False (errno set) when the file cannot be opened or read whole, or its count is negative or
// larger than its size allows.
template <typename Record>
bool ReadCountedFile(std::string_view dosPath, std::vector<Record>& records) {
  records.clear();
  const std::optional<int64_t> size = platform::FileSize(dosPath);
  platform::File file = platform::File::Open(dosPath, "rb");
  if (!file || !size) return false;
  uint8_t countBytes[4];
  if (!file.ReadExact(countBytes, 4)) return false;
  uint32_t raw = 0;
  for (size_t i = 0; i < 4; ++i) raw |= static_cast<uint32_t>(countBytes[i]) << (8 * i);
  const auto count = static_cast<int32_t>(raw);
  if (count < 0 || (*size - 4) / static_cast<int64_t>(Record::kSize) < count) {
    errno = EINVAL;
    return false;
  }
  records.resize(static_cast<size_t>(count));
  for (Record& r : records) {
    if (!file.ReadExact(r.data(), Record::kSize)) {
      records.clear();
      return false;
    }
  }
  return file.Close();
}

template <typename Record>
bool WriteCountedFile(std::string_view dosPath, const std::vector<Record>& records) {
  std::string bytes(4, '\0');
  const auto count = static_cast<uint32_t>(records.size());
  for (size_t i = 0; i < 4; ++i) bytes[i] = static_cast<char>(count >> (8 * i));
  bytes.reserve(4 + records.size() * Record::kSize);
  for (const Record& r : records) bytes.append(reinterpret_cast<const char*>(r.data()), Record::kSize);
  return platform::WriteWholeFile(dosPath, bytes.data(), bytes.size());
}

}  // namespace talmiro::platform
