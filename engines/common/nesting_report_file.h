// The nesting report the post-processor leaves with the sheet programs: the produced patterns
// of the run with their pictures and parts, and the parts list's quantities as the run left
// them, in FMS_OUT\<first produced pattern's name>.html.
#pragma once

#include <string>

#include "common/run_results.h"
#include "drawing/pattern_picture.h"

namespace talmiro::engines {

// Writes the report after the nested counts were written. False with `error`; `path` is the
// report's path either way (empty when no pattern is produced).
bool WriteNestingReport(const RunResults& results, std::string& path, std::string& error);

// The sizes the engine nested each part with, for the parts whose programs tell none (blanks,
// programs gone): from the engine's bytes of the nested part records.
void KnowNestedSizes(const std::vector<patterns::NestedPartRecord>& nested, drawing::PartLibrary& parts);

}  // namespace talmiro::engines
