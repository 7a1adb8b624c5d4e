#include "entry/mrp_row.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>

#include "base/ascii.h"
#include "base/format.h"
#include "entry/thickness.h"

namespace talmiro::entry {
namespace {

constexpr size_t kPartsNoWidth = 20;
constexpr size_t kMaterialMax = 6;
constexpr size_t kMachineMax = 8;
constexpr long long kLowestPriority = 9;

bool IsScanSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The columns [start, start + width) of a line; shorter (or empty) past the line's end.
std::string_view Columns(std::string_view line, size_t start, size_t width) {
  if (start >= line.size()) return {};
  return line.substr(start, width);
}

// The first blank-delimited token, as "%s" scans it.
std::string_view FirstToken(std::string_view text) {
  size_t begin = 0;
  while (begin < text.size() && IsScanSpace(text[begin])) ++begin;
  size_t end = begin;
  while (end < text.size() && !IsScanSpace(text[end])) ++end;
  return text.substr(begin, end - begin);
}

// Clamps to the range of T: as uint8_t, 300 becomes 255 and -5 becomes 0.
template <typename T>
T Saturate(long long value) {
  if (value < static_cast<long long>(std::numeric_limits<T>::min())) {
    return std::numeric_limits<T>::min();
  }
  if (value > static_cast<long long>(std::numeric_limits<T>::max())) {
    return std::numeric_limits<T>::max();
  }
  return static_cast<T>(value);
}

// 'Y' allows rotation, 'N' forbids it, anything else (such as "180") means 180 degrees only.
uint8_t RotationFrom(std::string_view text) {
  const char first = text.empty() ? '\0' : AsciiUpper(text[0]);
  if (first == 'Y') return 1;
  if (first == 'N') return 0;
  return 2;
}

// A priority beyond 9 (there is none lower than 9) is taken as 9; a negative one as none.
uint8_t PriorityFrom(long long value) {
  if (value < 0) return 0;
  return static_cast<uint8_t>(value > kLowestPriority ? kLowestPriority : value);
}

std::string CutPath(std::string path) {
  if (path.size() > kFilePathMax) path.resize(kFilePathMax);
  return path;
}

// "%6ld" and friends on the columns of one field only: a blank field reads as 0 instead of
// running on into the next field.
long ScanLong6(std::string_view field) {
  long value = 0;
  return std::sscanf(std::string(field).c_str(), "%6ld", &value) == 1 ? value : 0;
}

int ScanInt2(std::string_view field) {
  int value = 0;
  return std::sscanf(std::string(field).c_str(), "%2d", &value) == 1 ? value : 0;
}

int ScanInt1(std::string_view field) {
  int value = 0;
  return std::sscanf(std::string(field).c_str(), "%1d", &value) == 1 ? value : 0;
}

float ScanFloat5(std::string_view field) { return ScanDecimalField(field, 5); }

// A decimal integer as the C library's conversion reads it (blanks, a sign, digits up to the
// first other character; nothing readable is 0); a value beyond 64 bits saturates.
long long DecimalInteger(std::string_view field) {
  size_t i = 0;
  while (i < field.size() && IsScanSpace(field[i])) ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
  unsigned long long magnitude = 0;
  const auto [stop, error] = std::from_chars(field.data() + i, field.data() + field.size(), magnitude);
  constexpr unsigned long long kMax = std::numeric_limits<long long>::max();
  if (error == std::errc::invalid_argument) return 0;
  if (error == std::errc::result_out_of_range || magnitude > kMax + (negative ? 1 : 0)) {
    return negative ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
  }
  return negative ? static_cast<long long>(0 - magnitude) : static_cast<long long>(magnitude);
}

// The text in upper case in `buffer`, which holds at least its size.
std::string_view UpperInto(std::string_view text, char* buffer) {
  for (size_t i = 0; i < text.size(); ++i) buffer[i] = AsciiUpper(text[i]);
  return {buffer, text.size()};
}

}  // namespace

MrpFormat MrpFormatOf(std::string_view version) {
  MrpFormat format;
  // Three characters decide, so "5.01" and "5.10" both match, and only the 5.0 group gets the
  // drive rule.
  if (version.substr(0, 3) == "5.0" || version.substr(0, 3) == "5.1") {
    format.family = MrpFamily::kCommaSeparated;
    format.driveRule = version.substr(0, 3) == "5.0";
    return format;
  }
  // A version not named here, such as "2.00", gets a 23-column name, a one-digit bin and a
  // priority but no results.
  format.nameWidth = version == "1.00" ? 20 : 23;
  format.binWidth = (version == "3.00" || version == "4.00") ? 2 : 1;
  format.hasPriority = version != "1.00";
  format.hasResults = version == "4.00";
  return format;
}

// In punch mode "C:PART.GCD" becomes "C:\zelta\customer\PART.GCD"; a name without a drive comes
// back unchanged.
std::string ApplyDriveRule(std::string_view upperName, bool punchMode) {
  if (upperName.size() < 2 || upperName[1] != ':') return std::string(upperName);
  const std::string folder = punchMode ? Format("%c:\\zelta\\customer\\", upperName[0])
                                       : Format("%c:\\laser\\customer\\", upperName[0]);
  return folder + std::string(upperName.substr(2));
}

void ReadFixedColumnRow(std::string_view line, const MrpFormat& format, bool punchMode,
                        PartEntry& row) {
  const size_t n = format.nameWidth;
  const size_t w = format.binWidth;

  std::string name = ToUpperAscii(FirstToken(Columns(line, 0, n)));
  row.filePath = CutPath(format.driveRule ? ApplyDriveRule(name, punchMode) : std::move(name));
  row.set_partsNo(Columns(line, n + 1, kPartsNoWidth));
  row.set_quantity(Saturate<int32_t>(ScanLong6(Columns(line, n + 22, 6))));
  const std::string_view bin = Columns(line, n + 29, w);
  row.set_bin(Saturate<int16_t>(w == 2 ? ScanInt2(bin) : ScanInt1(bin)));
  row.set_rotation(RotationFrom(FirstToken(Columns(line, n + 30 + w, 3))));
  row.set_material(ToUpperAscii(FirstToken(Columns(line, n + 34 + w, kMaterialMax))));
  row.set_thickness(
      ThicknessFromFileValue(static_cast<double>(ScanFloat5(Columns(line, n + 41 + w, 5)))));
  row.set_machine(ToUpperAscii(FirstToken(Columns(line, n + 47 + w, kMachineMax))));
  if (format.hasPriority) {
    row.set_priority(PriorityFrom(ScanInt2(Columns(line, n + 56 + w, 2))));
  }
  if (format.hasResults) {
    row.set_nested(Saturate<int32_t>(ScanLong6(Columns(line, n + 59 + w, 6))));
    const std::string_view commonLine = Columns(line, CommonLineColumn(line, format), 2);
    row.set_commonLine(commonLine.empty() ? 0 : static_cast<uint8_t>(commonLine[0]));
    const std::string_view cutSequence = Columns(line, n + 68 + w, 2);
    row.set_cutSequence(cutSequence.empty() ? '\0' : cutSequence[0]);
  }
}

size_t CommonLineColumn(std::string_view line, const MrpFormat& format) {
  size_t at = 0;
  if (format.family == MrpFamily::kFixedColumn) {
    if (!format.hasResults) return std::string_view::npos;
    at = format.nameWidth + 66 + format.binWidth;
  } else {
    for (int commas = 0; commas < 10; ++commas) {
      const size_t comma = line.find(',', at);
      if (comma == std::string_view::npos) return std::string_view::npos;
      at = comma + 1;
    }
  }
  return at < line.size() ? at : std::string_view::npos;
}

bool ReadCommaSeparatedRow(std::string_view line, const MrpFormat& format, bool punchMode,
                           PartEntry& row) {
  constexpr size_t kFields = 12;
  std::string_view fields[kFields];
  size_t field = 0;
  size_t begin = 0;
  for (size_t at = line.find(','); at != std::string_view::npos && field + 1 < kFields;
       at = line.find(',', begin)) {
    fields[field++] = line.substr(begin, at - begin);
    begin = at + 1;
  }
  if (field + 1 < kFields) return false;
  fields[kFields - 1] = line.substr(begin);
  // A row without a file name would be counted but not in use.
  if (fields[0].empty()) return false;

  if (format.driveRule) {
    row.filePath = CutPath(ApplyDriveRule(ToUpperAscii(fields[0]), punchMode));
  } else {
    row.filePath.assign(fields[0].substr(0, kFilePathMax));
  }
  char partsNo[kPartsNoWidth];
  const std::string_view given = fields[1].substr(0, kPartsNoWidth);
  given.copy(partsNo, given.size());
  std::fill(partsNo + given.size(), partsNo + kPartsNoWidth, ' ');
  row.set_partsNo(std::string_view(partsNo, kPartsNoWidth));
  row.set_quantity(Saturate<int32_t>(DecimalInteger(fields[2])));
  row.set_bin(Saturate<int16_t>(DecimalInteger(fields[3])));
  row.set_rotation(RotationFrom(fields[4]));
  char material[kMaterialMax];
  row.set_material(UpperInto(fields[5].substr(0, kMaterialMax), material));
  // Case does not matter to a number (nor to "inf" and "nan").
  row.set_thickness(ThicknessFromFileText(fields[6]));
  char machine[kMachineMax];
  row.set_machine(UpperInto(fields[7].substr(0, kMachineMax), machine));
  row.set_priority(PriorityFrom(DecimalInteger(fields[8])));
  row.set_nested(Saturate<int32_t>(DecimalInteger(fields[9])));
  row.set_commonLine(fields[10].empty() ? 0 : static_cast<uint8_t>(AsciiUpper(fields[10][0])));
  row.set_cutSequence(fields[11].empty() ? '\0' : fields[11][0]);
  return true;
}

std::string MrpRowLine(const PartEntry& row, std::string_view machineName) {
  std::string partsNo = row.partsNo();
  if (partsNo.size() > kPartsNoWidth) partsNo.resize(kPartsNoWidth);
  std::replace(partsNo.begin(), partsNo.end(), ',', '-');
  while (!partsNo.empty() && partsNo.back() == ' ') partsNo.pop_back();

  const char* rotation = row.rotation() == 0 ? "NO" : row.rotation() == 1 ? "YES" : "180";
  const std::string machine(machineName.substr(0, kMachineMax));
  // The path as "%s" writes it: up to a NUL byte.
  std::string line = ToLowerAscii(row.filePath);
  line.resize(std::strlen(line.c_str()));
  line += Format(",%s,%d,%d,%s,%s,%.3f,%s,%d,%d,", partsNo.c_str(), row.quantity(), row.bin(),
                 rotation, row.material().c_str(), static_cast<double>(row.thickness()) * 0.001,
                 machine.c_str(), row.priority(), row.nested());
  // The common-line byte goes out as it is (a pattern type 1 to 8 as that byte); 0 as 'N'.
  line.push_back(row.commonLine() == 0 ? 'N' : static_cast<char>(row.commonLine()));
  line.push_back(',');
  // No cutting sequence leaves the twelfth field empty rather than writing a NUL byte.
  if (row.cutSequence() != '\0') line.push_back(row.cutSequence());
  line.push_back('\n');
  return line;
}

}  // namespace talmiro::entry
