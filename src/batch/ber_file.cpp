/*
 * Reads either the part errors or the pattern errors of an entry's .BER file into the batch
 * tables. Both public calls go through ReadBer, which takes the version from the first line and
 * then reads by columns (1.00 and 2.00) or by commas (5.00). The result is 1 when read, 0 when the
 * comma layout stopped early or its closing check failed, -1 when the file did not open or the
 * closing check of a column file failed, and -2 for an unfit version or content.
 */
#include "batch/ber_file.h"

#include <string>
#include <vector>

#include "batch/result_text.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "suite/err_box_lib.h"
#include "ui/ui.h"

namespace talmiro::batch {
namespace {

constexpr size_t kFixedLineMax = 255;
constexpr size_t kCommaLineMax = 254;
constexpr size_t kNameMax = 256;

const char kBadVersion[] = "INCONSISTANT BER FILE VERSION.";
const char kMalformed[] = ".BER version 5 file read error \n%s ";

enum class What { kParts, kPatterns };

// Each list has one label fewer than the fields read with it: these four go with fields 0 to 4.
const std::vector<const char*> kHeaderLabels = {"first item", "MRP file name", "# of regular parts error",
                                                "# of filler parts error"};
const std::vector<const char*> kPartLabels = {"Part Order number"};
const std::vector<const char*> kPatternLabels = {"Full directory path", "Nesting pattern name", "Error number (1)",
                                                 "Error number (1)"};

void ShowMalformed(const char* label) { ui::CurrentUi().Message(WithText(kMalformed, label)); }

// The fixed-column versions; `e` is the column base.
int ReadFixed(ResultLines& lines, size_t e, What what, BatchTables& tables) {
  std::string line;
  // A file that ends early is no error here: what was read so far stands.
  if (!lines.Next(line, kFixedLineMax)) return 1;
  // The parts take only r from the count line.
  int32_t counts[3] = {0, 0, 0};
  // With `e` 10 for version 1.00 the counts start at column 20, with 14 for 2.00 at column 24.
  if (!ScanIntegers(Columns(line, e + 10), counts, what == What::kParts ? 1 : 3)) return -2;
  const int64_t r = Count(counts[0]);
  const int64_t f = Count(counts[1]);
  const int64_t p = Count(counts[2]);
  if (what == What::kParts) {
    for (int64_t i = 0; i < r && static_cast<int>(tables.berPartErrors.size()) < kBatchTableCapacity; ++i) {
      if (!lines.Next(line, kFixedLineMax)) break;
      int32_t values[2];
      if (!ScanIntegers(line, values, 2)) return -2;
      tables.berPartErrors.push_back({values[0], values[1]});
    }
    return 1;
  }
  // The lines of both kinds of parts come before the patterns and must be read past to reach them.
  for (int64_t i = 0; i < r + f; ++i)
    if (!lines.Next(line, kFixedLineMax)) return 1;
  for (int64_t i = 0; i < p && static_cast<int>(tables.berPatternErrors.size()) < kBatchTableCapacity; ++i) {
    if (!lines.Next(line, kFixedLineMax)) break;
    BerPatternError entry;
    entry.patternName = Capped(FirstToken(Columns(line, e + 1)), kNameMax);
    if (!ScanIntegers(Columns(line, e + 10), entry.errorNumbers.data(), 3)) return -2;
    tables.berPatternErrors.push_back(std::move(entry));
  }
  return 1;
}

// Version 5.00, read without the comment rules.
int ReadCommaSeparated(ResultLines& lines, What what, BatchTables& tables) {
  std::string line;
  std::vector<std::string_view> fields;
  if (!lines.Raw(line, kCommaLineMax)) return 1;
  if (const char* missing = SplitFields(line, kHeaderLabels, fields)) {
    ShowMalformed(missing);
    return 0;
  }
  // Regular and filler part errors both go into the table here, while the column versions keep
  // only the regular ones.
  const int64_t parts = Count(LeadingInteger(fields[2])) + Count(LeadingInteger(fields[3]));
  const int64_t patterns = Count(LeadingInteger(fields[4]));
  for (int64_t i = 0; i < parts; ++i) {
    if (!lines.Raw(line, kCommaLineMax)) return 1;
    // The line has been read already, which is all the pattern pass needs of it.
    if (what == What::kPatterns) continue;
    if (const char* missing = SplitFields(line, kPartLabels, fields)) {
      ShowMalformed(missing);
      return 0;
    }
    // A full table ends the read with 0 and keeps its 200 entries; the column versions stop at the
    // same size with 1.
    if (static_cast<int>(tables.berPartErrors.size()) >= kBatchTableCapacity) return 0;
    tables.berPartErrors.push_back({LeadingInteger(fields[0]), LeadingInteger(fields[1])});
  }
  if (what == What::kParts) return 1;
  for (int64_t i = 0; i < patterns; ++i) {
    if (!lines.Raw(line, kCommaLineMax)) return 1;
    if (const char* missing = SplitFields(line, kPatternLabels, fields)) {
      ShowMalformed(missing);
      return 0;
    }
    if (static_cast<int>(tables.berPatternErrors.size()) >= kBatchTableCapacity) return 0;
    BerPatternError entry;
    entry.patternName = Capped(fields[1], kNameMax);
    // The three numbers are fields 2 to 4; field 0, the directory, is not kept.
    for (size_t n = 0; n < 3; ++n) entry.errorNumbers[n] = LeadingInteger(fields[2 + n]);
    tables.berPatternErrors.push_back(std::move(entry));
  }
  return 1;
}

int ReadBer(std::string_view baseName, What what, BatchTables& tables) {
  // Only the table asked for is emptied, so the parts and the patterns can be read one after the
  // other into the same tables.
  if (what == What::kParts) tables.berPartErrors.clear();
  if (what == What::kPatterns) tables.berPatternErrors.clear();
  std::string path;
  platform::File file = OpenResultFile(baseName, ".BER", path);
  if (!file) {
    suite::disp_error(platform::RtlErrorText(path));
    return -1;
  }
  ResultLines lines(file);
  std::string line;
  const std::string version = lines.Next(line, kFixedLineMax) ? VersionToken(line) : std::string();
  // 0 stands for a version without a column layout; an empty file ends there too, as its version
  // is empty.
  size_t e = 0;
  if (version == "1.00") e = 10;
  if (version == "2.00") e = 14;
  if (version == "5.00") {
    const int result = ReadCommaSeparated(lines, what, tables);
    return CloseAfterReading(file, path, false) ? result : 0;
  }
  if (e == 0) {
    file.Close();
    suite::disp_error(kBadVersion);
    return -2;
  }
  const int result = ReadFixed(lines, e, what, tables);
  // This test comes before the one for -2, so a failed closing check returns -1 and leaves the
  // rows read so far in the table.
  if (!CloseAfterReading(file, path, true)) return -1;
  if (result == -2) {
    // A file that is not what its version says gives no marks at all.
    if (what == What::kParts) tables.berPartErrors.clear();
    if (what == What::kPatterns) tables.berPatternErrors.clear();
    suite::disp_error(kBadVersion);
  }
  return result;
}

}  // namespace

int ReadBerParts(std::string_view baseName, BatchTables& tables) { return ReadBer(baseName, What::kParts, tables); }

int ReadBerPatterns(std::string_view baseName, BatchTables& tables) {
  return ReadBer(baseName, What::kPatterns, tables);
}

}  // namespace talmiro::batch
