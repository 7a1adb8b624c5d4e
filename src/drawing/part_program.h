// The geometry of a part program read from its NC code: the punch hits with the tool of each
// (T words, seven-digit tool codes naming the station of their first three digits), the laser
// cuts as lines and circular arcs (G01, G02, G03 with I/J centres), the rapid moves (G00), the
// tool changes, all in program order; absolute (G90) and incremental (G91) positions alike.
// Program frames and sheet settings (%, M30, M02, G92) reach no position. Nothing of the text can
// make the reader fail: what it cannot take is named in `warnings` and left out.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/picture.h"

namespace talmiro::drawing {

struct ProgramStep {
  enum class Kind { kToolChange, kHit, kRapid, kLine, kArc };
  Kind kind = Kind::kHit;
  int tool = 0;      // the tool in use (the new one for a tool change)
  Point from;        // mm, in the program's coordinates
  Point to;
  Point centre;      // arcs
  bool ccw = true;   // G03
  size_t line = 0;   // from 1
};

struct PartProgram {
  std::vector<ProgramStep> steps;
  Box positions;  // every position the program reaches
  std::vector<int> tools;  // distinct tools in order of first use
  std::vector<std::string> warnings;
  int toolChanges = 0;
};

// Programs longer than this many steps are drawn up to it.
constexpr size_t kMaxProgramSteps = 500000;

// `laser`: the motions are cuts and rapids; otherwise every position is a hit of the tool in
// use, unless the line carries G70 (a move without a hit).
PartProgram ReadPartProgram(std::string_view text, bool laser);

}  // namespace talmiro::drawing
