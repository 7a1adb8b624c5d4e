// The post-processors (FNPOST, NSTBPOST): for every selected pattern the sheet's NC program
// where RealOutput.dat says — a header naming the sheet, then each placed part's code moved to
// its placement (FNPOST), or each blank's outline (NSTBPOST) — and the nested counts of the
// engine parts files set to what the selected patterns produce.
#pragma once

#include <string>
#include <string_view>

#include "common/run_results.h"

namespace talmiro::engines {

// The NC program of pattern `index` (from 0): with `blanks` the outlines of the placed
// rectangles, otherwise the parts' code. False with `error` when a part program cannot be read.
bool SheetProgram(const RunResults& results, size_t index, std::string_view outputName, bool blanks,
                  std::string& program, std::string& error);

// The whole program; returns its exit code.
int RunPostProcessor(std::string_view program, bool blanks);

}  // namespace talmiro::engines
