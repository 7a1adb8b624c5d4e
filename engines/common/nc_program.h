// A part program's code moved onto a sheet: the X and Y words of every line are translated to
// the part's placement (and turned with it, arc centres I and J too), absolute (G90) and
// incremental (G91) moves alike. Program starts and ends and sheet settings of the single part
// are left out; the sheet's program adds its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace talmiro::engines {

// The extension of the NC programs the post-processors write.
inline constexpr const char* kNcExtension = ".NC";

struct PartCode {
  std::vector<std::string> lines;
  // The lower left corner of the positions the code reaches (the part's origin on the sheet).
  double minX = 0;
  double minY = 0;
  bool havePositions = false;
};

// Reads a part program as text. False when it cannot be read.
bool ReadPartCode(std::string_view dosPath, PartCode& code);

// Lines a sheet program does not take from a part: "%", program ends (M30, M02) and sheet
// settings (G92).
bool IsFrameLine(std::string_view line);

// Appends the code's lines placed with the part's lower left corner at (x, y) mm, turned by
// `rotation` degrees (0 or 90, counter-clockwise) about it; `height` is the part's unturned
// extent in Y (mm), which a turn brings onto the X axis.
void AppendPlacedCode(const PartCode& code, double x, double y, int rotation, double height,
                      std::string& out);

// A copy of a common-line group mirrored about its own middle: in X across the part's width,
// in Y across its height (mm). Arcs change their direction with one mirror.
struct Mirror {
  bool x = false;
  bool y = false;
  double width = 0;
  double height = 0;
};
// Appends the code's lines unturned at (x, y), mirrored as given.
void AppendMirroredCode(const PartCode& code, double x, double y, const Mirror& mirror, std::string& out);

// A common-line cut: drops every hit of `code` (absolute lines with a position) that repeats
// an earlier one with the same tool at the same place, so a line the copies of a group share
// is punched once. A dropped line's tool word stays on a line of its own.
std::string WithoutRepeatedHits(std::string_view code);

// "%.3f" without superfluous zeros: 12.5, 10, -0.25.
std::string NcNumber(double value);

}  // namespace talmiro::engines
