#include "patterns/nesting_results.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "config/current_machine.h"
#include "config/file_utils.h"
#include "config/system_folders.h"
#include "base/format.h"
#include "patterns/file_name_check.h"
#include "platform/atomic_file.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "suite/err_box_lib.h"
#include "suite/error_latch.h"

namespace talmiro::patterns {
namespace {

constexpr size_t kPartFolderMax = 300;
constexpr size_t kPartNameMax = 256;

bool ReadCount(platform::File& file, int32_t& count) {
  uint8_t bytes[4];
  if (!file.ReadExact(bytes, sizeof bytes)) return false;
  // The count is stored low byte first, whatever the machine's byte order: bytes 10 01 00 00 (hex)
  // give 272.
  count = static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
                               (static_cast<uint32_t>(bytes[2]) << 16) |
                               (static_cast<uint32_t>(bytes[3]) << 24));
  return true;
}

bool WriteCount(platform::File& file, int32_t count) {
  const auto value = static_cast<uint32_t>(count);
  const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                            static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
  return file.WriteExact(bytes, sizeof bytes);
}

// The pending status of the latch becomes -2 unless an error is pending already.
void MarkFailed() {
  if (!suite::Latch().pending()) suite::Latch().Raise(0, suite::kStatusFailed);
}

std::string Capped(std::string text, size_t max) {
  if (text.size() > max) text.resize(max);
  return text;
}

// Why a record count cannot be used: it is negative, more than the table holds, or more than
// the file's size holds. Empty when it can. The text has the form of the run-time library's
// error text for the path, so that the operator sees the real cause.
std::string CountFault(const std::string& path, int32_t count, size_t recordSize, int capacity) {
  const std::optional<int64_t> size = platform::FileSize(path);
  if (!size) return platform::RtlErrorText(path);
  if (count < 0 || count > capacity) {
    return Format("%s: record count %d is not within 0 to %d\n", path.c_str(), count, capacity);
  }
  if (*size - 4 < static_cast<int64_t>(recordSize) * count) {
    return Format("%s: record count %d does not fit the file of %lld bytes\n", path.c_str(), count,
                  static_cast<long long>(*size));
  }
  return {};
}

// The error text of a record that could not be read: a short read says so.
std::string ReadFault(const platform::File& file, const char* what) {
  if (file.Eof()) return Format("%s: unexpected end of file\n", what);
  return platform::RtlErrorText(what);
}

bool HasControlCharacter(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  return false;
}

// Limits a 64-bit sum to the int32_t range, so 2147483647 + 5 stays 2147483647 instead of
// wrapping.
int32_t Saturated(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

}  // namespace

NestingResults& Results() {
  static NestingResults results;
  return results;
}

int NsPslLoadData(std::span<PatternRecord> patterns, int& count) {
  for (PatternRecord& pattern : patterns) pattern.Clear();
  const std::string& path = config::Folders().dataFiles.nstPtrn;
  platform::File file = platform::File::Open(path, "rb");
  int32_t fileCount = 0;
  if (!file || !ReadCount(file, fileCount)) {
    suite::disp_error(file ? ReadFault(file, path.c_str()) : platform::RtlErrorText(path));
    suite::disp_error("NsPslLoadData - open pattern file error");
    suite::disp_error(" NsPslLoadData() error ");
    count = 0;
    return 0;
  }
  const int capacity = static_cast<int>(std::min<size_t>(patterns.size(), kPatternCapacity));
  if (const std::string fault = CountFault(path, fileCount, PatternRecord::kSize, capacity); !fault.empty()) {
    suite::disp_error(fault);
    suite::disp_error("NsPslLoadData - open pattern file error");
    suite::disp_error(" NsPslLoadData() error ");
    count = 0;
    return 0;
  }
  count = fileCount;
  bool sound = true;
  for (int32_t i = 0; i < fileCount && sound; ++i) {
    PatternRecord& pattern = patterns[static_cast<size_t>(i)];
    if (!file.ReadExact(pattern.data(), PatternRecord::kSize)) {
      suite::disp_error(ReadFault(file, "NsRead_NSTPTRN"));
      pattern.Clear();
      sound = false;
    } else if (pattern.sheets() < 0) {
      suite::disp_error(Format("%s: pattern %d has %d sheets\n", path.c_str(), i + 1, pattern.sheets()));
      sound = false;
    } else if (!CheckFileNameFromFile(pattern.patternName())) {
      // The pattern's name becomes the name of its NC program.
      sound = false;
    }
  }
  if (!file.Close()) {
    suite::disp_error(platform::RtlErrorText(path));
    suite::disp_error(" NsPslLoadData() error ");
    return 0;
  }
  if (!sound) {
    suite::disp_error(" NsPslLoadData() error ");
    for (PatternRecord& pattern : patterns) pattern.Clear();
    count = 0;
    return 0;
  }
  return 1;
}

int NsPslSaveData(std::span<const PatternRecord> patterns, int count) {
  suite::Latch().Clear();
  const std::string& path = config::Folders().dataFiles.nstPtrn;
  // A negative count saves no records, and a count above the table size is cut: 5 with a table of
  // 3 writes 3.
  const size_t n = count < 0 ? 0 : std::min(static_cast<size_t>(count), patterns.size());
  // The new file takes the place of the old one only when every byte of it was written.
  platform::AtomicFile out;
  // Zero holds the place of the count; the real one is written over it after all records.
  if (!out.Begin(path) || !WriteCount(out.file(), 0)) {
    suite::disp_error(platform::RtlErrorText(path));
    out.Abandon();
    return 0;
  }
  for (size_t i = 0; i < n; ++i) {
    if (!out.file().WriteExact(patterns[i].data(), PatternRecord::kSize)) {
      suite::disp_error(platform::RtlErrorText("NsWrite_NSTPTRN"));
      out.Abandon();
      return 0;
    }
  }
  // The count goes in at offset 0 before Commit, as the old file is replaced there.
  if (!out.file().Seek(0, SEEK_SET) || !WriteCount(out.file(), static_cast<int32_t>(n)) ||
      !out.Commit()) {
    suite::disp_error(platform::RtlErrorText(path));
    out.Abandon();
    return 0;
  }
  return suite::Latch().status() == 0 ? 1 : 0;
}

int NsPslLoadData() {
  NestingResults& r = Results();
  const int result = NsPslLoadData(r.patterns, r.patternCount);
  // Zeroed first so that entries past the loaded patterns do not keep sheet counts of an earlier
  // load.
  r.sheetCounts.fill(0);
  for (int i = 0; i < r.StoredPatterns() && i < kSheetCopyCapacity; ++i)
    r.sheetCounts[static_cast<size_t>(i)] = r.patterns[static_cast<size_t>(i)].sheets();
  return result;
}

int NsPslSaveData() { return NsPslSaveData(Results().patterns, Results().patternCount); }

int NsNtpLoadData() {
  suite::Latch().Clear();
  NestingResults& r = Results();
  for (NestedPartRecord& record : r.nestedRecords) record.Clear();
  const std::string& path = config::Folders().dataFiles.nstTmp;
  platform::File file = platform::File::Open(path, "rb");
  int32_t count = 0;
  if (!file || !ReadCount(file, count)) {
    suite::disp_error(file ? ReadFault(file, path.c_str()) : platform::RtlErrorText(path));
    suite::disp_error("NsNtpLoadData - open NSTTMP file error");
    r.nestedCount = 0;
    return 0;
  }
  if (const std::string fault = CountFault(path, count, NestedPartRecord::kSize, kNestedPartCapacity);
      !fault.empty()) {
    suite::disp_error(fault);
    suite::disp_error("NsNtpLoadData - open NSTTMP file error");
    r.nestedCount = 0;
    return 0;
  }
  r.nestedCount = count;
  const bool blankNesting = config::Machine().header.blankNesting() != 0;
  for (int32_t i = 0; i < count && i < kNestedPartCapacity; ++i) {
    NestedPartRecord& record = r.nestedRecords[static_cast<size_t>(i)];
    if (!file.ReadExact(record.data(), NestedPartRecord::kSize)) {
      suite::disp_error(ReadFault(file, "NsRead_NSTTMP"));
      record.Clear();
      MarkFailed();
      break;
    }
    if (HasControlCharacter(record.path())) {
      suite::disp_error(Format("%s: nested part %d has no valid path\n", path.c_str(), i + 1));
      MarkFailed();
      break;
    }
    NestedPart& part = r.nestedParts[static_cast<size_t>(i)];
    if (blankNesting) {
      part.partFolder = Capped(record.path(), kPartFolderMax);
      part.partName.clear();
    } else {
      std::string folder;
      std::string name;
      config::NsSplitPath(record.path(), folder, name);
      part.partFolder = Capped(std::move(folder), kPartFolderMax);
      part.partName = Capped(std::move(name), kPartNameMax);
    }
    if (i >= count / 2) part.rotated = 'R';
  }
  if (!file.Close()) {
    suite::disp_error(platform::RtlErrorText(path));
    suite::disp_error("NsNtpLoadData - close NSTTMP file error");
    MarkFailed();
    return 0;
  }
  return suite::Latch().status() == 0 ? 1 : 0;
}

int NsNtpGetQnty(int mode, int pattern, std::string_view marks) {
  suite::Latch().Clear();
  NestingResults& r = Results();
  const int parts = r.StoredNestedParts();
  const int patternsStored = r.StoredPatterns();
  std::array<int64_t, kNestedPartCapacity> sums{};
  for (int i = 0; i < parts; ++i) r.nestedParts[static_cast<size_t>(i)].nestedQty = 0;
  for (size_t p = 0; p < r.counted.size(); ++p) {
    const auto mark = p < marks.size() ? static_cast<unsigned char>(marks[p]) : 0;
    r.counted[p] = mode == 0 ? static_cast<int>(p) == pattern : mode == 1 ? true : mode == 2 && (mark == 251 || mark == 'V');
  }

  const std::string& path = config::Folders().dataFiles.nstQnty;
  platform::File file = platform::File::Open(path, "rb");
  int32_t count = 0;
  if (!file || !ReadCount(file, count)) {
    suite::disp_error(file ? ReadFault(file, path.c_str()) : platform::RtlErrorText(path));
    suite::disp_error("NsNtpGetQnty - open nested parts file error");
    r.quantityCount = 0;
    return 0;
  }
  if (const std::string fault = CountFault(path, count, QuantityRecord::kSize, kQuantityCapacity); !fault.empty()) {
    suite::disp_error(fault);
    suite::disp_error("NsNtpGetQnty - open nested parts file error");
    r.quantityCount = 0;
    return 0;
  }
  r.quantityCount = count;
  for (int32_t i = 0; i < count; ++i) {
    QuantityRecord record;
    if (!file.ReadExact(record.data(), QuantityRecord::kSize)) {
      suite::disp_error(ReadFault(file, "NsRead_NSTQNTY"));
      MarkFailed();
      break;
    }
    if (record.perSheet() < 0) {
      suite::disp_error(Format("%s: record %d carries %d pieces\n", path.c_str(), i + 1, record.perSheet()));
      MarkFailed();
      break;
    }
    if (i < kQuantityCapacity) r.quantities[static_cast<size_t>(i)] = record;
    // A record naming a pattern or part that is not in the tables counts nowhere.
    const int p = record.pattern();
    const int q = record.part();
    if (q < 1 || q > parts) continue;
    int64_t& sum = sums[static_cast<size_t>(q - 1)];
    switch (mode) {
      case 0:
        if (p - 1 == pattern) sum = Saturated(sum + record.perSheet());
        break;
      case 1:
      case 2: {
        if (p < 1 || p > patternsStored) break;
        if (mode == 2) {
          if (static_cast<size_t>(p - 1) >= marks.size()) break;
          const auto mark = static_cast<unsigned char>(marks[static_cast<size_t>(p - 1)]);
          if (mark != 251 && mark != 'V') break;
        }
        sum = Saturated(sum + static_cast<int64_t>(r.patterns[static_cast<size_t>(p - 1)].sheets()) *
                                  record.perSheet());
        break;
      }
      default:
        break;
    }
  }
  for (int i = 0; i < parts; ++i) r.nestedParts[static_cast<size_t>(i)].nestedQty = Saturated(sums[static_cast<size_t>(i)]);
  if (!file.Close()) {
    suite::disp_error(platform::RtlErrorText(path));
    MarkFailed();
    return 0;
  }
  return suite::Latch().status() == 0 ? 1 : 0;
}

}  // namespace talmiro::patterns
