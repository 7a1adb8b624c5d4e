// The HWT common-line patterns of the parts: the names of the eight patterns, the list a
// part's KLP file offers (the parts grid's "Com" drop-down), and the growth compensation check
// before nesting, which compares each common-line part's growth with the NSTHWT.DAT value of
// the sheet's material and thickness.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/part_entry.h"
#include "suite/common_line_calls.h"

namespace talmiro::tools {

// Pattern indexes 1 to 8 by name; "N" stands for no pattern.
const std::array<const char*, 8>& PatternNames();

// 1 to 8 for a pattern's name (case ignored), 0 for any other text.
int PatternIndexOfName(std::string_view name);
// The name of index 1 to 8, "N" for any other; returns 1.
int PatternNameOfIndex(int index, std::string& name);

// The pattern indexes the part's KLP file offers, through GetHwtPatternID. Indexes without a
// name (outside 1 to 8) show "Pat_id[i].Pid < 0 || id > 32" and are left out. False when the
// file cannot be read or the library fails (a count outside 0 to 16 is a failure).
bool ReadPatternIndexes(std::string_view klpPath, std::vector<int>& indexes);

// The "Com" list of row `index` of the shown table: "N|" and the names of the patterns its
// KLP file offers, the number of names as result and in `count`; "N" and 1 when the file is
// missing or offers none.
int GetPatternList(int index, std::string& list, int& count);
// The same for a row.
int GetPatternList(const entry::PartEntry& row, std::string& list, int& count);

// 1 when the row's KLP file offers pattern `patternIndex`, or when the machine is not an HWT
// machine, or the index is 0; else 0.
int HasPattern(const entry::PartEntry& row, int patternIndex);

// Millimetres as the thousandths NSTHWT.DAT stores: truncated towards zero after a guard of
// 1e-6 that keeps a value like 0.29 (289.99999... in binary) at 290.
int32_t GrowthThousandths(double millimetres);

// The check before nesting: 1 go on, 0 stop (the reason shown).
int CheckGrowthCompensation();

// Writes the tool data of pattern `patternIndex` of a KLP file to `outputPath`; 1 done.
int ExtractPatternGmt(std::string_view klpPath, int patternIndex, std::string_view outputPath);

// What the special tool naming and the used-tool command ask of the patterns.
class PatternExtraction final : public suite::CommonLineCalls {
 public:
  int ExtractPatternToolData(std::string_view filePath, int patternIndex, std::string_view targetPath) override {
    return ExtractPatternGmt(std::string(filePath) + ".KLP", patternIndex, targetPath);
  }
};

}  // namespace talmiro::tools
