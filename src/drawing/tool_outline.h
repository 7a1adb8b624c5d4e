// The outline a punch tool leaves at a hit: round, square, rectangle, obround, rounded
// rectangle, and a special tool's outline from its SPO file (lines and arcs in 0.0001 mm),
// turned by the tool's angle, in millimetres about the hit position.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/picture.h"
#include "tools/spo_outline.h"

namespace talmiro::config {
class _tools;
}

namespace talmiro::drawing {

struct ToolShape {
  int station = 0;
  std::string shape;        // the two-letter shape code
  double sizeX = 0;         // mm
  double sizeY = 0;
  double angle = 0;         // degrees
  double radius = 0;        // corner radius, mm
  std::string specialName;
  std::vector<Shape> special;  // a special tool's outline when its SPO file was read
};

// The record's values in millimetres and degrees.
ToolShape ToolShapeOf(const config::_tools& tool);

// The outline at the origin; empty when the shape has no size to draw.
std::vector<Shape> ToolOutline(const ToolShape& tool);

// The shapes of an SPO outline's elements (0.0001 mm): lines, arcs turning counter-clockwise, a
// whole circle where an arc ends where it starts. False when an element is neither a line nor an
// arc.
bool OutlineShapes(const std::vector<tools::OutlineElement>& elements, std::vector<Shape>& out);
// PERM's SPO file of a special tool read into shapes; false when it cannot be read or drawn.
bool ReadOutlineShapes(std::string_view spoPath, std::vector<Shape>& out);

// A shape moved by a turn and a shift (arcs stay arcs).
Shape Transformed(const Shape& shape, const Affine& by);

}  // namespace talmiro::drawing
