/*
 * Reads a nesting result file into the batch tables, for parts or for patterns. `ReadRes` does the
 * common work: it compares the file times, opens the file, takes the version from the first line
 * and hands the rest to one of two readers. The fixed-column reader stores one kind of row, while
 * the comma-separated one goes for both in a single pass. Both find the sections by the header's
 * counts alone, so a wrong count shifts everything after it.
 */
#include "batch/res_file.h"

#include <optional>
#include <string>
#include <vector>

#include "base/ascii.h"
#include "batch/result_text.h"
#include "config/file_utils.h"
#include "config/system_folders.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "suite/err_box_lib.h"
#include "ui/ui.h"

namespace talmiro::batch {
namespace {

constexpr size_t kFixedLineMax = 511;
constexpr size_t kCommaLineMax = 510;
constexpr size_t kTextMax = 255;

const char kBadVersion[] = "INCONSISTANT RES FILE VERSION.";
const char kOlder[] = "RES file older than MRP file.";
const char kMalformed[] = ".RES version 6 file read error \n%s ";

const std::vector<const char*> kHeaderLabels = {"Directory Path",      "MRP file name",     "Average Ratio",
                                                "# of regular parts ", "# of filler parts ", "# of Used sheet "};
const std::vector<const char*> kPartLabels = {"Full directory",     "Part Name",        "Part Number",
                                              "Required Quantity ", "Nested Quantity ", "Part Type"};
const std::vector<const char*> kPatternLabels = {"Full directory path ", "Pattern name ", "Ratio ",
                                                 "NCT time study ",      "HWT time study ", "Sheet index ",
                                                 "Quantity "};

enum class What { kParts, kPatterns };

// The fixed-column layout of a version: column base e and name width W.
struct Layout {
  // With e = 10 and w = 8, counted from 0, a part line has its name in columns 11 to 18, its
  // number from 20, the required quantity from 41 and the nested quantity from 48.
  size_t e = 0;
  size_t w = 0;
};

std::optional<Layout> FixedLayout(const std::string& version) {
  if (version == "1.00") return Layout{10, 8};
  // Version text that merely begins with "3.00" is accepted; the other versions must match whole.
  if (version == "2.00" || version.starts_with("3.00")) return Layout{14, 8};
  if (version == "5.00") return Layout{14, 300};
  return std::nullopt;
}

void Skip(ResultLines& lines, int64_t n, std::string& line) {
  // Blank and comment lines do not count, since `Next` passes over them. The end of the file ends
  // the skipping quietly.
  for (int64_t i = 0; i < n && lines.Next(line, kFixedLineMax); ++i) {
  }
}

// The header's folder token against `inputFolder`: false after the message.
bool SameFolder(std::string_view token, What what) {
  const config::SystemFolders& folders = config::Folders();
  const char* on = what == What::kParts ? "Parts Infomation on %s" : "Pattern Infomation on %s";
  // For the token "C:PARTS" and the input folder "c:\DATA\PARTS" the drive letters agree
  // regardless of case, and "PARTS" is compared with the last folder name only.
  const char tokenDrive = token.empty() ? '\0' : token[0];
  const char inputDrive = folders.inputFolder.empty() ? '\0' : folders.inputFolder[0];
  if (AsciiUpper(tokenDrive) != AsciiUpper(inputDrive)) {
    suite::disp_error(WithText(std::string("INCONSISTENT SUB-DIRECTORY DRIVE NAME.\n") + on, token));
    return false;
  }
  std::string_view folder = token.size() > 2 ? token.substr(2) : std::string_view();
  // A token with nothing after the drive, such as "C:", takes its folder name from `inputTail`.
  if (folder.empty()) folder = folders.inputTail;
  std::string parent;
  std::string last;
  config::NsSplitPath(folders.inputFolder, parent, last);
  if (!EqualsNoCase(folder, last)) {
    suite::disp_error(WithText(std::string("INCONSISTENT SUB-DIRECTORY.\n") + on, folder));
    return false;
  }
  return true;
}

int ReadFixed(ResultLines& lines, Layout layout, What what, BatchTables& tables) {
  const size_t e = layout.e;
  const size_t w = layout.w;
  std::string line;
  // Without a header line the counts stay 0, and the read ends in the message for no parts or no
  // patterns.
  const bool haveHeader = lines.Next(line, kFixedLineMax);
  int32_t counts[4] = {0, 0, 0, 0};
  if (haveHeader) {
    if (!SameFolder(FirstToken(line), what)) return -2;
    // The parts take only r from the header.
    if (!ScanIntegers(Columns(line, e + 18), counts, what == What::kParts ? 1 : 4)) return -3;
  }
  const int64_t r = Count(counts[0]);
  const int64_t f = Count(counts[1]);
  const int64_t s = Count(counts[2]);
  const int64_t p = Count(counts[3]);

  if (what == What::kParts) {
    if (r == 0) {
      suite::disp_error("NO PARTS IN RES FILE.");
      return -2;
    }
    for (int64_t i = 0; i < r && static_cast<int>(tables.resultParts.size()) < kBatchTableCapacity; ++i) {
      // A file that ends early is no error here: the parts read so far are the result.
      if (!lines.Next(line, kFixedLineMax)) break;
      ResultPart part;
      part.partName = Capped(TrimTrailingBlanks(Columns(line, e + 1, w)), kTextMax);
      part.partNumber = std::string(Columns(line, e + w + 2, 20));
      // Blank or absent columns read as 0; other text that is no number gives -3, which `ReadRes`
      // reports once the file is closed.
      if (!ScanWidthInteger(Columns(line, e + w + 23), 6, part.requiredQty) ||
          !ScanWidthInteger(Columns(line, e + w + 30), 6, part.nestedQty)) {
        return -3;
      }
      // Negative when more were nested than required: 10 and 12 give -2.
      part.remainingQty = static_cast<int32_t>(static_cast<int64_t>(part.requiredQty) - part.nestedQty);
      tables.resultParts.push_back(std::move(part));
    }
    return static_cast<int>(tables.resultParts.size());
  }

  if (p == 0) {
    suite::disp_error("NO PATTERN IN RES FILE.");
    return -2;
  }
  // Patterns stand after the regular parts, filler parts and sheets, so counts of 3, 1 and 2 pass
  // over 6 lines.
  Skip(lines, r + f + s, line);
  for (int64_t i = 0; i < p && static_cast<int>(tables.resultPatterns.size()) < kBatchTableCapacity; ++i) {
    if (!lines.Next(line, kFixedLineMax)) break;
    ResultPattern pattern;
    pattern.folder = Capped(FirstToken(Columns(line, 0, e)), kTextMax);
    pattern.patternName = Capped(FirstToken(Columns(line, e + 1, w)), kTextMax);
    // k is the number of lines that follow this pattern and belong to it. They are skipped below,
    // or they would be taken for patterns.
    int32_t k = 0;
    if (!ScanIntegers(Columns(line, e + 39), &k, 1)) return -3;
    tables.resultPatterns.push_back(std::move(pattern));
    Skip(lines, Count(k), line);
  }
  return static_cast<int>(tables.resultPatterns.size());
}

// Version 6.00, read without the comment rules.
int ReadCommaSeparated(ResultLines& lines, BatchTables& tables) {
  // Both tables are emptied whichever was asked for, because both are filled here; rows left from
  // an earlier read would otherwise be added to.
  tables.resultParts.clear();
  tables.resultPatterns.clear();
  std::string line;
  std::vector<std::string_view> fields;
  const auto malformed = [](const char* label) {
    ui::CurrentUi().Message(WithText(kMalformed, label));
    return 0;
  };
  if (!lines.Raw(line, kCommaLineMax)) return 0;
  // Each label stands for a field that must end in a comma. Six labels therefore give seven
  // fields, and fields[6], the pattern count, is the text after the sixth comma.
  if (const char* missing = SplitFields(line, kHeaderLabels, fields)) return malformed(missing);
  const int64_t r = Count(LeadingInteger(fields[3]));
  const int64_t f = Count(LeadingInteger(fields[4]));
  const int64_t s = Count(LeadingInteger(fields[5]));
  const int64_t p = Count(LeadingInteger(fields[6]));

  for (int64_t i = 0; i < r; ++i) {
    // A missing part, filler or sheet line fails the whole read, while a missing pattern line
    // further down only ends the list.
    if (!lines.Raw(line, kCommaLineMax)) return 0;
    if (const char* missing = SplitFields(line, kPartLabels, fields)) return malformed(missing);
    // Parts past the table's capacity are checked and passed over.
    if (static_cast<int>(tables.resultParts.size()) >= kBatchTableCapacity) continue;
    ResultPart part;
    part.partName = Capped(fields[1], kTextMax);
    part.partNumber = Capped(fields[2], kTextMax);
    part.requiredQty = LeadingInteger(fields[3]);
    part.nestedQty = LeadingInteger(fields[4]);
    // Subtracted in 64 bits, since both values can lie at the ends of the 32-bit range:
    // -2147483648 less 1 would overflow an `int32_t`.
    part.remainingQty = static_cast<int32_t>(static_cast<int64_t>(part.requiredQty) - part.nestedQty);
    tables.resultParts.push_back(std::move(part));
  }
  for (int64_t i = 0; i < f + s; ++i)
    if (!lines.Raw(line, kCommaLineMax)) return 0;
  // This loop may stop at the table's capacity, as nothing after the patterns is needed. The part
  // loop has to run on to reach the later sections.
  for (int64_t i = 0; i < p && static_cast<int>(tables.resultPatterns.size()) < kBatchTableCapacity; ++i) {
    if (!lines.Raw(line, kCommaLineMax)) break;
    if (const char* missing = SplitFields(line, kPatternLabels, fields)) return malformed(missing);
    ResultPattern pattern;
    pattern.folder = Capped(fields[0], kTextMax);
    pattern.patternName = Capped(fields[1], kTextMax);
    tables.resultPatterns.push_back(std::move(pattern));
    // Taken before the loop reads on: `fields` points into `line`, which the next read overwrites.
    const int64_t k = Count(LeadingInteger(fields[7]));
    for (int64_t j = 0; j < k; ++j)
      if (!lines.Raw(line, kCommaLineMax)) break;
  }
  // The pattern count is returned even when parts were asked for, so such a caller must look at
  // `resultParts` itself.
  return static_cast<int>(tables.resultPatterns.size());
}

// A file's modification time; a missing file shows its error text.
std::optional<int64_t> TimeOf(const std::string& path) {
  const std::optional<int64_t> time = platform::ModificationTime(path);
  if (!time) suite::disp_error(platform::RtlErrorText(path));
  return time;
}

int ReadRes(std::string_view baseName, What what, BatchTables& tables) {
  // Emptied before the first check, so that a failure there leaves no rows of an earlier entry.
  if (what == What::kParts) tables.resultParts.clear();
  if (what == What::kPatterns) tables.resultPatterns.clear();
  const std::string mrpPath = config::Folders().inputFolder + "\\" + std::string(baseName) + ".MRP";
  const std::optional<int64_t> mrpTime = TimeOf(mrpPath);
  if (!mrpTime) return 0;
  std::string path;
  platform::File file = OpenResultFile(baseName, ".RES", path);
  if (!file) {
    suite::disp_error(platform::RtlErrorText(path));
    return 0;
  }
  const std::optional<int64_t> resTime = TimeOf(path);
  if (!resTime) return 0;
  // Equal times pass: with the parts list at 1000, a result file at 1000 is read and one at 999 is
  // refused.
  if (*resTime < *mrpTime) {
    suite::disp_error(kOlder);
    return 0;
  }

  ResultLines lines(file);
  std::string line;
  const std::string version = lines.Next(line, kFixedLineMax) ? VersionToken(line) : std::string();
  int result = 0;
  if (version == "6.00") {
    result = ReadCommaSeparated(lines, tables);
  } else if (const std::optional<Layout> layout = FixedLayout(version)) {
    result = ReadFixed(lines, *layout, what, tables);
  } else {
    file.Close();
    suite::disp_error(kBadVersion);
    return -2;
  }
  // A read or close error outweighs what the reader returned, even when rows were stored.
  if (!CloseAfterReading(file, path, true)) return 0;
  // Only the fixed-column reader gives -3; callers see it as -2, the same as an unknown version.
  if (result == -3) {
    suite::disp_error(kBadVersion);
    return -2;
  }
  return result;
}

}  // namespace

int ReadResParts(std::string_view baseName, BatchTables& tables) { return ReadRes(baseName, What::kParts, tables); }

int ReadResPatterns(std::string_view baseName, BatchTables& tables) {
  return ReadRes(baseName, What::kPatterns, tables);
}

}  // namespace talmiro::batch
