/*
 * Builds the outline of a punch tool as shapes about the origin. ToolShapeOf converts a tool
 * record to millimetres and degrees but leaves `special` empty; a caller that wants a special
 * tool's own outline fills it, for which ReadOutlineShapes yields the shapes, before calling
 * ToolOutline. ToolOutline prefers that outline, otherwise draws from the shape code and sizes,
 * and turns the result by the tool's angle last.
 */
#include "drawing/tool_outline.h"

#include <algorithm>
#include <cmath>

#include "base/ascii.h"
#include "records/machine_records.h"

namespace talmiro::drawing {
namespace {

constexpr double kOutlineUnit = 0.0001;  // mm per SPO unit

Segment Arc(Point to, Point centre, bool ccw = true) { return {to, centre, true, ccw}; }
Segment LineTo(Point to) { return {to, {}, false, true}; }

Shape Closed(Point start, std::vector<Segment> segments) {
  Shape s;
  s.ink = Ink::kHit;
  s.start = start;
  s.segments = std::move(segments);
  s.closed = true;
  return s;
}

// Runs counter-clockwise, as the arcs require. For 10 x 4 the radius is 2 and the arc centres lie
// at x = -3 and 3; equal sides give two half circles joined by lines of no length.
Shape Obround(double w, double h) {
  if (w >= h) {
    const double r = h / 2, a = (w - h) / 2;
    return Closed({-a, -r}, {LineTo({a, -r}), Arc({a, r}, {a, 0}), LineTo({-a, r}), Arc({-a, -r}, {-a, 0})});
  }
  const double r = w / 2, a = (h - w) / 2;
  return Closed({r, -a}, {LineTo({r, a}), Arc({-r, a}, {0, a}), LineTo({-r, -a}), Arc({r, -a}, {0, -a})});
}

Shape RoundedRectangle(double w, double h, double radius) {
  // A corner cannot take more than half the shorter side: radius 8 on a 20 x 10 tool becomes 5.
  const double r = std::clamp(radius, 0.0, std::min(w, h) / 2);
  const double x = w / 2, y = h / 2;
  if (r <= 0) return Shape::Rectangle(Ink::kHit, Box{-x, -y, x, y, false});
  return Closed({-x + r, -y}, {LineTo({x - r, -y}), Arc({x, -y + r}, {x - r, -y + r}), LineTo({x, y - r}),
                               Arc({x - r, y}, {x - r, y - r}), LineTo({-x + r, y}),
                               Arc({-x, y - r}, {-x + r, y - r}), LineTo({-x, -y + r}),
                               Arc({-x + r, -y}, {-x + r, -y + r})});
}

}  // namespace

ToolShape ToolShapeOf(const config::_tools& tool) {
  ToolShape t;
  t.station = tool.station();
  // ToolOutline compares with codes in capitals.
  t.shape = ToUpperAscii(tool.shape());
  // The record counts in thousandths: 12500 is 12.5 mm.
  t.sizeX = tool.sizeX() / 1000.0;
  t.sizeY = tool.sizeY() / 1000.0;
  t.angle = tool.angle() / 1000.0;
  t.radius = tool.radius() / 1000.0;
  t.specialName = tool.specialName();
  return t;
}

std::vector<Shape> ToolOutline(const ToolShape& tool) {
  std::vector<Shape> shapes;
  const std::string& s = tool.shape;
  const double w = std::fabs(tool.sizeX);
  // A missing second size means a tool as high as it is wide.
  const double h = tool.sizeY != 0 ? std::fabs(tool.sizeY) : w;
  if (!tool.special.empty()) {
    shapes = tool.special;
  } else if (w <= 0 || !(w < 1e5) || !(h < 1e5)) {
    return shapes;
  } else if (s == "RO" || s == "SD" || s == "DD" || s == "BR" || s == "TP") {
    // D-shapes, burring tools and taps are drawn by their round size.
    shapes.push_back(Shape::Circle(Ink::kHit, {0, 0}, w / 2));
  } else if (s == "SQ") {
    shapes.push_back(Shape::Rectangle(Ink::kHit, Box{-w / 2, -w / 2, w / 2, w / 2, false}));
  } else if (s == "OB") {
    shapes.push_back(Obround(w, h));
  } else if (s == "RC" || s == "CR") {
    shapes.push_back(RoundedRectangle(w, s == "CR" ? w : h, tool.radius));
  } else {
    // Rectangles, and the special shapes without an outline, by their two sizes.
    shapes.push_back(Shape::Rectangle(Ink::kHit, Box{-w / 2, -h / 2, w / 2, h / 2, false}));
  }
  if (tool.angle != 0 && std::isfinite(tool.angle)) {
    const Affine turn = Affine::Rotate(tool.angle);
    for (Shape& shape : shapes) shape = Transformed(shape, turn);
  }
  return shapes;
}

bool OutlineShapes(const std::vector<tools::OutlineElement>& elements, std::vector<Shape>& out) {
  out.clear();
  for (const tools::OutlineElement& e : elements) {
    // Lines hold both end points. Arcs hold the centre, the start and end as offsets from it, then
    // the radius: centre values 100000, 50000 and start offset 20000, 0 give centre (10, 5) and
    // start (12, 5).
    auto at = [&](size_t i) { return e.values[i] * kOutlineUnit; };
    if (e.type == tools::kOutlineLine) {
      out.push_back(Shape::Line(Ink::kHit, {at(0), at(1)}, {at(2), at(3)}));
    } else if (e.type == tools::kOutlineArc) {
      const Point centre{at(0), at(1)};
      const Point start{centre.x + at(2), centre.y + at(3)};
      const Point end{centre.x + at(4), centre.y + at(5)};
      // Used for the whole circle alone; a partial arc gets its radius from its points.
      const double radius = std::fabs(at(6));
      if (std::hypot(start.x - end.x, start.y - end.y) < 1e-6) {
        out.push_back(Shape::Circle(Ink::kHit, centre, radius));
      } else {
        Shape arc;
        arc.ink = Ink::kHit;
        arc.start = start;
        arc.segments.push_back(Arc(end, centre));
        out.push_back(std::move(arc));
      }
    } else {
      // One unknown element discards the whole outline, so no partial one is handed out. An empty
      // list also gives false.
      out.clear();
      return false;
    }
  }
  return !out.empty();
}

bool ReadOutlineShapes(std::string_view spoPath, std::vector<Shape>& out) {
  std::vector<tools::OutlineElement> elements;
  // Cleared before reading, so that a failed read does not leave earlier shapes behind.
  out.clear();
  return tools::ReadSpoFile(spoPath, elements) && OutlineShapes(elements, out);
}

Shape Transformed(const Shape& shape, const Affine& by) {
  Shape out = shape;
  out.start = by.Apply(shape.start);
  // A negative determinant means the transform mirrors, which reverses the direction of arcs. The
  // radius of a circle is copied unchanged, so `by` must not scale.
  const bool mirrored = by.a * by.d - by.b * by.c < 0;
  for (Segment& s : out.segments) {
    s.to = by.Apply(s.to);
    s.centre = by.Apply(s.centre);
    if (mirrored) s.ccw = !s.ccw;
  }
  return out;
}

}  // namespace talmiro::drawing
