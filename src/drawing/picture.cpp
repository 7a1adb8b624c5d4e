/*
 * Does the plane geometry behind a picture: it grows boxes, builds and combines transforms, makes
 * shapes, and finds where a placed piece and its label lie. A part's extent runs from (0, 0) to
 * its width and height; Placement yields the transform that carries it onto the sheet, and
 * PieceBounds and PieceLabel work from that transform. An empty Box adds nothing to another box
 * and stays empty when transformed or widened.
 */
#include "drawing/picture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace talmiro::drawing {

void Box::Add(Point p) {
  if (empty) {
    minX = maxX = p.x;
    minY = maxY = p.y;
    empty = false;
    return;
  }
  minX = std::min(minX, p.x);
  maxX = std::max(maxX, p.x);
  minY = std::min(minY, p.y);
  maxY = std::max(maxY, p.y);
}

// Two opposite corners are enough, as both boxes lie along the axes. An empty box must be skipped,
// or its zeros would count as a point at the origin.
void Box::Add(const Box& b) {
  if (b.empty) return;
  Add(Point{b.minX, b.minY});
  Add(Point{b.maxX, b.maxY});
}

Box Affine::Apply(const Box& box) const {
  Box out;
  if (box.empty) return out;
  // All four corners are needed, since a turn changes which of them is leftmost or lowest.
  for (const Point p : {Point{box.minX, box.minY}, Point{box.maxX, box.minY}, Point{box.minX, box.maxY},
                        Point{box.maxX, box.maxY}})
    out.Add(Apply(p));
  return out;
}

Affine Affine::Rotate(double degrees) {
  // Quarter turns exactly, so that placed parts keep whole coordinates.
  const double turns = degrees / 90.0;
  if (turns == std::floor(turns)) {
    static constexpr double kCos[] = {1, 0, -1, 0};
    static constexpr double kSin[] = {0, 1, 0, -1};
    // Brings the turns into 0 to 3 although % keeps the sign: -90 degrees gives -1, then 3, so
    // cosine 0 and sine -1.
    const auto q = static_cast<size_t>(((static_cast<long long>(turns) % 4) + 4) % 4);
    return {kCos[q], kSin[q], -kSin[q], kCos[q], 0, 0};
  }
  const double r = degrees * std::numbers::pi / 180.0;
  return {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
}

Affine Affine::operator*(const Affine& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
          b * o.c + d * o.d, a * o.e + c * o.f + e, b * o.e + d * o.f + f};
}

Affine Placement(double x, double y, int rotation, double width, double height) {
  const Affine turn = Affine::Rotate(rotation);
  const Box turned = turn.Apply(Box{0, 0, width, height, false});
  // The turn acts first, then the shift. A 100 x 50 part turned by 90 spans x -50 to 0 and y 0 to
  // 100, so for (10, 20) it is shifted by (60, 20).
  return Affine::Translate(x - turned.minX, y - turned.minY) * turn;
}

const InkStyle& StyleOf(Ink ink) {
  // Entries follow the order of Ink. The assertion checks only their number, so two swapped lines
  // would still compile.
  static const InkStyle kStyles[] = {
      {"#1f2933", "#f4f1ea", 1.5, false},  // sheet
      {"#9aa5b1", "none", 1.0, true},      // margin
      {"#52606d", "#dbe7f3", 1.0, false},  // extent
      {"#1d4e89", "none", 0.8, false},     // hit
      {"#b83232", "none", 1.0, false},     // cut
      {"#7b8794", "none", 0.6, true},      // rapid
      {"#d64545", "#fde2e2", 1.5, false},  // warning
      {"#d64545", "#f8b4b4", 2.0, false},  // refused
      {"#2f8f46", "#c6f0d0", 2.0, false},  // selected
      {"#c26d00", "#ffd8a8", 1.5, false},  // tool change
  };
  static_assert(std::size(kStyles) == static_cast<size_t>(Ink::kCount));
  return kStyles[static_cast<size_t>(ink)];
}

Shape Shape::Circle(Ink ink, Point centre, double radius) {
  Shape s;
  s.ink = ink;
  s.circle = true;
  s.start = centre;
  s.radius = radius;
  s.closed = true;
  return s;
}

Shape Shape::Polygon(Ink ink, const std::vector<Point>& points) {
  Shape s;
  s.ink = ink;
  if (points.empty()) return s;
  s.start = points.front();
  for (size_t i = 1; i < points.size(); ++i) s.segments.push_back({points[i], {}, false, true});
  // The side from the last point back to the first is not stored as a segment; this flag stands
  // for it.
  s.closed = true;
  return s;
}

Shape Shape::Rectangle(Ink ink, const Box& b) {
  return Polygon(ink, {{b.minX, b.minY}, {b.maxX, b.minY}, {b.maxX, b.maxY}, {b.minX, b.maxY}});
}

Shape Shape::Line(Ink ink, Point from, Point to) {
  Shape s;
  s.ink = ink;
  s.start = from;
  s.segments.push_back({to, {}, false, true});
  return s;
}

Box Shape::Bounds() const {
  Box box;
  if (circle) {
    box.Add(Point{start.x - radius, start.y - radius});
    box.Add(Point{start.x + radius, start.y + radius});
    return box;
  }
  box.Add(start);
  for (const Segment& s : segments) {
    box.Add(s.to);
    if (!s.arc) continue;
    // An arc's bounds: its end points and the quadrant points it passes.
    const double r = std::hypot(s.to.x - s.centre.x, s.to.y - s.centre.y);
    // Takes in the arc's whole circle, so the box encloses the path but may be larger than it.
    box.Add(Point{s.centre.x - r, s.centre.y - r});
    box.Add(Point{s.centre.x + r, s.centre.y + r});
  }
  return box;
}

Box Picture::FrameWithBorder(double fraction) const {
  Box box = frame;
  if (box.empty) return box;
  const double border = std::max(box.width(), box.height()) * fraction;
  box.minX -= border;
  box.minY -= border;
  box.maxX += border;
  box.maxY += border;
  return box;
}

Box PieceBounds(const Picture& picture, const Piece& piece) {
  // A piece with an unknown symbol gets an empty box, which gives its label size 0.
  if (piece.symbol < 0 || static_cast<size_t>(piece.symbol) >= picture.symbols.size()) return {};
  const Symbol& symbol = picture.symbols[static_cast<size_t>(piece.symbol)];
  return piece.placement.Apply(Box{0, 0, symbol.width, symbol.height, false});
}

Label PieceLabel(const Picture& picture, const Piece& piece) {
  const Box box = PieceBounds(picture, piece);
  Label label;
  label.text = piece.label;
  label.at = {(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2};
  // About a fifth of the smaller side, and never wider than the piece.
  const double byHeight = std::min(box.width(), box.height()) * 0.2;
  // Counts each character as 0.6 of the text height wide. On a 100 x 50 piece, 20 characters allow
  // 90 / 12 = 7.5, which wins over the 10 allowed by the height.
  const double byWidth = piece.label.empty() ? byHeight : box.width() * 0.9 / (0.6 * static_cast<double>(piece.label.size()));
  label.size = std::clamp(std::min(byHeight, byWidth), 0.0, 60.0);
  return label;
}

}  // namespace talmiro::drawing
