// A sheet of 3000 x 1500 carrying 300 pieces of twelve part programs (nibbled edges, holes,
// slots: some 130 hits each), as the drawing benchmarks draw it.
#pragma once

#include <string>

#include "drawing/part_drawing.h"
#include "drawing/picture.h"

namespace talmiro::bench {

// Builds the program as text and has ReadPartProgram parse it, then sets the size and tools by
// hand beside it.
inline drawing::LoadedPart BenchPart(double w, double h) {
  std::string code = "G90\nT21 X0 Y0\n";
  // With w = 140, x runs from 10 to 130: 13 positions, each giving one block at y = 0 and one at y
  // = h.
  for (double x = 10; x < w; x += 10) code += "X" + std::to_string(x) + " Y0\nX" + std::to_string(x) + " Y" + std::to_string(h) + "\n";
  code += "T5\n";
  for (double y = 10; y < h; y += 10) code += "X5 Y" + std::to_string(y) + "\nX" + std::to_string(w - 5) + " Y" + std::to_string(y) + "\n";
  code += "T26 X" + std::to_string(w / 2) + " Y" + std::to_string(h / 2) + "\nM30\n";
  drawing::LoadedPart part;
  part.haveCode = true;
  part.program = drawing::ReadPartProgram(code, false);
  part.width = w;
  part.height = h;
  // The numbers 21, 5 and 26 repeat the T words of the program text above, so change both
  // together.
  drawing::ToolShape rect{21, "RE", 10, 3, 0, 0, {}, {}};
  drawing::ToolShape round{5, "RO", 4, 4, 0, 0, {}, {}};
  drawing::ToolShape slot{26, "OB", 20, 6, 90, 0, {}, {}};
  part.tools = {rect, round, slot};
  return part;
}

inline drawing::Picture SheetOfPieces() {
  drawing::Picture picture;
  picture.title = "BENCH";
  picture.frame = drawing::Box{0, 0, 3000, 1500, false};
  picture.shapes.push_back(drawing::Shape::Rectangle(drawing::Ink::kSheet, picture.frame));
  picture.shapes.push_back(drawing::Shape::Rectangle(drawing::Ink::kMargin, drawing::Box{10, 10, 2990, 1490, false}));
  // The pieces below index these symbols with k % 12, so this count and that divisor must agree.
  for (int i = 0; i < 12; ++i) picture.symbols.push_back(drawing::PartSymbol(BenchPart(140, 90)));
  for (int k = 0; k < 300; ++k) {
    const int col = k % 20, row = k / 20;
    drawing::Piece piece;
    piece.symbol = k % 12;
    // Twenty columns by fifteen rows. The last piece, k = 299, has col 19 and row 14 and starts at
    // 2841, 1382; with 140 x 90 it ends at 2981, 1472, inside the margin.
    piece.placement = drawing::Placement(10 + col * 149.0, 10 + row * 98.0, 0, 140, 90);
    piece.label = "PART-" + std::to_string(k % 12);
    piece.source = static_cast<size_t>(k);
    picture.pieces.push_back(piece);
  }
  return picture;
}

}  // namespace talmiro::bench
