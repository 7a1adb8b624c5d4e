// SPO files: the outline of a special tool in PERM\<name>.SPO — an int16 element count, then
// 30-byte elements (int16 type, seven int32 values) in units of 0.0001 mm: lines (101) and arcs
// (102); the outline's extents give the tool's sizes.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace talmiro::tools {

constexpr int kMaxOutlineElements = 512;
constexpr int16_t kOutlineLine = 101;
constexpr int16_t kOutlineArc = 102;

struct OutlineElement {
  int16_t type = 0;
  // Line: x1, y1, x2, y2. Arc: centre x, y, start x, y and end x, y relative to the centre,
  // radius.
  std::array<int32_t, 7> values{};
};

// Thousandths of a millimetre to outline units and back.
constexpr int64_t ToOutlineUnits(int32_t thousandths) { return int64_t{thousandths} * 10; }

// Reads the elements; false when the file cannot be read, its count is below 1 or beyond 512, or
// the file is shorter than its count says.
bool ReadSpoFile(std::string_view path, std::vector<OutlineElement>& elements);
// Writes the whole file (through a temporary file). False with errno set on failure.
bool WriteSpoFile(std::string_view path, const std::vector<OutlineElement>& elements);

// The extents of an outline in outline units, exactly: the end points of every line, the start
// and end points of every arc and each axis extreme its counter-clockwise sweep passes (a whole
// circle when start and end coincide). False when an element is not a line or an arc.
bool OutlineExtents(const std::vector<OutlineElement>& elements, int64_t& width, int64_t& height);

// The sizes of the special tool of an SPO file in thousandths. 1 measured; 0 when the file
// cannot be read or holds an element that cannot be measured (both sizes 0).
int ReadOutlineSize(std::string_view spoPath, int32_t& size1, int32_t& size2);

// Writes the outline the system makes for a burring tool (setup sheet shape 11: a circle with a
// circle of half its diameter inside) or a tap (shape 14: a circle with a cross) of diameter
// `size1` (thousandths). 1 written; 0 when the file cannot be written (reported).
int MakeToolOutline(std::string_view spoPath, int32_t size1, int shapeIndex);

}  // namespace talmiro::tools
