// The nesting report the post-processor leaves with the sheet programs: the produced patterns
// of the run with their pictures and parts, and the parts list's quantities as the run left
// them, in FMS_OUT\<first produced pattern's name>.html.
#pragma once

#include <string>

#include "common/run_results.h"

namespace talmiro::engines {

// Writes the report after the nested counts were written. False with `error`; `path` is the
// report's path either way (empty when no pattern is produced).
bool WriteNestingReport(const RunResults& results, std::string& path, std::string& error);

}  // namespace talmiro::engines
