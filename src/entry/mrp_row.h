// The row forms of MRP parts list files: the fixed-column rows of versions 1.00, 3.00 and 4.00,
// the comma-separated rows of 5.00 and 5.10, and the 5.10 row line that the writer produces.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "records/part_entry.h"

namespace talmiro::entry {

enum class MrpFamily { kFixedColumn, kCommaSeparated };

// How the rows of one version are read, decided by its version token.
struct MrpFormat {
  MrpFamily family = MrpFamily::kFixedColumn;
  // The file name goes through the drive rule (every version except 5.1x).
  bool driveRule = true;
  // Fixed columns: the file-name width N and the bin width W.
  size_t nameWidth = 23;
  size_t binWidth = 1;
  bool hasPriority = true;
  // Version 4.00 also carries `nested`, `commonLine` and `cutSequence`.
  bool hasResults = false;
};

// The version token decides: "5.0..." comma-separated with the 5.00 name rule, "5.1..."
// comma-separated with the 5.10 name rule, anything else fixed columns.
MrpFormat MrpFormatOf(std::string_view version);

// A name "X:REST" becomes "X:\zelta\customer\REST" (punch) or "X:\laser\customer\REST"
// (laser); any other name is returned unchanged.
std::string ApplyDriveRule(std::string_view upperName, bool punchMode);

// Fill a zero-filled row from a row line (line feed removed). A priority beyond 9 reads as 9.
// The comma-separated reader returns false when one of the first eleven fields has no comma
// after it or the file name field is empty.
void ReadFixedColumnRow(std::string_view line, const MrpFormat& format, bool punchMode,
                        PartEntry& row);
bool ReadCommaSeparatedRow(std::string_view line, const MrpFormat& format, bool punchMode,
                           PartEntry& row);

// Where a row line holds the `commonLine` byte, which may be any byte (in HWT common-line mode
// the pattern number itself): the first byte of the eleventh field, or the 4.00 column;
// std::string_view::npos when the line or the version has none.
size_t CommonLineColumn(std::string_view line, const MrpFormat& format);

// The 5.10 line of a row, line feed included; `machineName` (the current machine's, at most 8
// characters) takes the place of the row's own machine.
std::string MrpRowLine(const PartEntry& row, std::string_view machineName);

}  // namespace talmiro::entry
