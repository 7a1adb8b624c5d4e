// The setup sheet of a part from the parts database: comment lines naming the part, its sheet,
// its machine and every tool with its sizes and options, then the part's NC code — the NC
// program the nesting system converts like any other.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file.h"
#include "tools/utl_file.h"

namespace talmiro::tools {

enum SetupSheetResult { kSheetFailed = 0, kSheetWritten = 1, kSheetSkipped = 2 };

// The position of a shape in the setup sheet's shape list (1 RO ... 14 TP, 15 "~~", 16 "  "),
// two letters compared without regard to case; 0 when not in the list.
int SetupSheetShapeIndex(std::string_view shape);

// The name under which a tap or burring tool without a name of its own is known: "TP" or "EX"
// and size 1 in thousandths with "%03d", cut at a next-to-last '0' (TP30 for 3.000, TP3250 for
// 3.250, EX40 for 4.000).
std::string GeneratedToolName(int shapeIndex, int32_t size1);

// Writes the tool lines; a special tool whose outline file is missing opens the missing special
// tool dialog (sizes shown in inch when `inch`). 1; 0 cancelled or failed; 2 skip the part.
int WriteToolLines(UtlTools& tools, int count, platform::File& out, std::string_view partName, bool inch);
// Writes "(D%3d, %s)" for every tool with options. 1; 0 when a line cannot be written.
int WriteOptionLines(const UtlTools& tools, int count, platform::File& out);

// Writes the setup sheet and the NC code of `ncdPath` (its lines that are not comments, blank or
// empty) to `outputPath`, through a temporary file that takes the place of the output only when
// the whole sheet was written: a cancelled, skipped or failed part leaves no file behind.
// 1 written; 0 failed or cancelled (reported); 2 the operator skipped the part.
int WriteSetupSheet(std::string_view ncdPath, std::string_view utlPath, std::string_view outputPath,
                    std::string_view partName, bool inch = false);

}  // namespace talmiro::tools
