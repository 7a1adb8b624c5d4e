// Fuzzes the part program geometry reader (punch and laser), the symbol drawn of it and its SVG.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "drawing/part_drawing.h"
#include "drawing/svg_writer.h"

using namespace talmiro;

// Runs the same bytes through the reader as a punch program and as a laser program, then takes
// each result on through symbol and SVG, so trouble in a later stage shows up as well.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  drawing::ToolShape special;
  special.station = 1;
  special.shape = "SP";
  special.special = {drawing::Shape::Circle(drawing::Ink::kHit, {0, 0}, 3)};
  for (const bool laser : {false, true}) {
    drawing::LoadedPart part;
    part.haveCode = true;
    part.program = drawing::ReadPartProgram(text, laser);
    // Exactly kMaxProgramSteps steps pass; one more aborts.
    if (part.program.steps.size() > drawing::kMaxProgramSteps) std::abort();
    part.tools = {special};
    part.width = part.program.positions.width();
    part.height = part.program.positions.height();
    drawing::Picture picture;
    // The frame takes its size from the positions just read, so extreme coordinates in the input
    // reach the SVG writer too.
    picture.frame = drawing::Box{0, 0, part.width, part.height, false};
    picture.symbols.push_back(drawing::PartSymbol(part, 2000, true));
    picture.pieces.push_back(drawing::Piece{0, {}, "P", 0, drawing::Ink::kExtent});
    if (drawing::WriteSvg(picture).empty()) std::abort();
  }
  return 0;
}
