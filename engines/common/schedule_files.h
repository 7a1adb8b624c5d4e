// The files the schedule programs (NSTSCHED, NSTMKLIN) leave: the schedule line file
// <schedule>.LIN in the schedule folder, one line per produced pattern; and for a batch entry
// its nesting result file (.RES, version 6.00), its batch error file (.BER, version 5.00) and
// each pattern's schedule file (.SCH) in the batch folder, in the forms the batch views read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// One pattern line of a schedule line file.
struct LinePattern {
  std::string folder;  // where the pattern's NC program is
  std::string name;    // its output name
  int sheets = 0;
  std::string material;
  int32_t thickness = 0;  // thousandths
  int32_t sizeX = 0;
  int32_t sizeY = 0;
  double usage = 0;  // percent
};

struct LineFile {
  std::string schedule;
  std::vector<LinePattern> patterns;
};

// Reads a schedule line file. False with `error` naming the file when it cannot be read or a
// line is not of the form above.
bool ReadLineFile(const std::string& dosPath, LineFile& file, std::string& error);

}  // namespace talmiro::engines
