#include "tools/hwt_growth_file.h"

#include <cerrno>

#include "base/ascii.h"
#include "platform/counted_file.h"
#include "platform/file.h"
#include "platform/file_system.h"

namespace talmiro::tools {

bool NsRead_NSTHWT(std::string_view path, std::vector<HwtGrowthRecord>& records, std::string& error) {
  records.clear();
  const std::optional<int64_t> size = platform::FileSize(path);
  platform::File file = platform::File::Open(path, "rb");
  if (!file || !size) {
    error = platform::RtlErrorText(path);
    return false;
  }
  int32_t count = 0;
  uint8_t bytes[4];
  if (!file.ReadExact(bytes, 4)) {
    if (!file.Error()) errno = EIO;
    error = platform::RtlErrorText(path);
    return false;
  }
  count = static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
                               (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24));
  if (count < 0 || count > kHwtRecordCapacity) {
    errno = EINVAL;
    error = platform::RtlErrorText(path);
    return false;
  }
  records.resize(static_cast<size_t>(count));
  for (HwtGrowthRecord& r : records) {
    if (!file.ReadExact(r.data(), HwtGrowthRecord::kSize)) {
      if (!file.Error()) errno = EIO;  // the file ends inside the records it counts
      error = platform::RtlErrorText("NsRead_NSTHWT");
      records.clear();
      return false;
    }
  }
  if (!file.Close()) {
    error = platform::RtlErrorText(path);
    records.clear();
    return false;
  }
  return true;
}

bool NsWrite_NSTHWT(std::string_view path, const std::vector<HwtGrowthRecord>& records) {
  if (records.size() > static_cast<size_t>(kHwtRecordCapacity)) {
    errno = EINVAL;
    return false;
  }
  return platform::WriteCountedFile(path, records);
}

std::optional<HwtGrowthRecord> FindHwtGrowth(const std::vector<HwtGrowthRecord>& records,
                                             std::string_view material, int32_t thickness) {
  for (const HwtGrowthRecord& r : records)
    if (EqualsNoCase(r.material(), material) && r.thickness() == thickness) return r;
  return std::nullopt;
}

}  // namespace talmiro::tools
