// The outline a punch tool leaves at a hit: round, square, rectangle, obround, rounded
// rectangle, and a special tool's outline from its SPO file (lines and arcs in 0.0001 mm),
// turned by the tool's angle, in millimetres about the hit position.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/picture.h"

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

// The elements of an SPO file's bytes (an int16 count, 30-byte elements; at most 512 are read).
// False when the bytes are no outline: too short, or an element of a type other than 101
// (line) and 102 (arc).
bool ReadSpoOutline(const uint8_t* bytes, size_t size, std::vector<Shape>& out);
bool ReadSpoFile(std::string_view dosPath, std::vector<Shape>& out);

// A shape moved by a turn and a shift (arcs stay arcs).
Shape Transformed(const Shape& shape, const Affine& by);

}  // namespace talmiro::drawing
