// The files the schedule programs (NSTSCHED, NSTMKLIN) leave: the schedule line file
// <schedule>.LIN in the schedule folder, one line per produced pattern; and for a batch entry
// its nesting result file (.RES, version 6.00), its batch error file (.BER, version 5.00) and
// each pattern's schedule file (.SCH) in the batch folder, in the forms the batch views read.
#pragma once

#include <string>
#include <string_view>

#include "common/run_results.h"

namespace talmiro::engines {

// Version of the schedule files written.
inline constexpr int kScheduleFileVersion = 5000;

// "<schedule>.LIN": a header line "LIN 1.00,<schedule>,<count>", then per selected pattern
// "<n>,<folder>,<output name>,<sheets>,<material>,<thickness>,<X>,<Y>,<usage %>".
bool WriteLineFile(const RunResults& results, std::string_view schedule, std::string& error);

// The batch entry's files for the base name (the entry's parts list name). With `nested` false
// the entry produced no pattern: the result file lists its parts and no pattern. The batch error
// file names each regular part not nested completely (or not at all) and warns of each pattern
// whose material usage is below the catalogue's threshold.
bool WriteBatchResults(const RunResults& results, bool nested, std::string_view baseName, std::string& error);

// The schedule line files of the schedule folder as text, for the data manager.
std::string ListSchedules();

}  // namespace talmiro::engines
