// TOOLASIN.DAT in the FMS_DATA folder, written by the FN engine programs: one entry per part
// program, a 328-byte header (the program's path, the tool record count at 316) followed by
// that many 16-byte tool records. One reader over the whole file and one writer for the engines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/fixed_record.h"

namespace talmiro::patterns {

constexpr size_t kToolAsinHeaderSize = 328;
// The header text ends before the count field at the latest.
constexpr size_t kToolAsinPathSize = 316;
constexpr int kToolAsinRecordsUsed = 100;
// The file is read whole; a larger one is refused as broken.
constexpr size_t kToolAsinFileMax = 64u << 20;

class ToolAsinHeader : public FixedRecord<kToolAsinHeaderSize> {
 public:
  std::string path() const { return Text(0, kToolAsinPathSize); }
  void set_path(std::string_view v) { SetText(0, kToolAsinPathSize, v); }
  int16_t count() const { return I16(316); }
  void set_count(int16_t v) { SetI16(316, v); }
};

// One tool of a part program: up to five station numbers.
class ToolAsinRecord : public FixedRecord<16> {
 public:
  int16_t station(int k) const { return I16(2 * static_cast<size_t>(k)); }
  void set_station(int k, int16_t v) { SetI16(2 * static_cast<size_t>(k), v); }
  // The station at 2, or the one at 0 when that is zero.
  int16_t firstStation() const { return station(1) != 0 ? station(1) : station(0); }
};

struct ToolAsinEntry {
  ToolAsinHeader header;
  // At most kToolAsinRecordsUsed records; those beyond are skipped.
  std::vector<ToolAsinRecord> tools;
};

// The stations of an entry in order, each once: per record its first station, then its
// non-zero stations at 4, 6 and 8.
std::vector<int16_t> ToolAsinStations(const ToolAsinEntry& entry);

enum class ToolAsinStatus { kOk, kCannotRead, kBroken };

// Parses the file's bytes. kBroken for a negative count or records cut short by the end of the
// file; `entries` then holds the entries before the broken one.
ToolAsinStatus ParseToolAsin(const uint8_t* data, size_t size, std::vector<ToolAsinEntry>& entries);
std::vector<uint8_t> EncodeToolAsin(const std::vector<ToolAsinEntry>& entries);

// The file opened for the used-tool lookups (FnOpenToolAsin / FnFindToolAsin / FnLoadToolAsin).
class ToolAsinFile {
 public:
  // In laser mode nothing is read and the result is 1. Otherwise 1 when the file was read to
  // its end; 0 after the run-time library's error text for the path (a broken file reads as
  // "Invalid argument") was shown through disp_error.
  int FnOpenToolAsin();
  // The first entry whose path equals `path` without regard to case becomes the current one:
  // 1. None: the current entry has no tools and the result is 0.
  int FnFindToolAsin(std::string_view path);
  const ToolAsinEntry& current() const { return current_; }
  const std::vector<ToolAsinEntry>& entries() const { return entries_; }

 private:
  std::vector<ToolAsinEntry> entries_;
  ToolAsinEntry current_;
};

// TOOLASIN.DAT of the data folder written whole; false (errno set) when it cannot be.
bool WriteToolAsin(std::string_view dosPath, const std::vector<ToolAsinEntry>& entries);

}  // namespace talmiro::patterns
