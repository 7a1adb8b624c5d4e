// A part program as it is drawn: its code read into steps, its tools with their outlines (the
// used tools of its tool data file, special tools with their SPO outlines from PERM\), its
// extent from the tool data header, and the symbol made of them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "drawing/part_program.h"
#include "drawing/picture.h"
#include "drawing/tool_outline.h"

namespace talmiro::drawing {

struct LoadedPart {
  std::string name;          // the part name of the header, else the file's name
  PartProgram program;
  bool haveCode = false;     // the code file was read
  std::vector<ToolShape> tools;
  double width = 0;          // the extent, mm: the header's part size, else the positions'
  double height = 0;
  std::vector<std::string> warnings;
};

// Reads `path` + "." + codeExtension and `path` + "." + toolExtension (a path without its
// extension, as a parts list row holds it). Never fails: what is missing is in `warnings`.
LoadedPart LoadPart(std::string_view path, std::string_view codeExtension, std::string_view toolExtension,
                    bool laser);

// The part's symbol: the extent box, then the hits with their tools' outlines and the cuts, in
// the part's coordinates (origin at the lower left corner of the positions it reaches). The
// first `steps` steps of the program (all by default); the moves between hits and cuts only
// when asked. A part without its code is its extent box crossed by a warning line.
Symbol PartSymbol(const LoadedPart& part, size_t steps = static_cast<size_t>(-1), bool rapids = false);

// The origin PartSymbol puts at (0, 0), in the program's coordinates.
Point PartOrigin(const LoadedPart& part);

// The outlines of one tool in a part's tool list; nullptr when the part has no such tool.
const ToolShape* FindTool(const LoadedPart& part, int number);

}  // namespace talmiro::drawing
