// The post-processors (FNPOST, NSTBPOST): for every selected pattern the sheet's NC program
// where RealOutput.dat says — a header naming the sheet, then each placed part's code moved to
// its placement (FNPOST), or each blank's outline (NSTBPOST) — and the nested counts of the
// engine parts files set to what the selected patterns produce.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/run_results.h"

namespace talmiro::engines {

// The NC program of pattern `index` (from 0): with `blanks` the outlines of the placed
// rectangles, otherwise the parts' code. False with `error` when a part program cannot be read.
bool SheetProgram(const RunResults& results, size_t index, std::string_view outputName, bool blanks,
                  std::string& program, std::string& error);

// What the comment lines of a sheet program tell: the machine, the sheet and each placed part
// (its own program's path and the lower left corner of its turned extent, mm).
struct SheetProgramHeader {
  struct Placed {
    std::string path;
    double x = 0;
    double y = 0;
    int rotation = 0;
  };
  std::string machine;
  std::string material;
  double sizeX = 0;  // mm
  double sizeY = 0;
  std::vector<Placed> parts;
};

// Reads those lines of a sheet program; lines of any other form are passed over. False (errno
// set) when the program cannot be read.
bool ReadSheetProgramHeader(const std::string& dosPath, SheetProgramHeader& header);

// The whole program; returns its exit code.
int RunPostProcessor(std::string_view program, bool blanks);

}  // namespace talmiro::engines
