// A picture as the drawing programs, the pattern preview and the nesting report show it: plane
// geometry in millimetres with Y upwards, made of shapes in a few inks. Parts are drawn once as
// symbols in their own coordinates and placed as pieces, so a sheet of 300 pieces of a dozen
// parts holds a dozen drawings. The SVG writer and the Qt painter both draw exactly this.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace talmiro::drawing {

// A fixed text field without the blanks that pad it.
inline std::string WithoutTrailingBlanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

struct Point {
  double x = 0;
  double y = 0;
};

struct Box {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool empty = true;

  void Add(Point p);
  void Add(const Box& b);
  double width() const { return empty ? 0 : maxX - minX; }
  double height() const { return empty ? 0 : maxY - minY; }
  bool Contains(Point p) const { return !empty && p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY; }
};

// x' = a x + c y + e, y' = b x + d y + f (the SVG matrix order).
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

  Point Apply(Point p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
  Box Apply(const Box& box) const;
  static Affine Translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
  // Counter-clockwise about the origin.
  static Affine Rotate(double degrees);
  // this after other.
  Affine operator*(const Affine& other) const;
};

// The placement of a part on a sheet: turned by `rotation` degrees counter-clockwise (0, 90,
// 180 or 270) and moved so that the turned extent's lower left corner lies at (x, y); the
// extent's lower left corner is the part's origin.
Affine Placement(double x, double y, int rotation, double width, double height);

// What a shape stands for; each ink has one look in every renderer.
enum class Ink : uint8_t {
  kSheet,     // the sheet's edge
  kMargin,    // the edge margin
  kExtent,    // a part's extent box
  kHit,       // a punch hit
  kCut,       // a laser cut
  kRapid,     // a move without cutting
  kWarning,   // what could not be drawn as it is
  kRefused,   // a placement the layout editor refuses
  kSelected,  // the piece the operator holds
  kToolChange,  // where a program changes its tool
  kCount
};

struct InkStyle {
  const char* stroke;  // "#rrggbb" or "none"
  const char* fill;
  double width;        // stroke width in screen pixels at any zoom
  bool dashed;
};
const InkStyle& StyleOf(Ink ink);

// A path: lines and circular arcs from `start`; an arc turns about `centre` to `to`.
struct Segment {
  Point to;
  Point centre;
  bool arc = false;
  bool ccw = true;
};

struct Shape {
  Ink ink = Ink::kHit;
  bool circle = false;  // a full circle: centre `start`, radius `radius`
  Point start;
  double radius = 0;
  std::vector<Segment> segments;
  bool closed = false;

  static Shape Circle(Ink ink, Point centre, double radius);
  static Shape Polygon(Ink ink, const std::vector<Point>& points);
  static Shape Rectangle(Ink ink, const Box& box);
  static Shape Line(Ink ink, Point from, Point to);
  Box Bounds() const;
};

// A part drawn in its own coordinates (origin at its extent's lower left corner).
struct Symbol {
  std::string name;
  double width = 0;   // the extent, mm
  double height = 0;
  std::vector<Shape> shapes;
  // What could not be drawn; a part with a warning is drawn as its extent box and a warning line.
  std::vector<std::string> warnings;
};

struct Piece {
  int symbol = 0;
  Affine placement;
  std::string label;
  size_t source = 0;  // what it was made of (the index of its placement)
  // kExtent: as the symbol draws; kRefused or kSelected tint the whole piece.
  Ink tint = Ink::kExtent;
};

struct Label {
  Point at;       // the centre of the text
  double size = 0;  // text height, mm
  std::string text;
};

struct Picture;

// Where a piece's label goes: the centre of its placed extent, in a size that fits it.
Label PieceLabel(const Picture& picture, const Piece& piece);
// The placed extent of a piece.
Box PieceBounds(const Picture& picture, const Piece& piece);

struct Picture {
  std::string title;
  Box frame;                 // what a view shows when it fits the picture
  std::vector<Shape> shapes;  // drawn first: the sheet, the margin, single marks
  std::vector<Symbol> symbols;
  std::vector<Piece> pieces;
  std::vector<std::string> warnings;

  // The frame widened by a border of `fraction` of its larger side.
  Box FrameWithBorder(double fraction) const;
};

}  // namespace talmiro::drawing
