// The outline text of a special tool, the plain format the special tool import reads: one
// element a line, millimetres and degrees, '#' starts a comment, blank lines are ignored.
//   LINE x1 y1 x2 y2        a line from (x1, y1) to (x2, y2)
//   ARC cx cy r a1 a2       an arc of radius r around (cx, cy), counter-clockwise from the angle
//                           a1 to a2 (a1 = a2: the whole circle)
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/spo_outline.h"

namespace talmiro::tools {

// Turns the text into SPO elements. False with `error` naming the line that is wrong (an
// unknown word, a missing or malformed number, a radius not above 0, a coordinate beyond
// ±100 m), an outline without elements, or one of more than 512.
bool ParseOutlineText(std::string_view text, std::vector<OutlineElement>& elements, std::string& error);

}  // namespace talmiro::tools
