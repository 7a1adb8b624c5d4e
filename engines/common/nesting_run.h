// The nesting engine program (NSTNEST, FNSTNEST): reads the run's parts and sheets, nests, and
// leaves the patterns (NSTPTRN.DAT), the nested parts (NSTTMP.DAT), the quantities
// (NSTQNTY.DAT), the placements (NSTLOC.DAT) and the new nested counts in the engine parts files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/engine_context.h"
#include "common/nesting.h"
#include "common/run_parts.h"

namespace talmiro::engines {

// What the nesting places for a run part: single parts, or common-line groups of the part
// (sharing their cutting lines) and the single parts that do not fill a group.
struct NestPiece {
  size_t part = 0;  // index into the run's parts
  int xCount = 1;
  int yCount = 1;
  int commonLine = 0;  // the pattern index of a group, 0 for a single part
  int quantity = 0;    // how many to place
  int Count() const { return xCount * yCount; }
};
std::vector<NestPiece> PiecesOf(const RunPart& part, size_t index, int quantity);

// The stand-in's own settings, in millimetres in the suite settings' "Nesting Engine" section:
// "Part gap" (default 5) and "Edge margin" (default 10).
NestSettings ReadNestSettings();

// The names of `count` patterns: in schedule mode and in batch runs with a schedule work name
// "~TEMP01" ...; in batch runs without it the schedule name's first six characters and two
// digits; otherwise "NEST" and four digits, numbered on from the highest such NC program in
// the output folder so that no earlier output is overwritten.
std::vector<std::string> PatternNames(int count);

// The whole program; returns its exit code.
int RunNestingEngine(std::string_view program);

}  // namespace talmiro::engines
