/*
 * Turns a Picture into SVG text by appending to one string. WriteSvg writes the style rules, then
 * the symbols as definitions, then the sheet's shapes and the pieces inside a group that flips Y,
 * and last the labels outside that group. Symbols and pieces are tied by index: a piece refers to
 * the id built from the prefix and its symbol number. Coordinates inside the flipped group are
 * written as they stand in the picture, while the view box and the labels negate Y themselves.
 */
#include "drawing/svg_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

namespace talmiro::drawing {
namespace {

// Shared by SvgHeight and WriteSvg, so that the pixel height and the view box keep the same
// aspect.
constexpr double kBorder = 0.02;

// "%.3f" without superfluous zeros, whatever the process locale.
void Number(std::string& out, double value) {
  // SVG has no notation for infinity or NaN, so such a value is written as 0.
  if (!std::isfinite(value)) value = 0;
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
  if (error != std::errc()) {
    out += '0';
    return;
  }
  char* last = end;
  while (last > buffer && last[-1] == '0') --last;
  // The zeros are cut back to the point at most, so 100.000 becomes 100 and 12.500 becomes 12.5.
  if (last > buffer && last[-1] == '.') --last;
  // A small negative value such as -0.0001 is rounded to -0.000 and cut to -0; it is written as
  // plain 0.
  if (last == buffer || (last - buffer == 2 && buffer[0] == '-' && buffer[1] == '0')) {
    out += '0';
    return;
  }
  out.append(buffer, last);
}

void Pair(std::string& out, Point p) {
  Number(out, p.x);
  out += ' ';
  Number(out, p.y);
}

const char* Class(Ink ink) {
  // In the order of Ink, as the table in StyleOf is; Style pairs the two by index.
  static const char* kNames[] = {"sheet", "margin", "extent", "hit", "cut", "rapid", "warning", "refused", "selected", "toolchange"};
  static_assert(std::size(kNames) == static_cast<size_t>(Ink::kCount));
  return kNames[static_cast<size_t>(ink)];
}

void Style(std::string& out) {
  out += "<style>";
  for (size_t i = 0; i < static_cast<size_t>(Ink::kCount); ++i) {
    const InkStyle& s = StyleOf(static_cast<Ink>(i));
    out += '.';
    out += Class(static_cast<Ink>(i));
    out += "{stroke:";
    out += s.stroke;
    out += ";fill:";
    out += s.fill;
    out += ";stroke-width:";
    Number(out, s.width);
    // Keeps the stroke width in screen pixels when the view box or a placement scales the drawing.
    out += ";vector-effect:non-scaling-stroke";
    if (s.dashed) out += ";stroke-dasharray:4 3";
    out += "}";
  }
  out += ".tint{fill-opacity:0.45}text{font-family:sans-serif;fill:#102a43;text-anchor:middle;dominant-baseline:central}";
  out += "</style>";
}

// An arc of a path in SVG's end point form.
void ArcTo(std::string& out, Point from, const Segment& s) {
  const double r = std::hypot(from.x - s.centre.x, from.y - s.centre.y);
  const double a0 = std::atan2(from.y - s.centre.y, from.x - s.centre.x);
  const double a1 = std::atan2(s.to.y - s.centre.y, s.to.x - s.centre.x);
  // The angle turned in the arc's own direction, brought above 0 by the loop. From (5, 0) to (0,
  // 5) about the origin it is 90 degrees counter-clockwise but 270 clockwise, and the latter needs
  // the large-arc flag.
  double sweep = s.ccw ? a1 - a0 : a0 - a1;
  while (sweep <= 1e-9) sweep += 2 * std::numbers::pi;
  auto arc = [&](Point to, bool large) {
    out += 'A';
    Number(out, r);
    out += ' ';
    Number(out, r);
    out += large ? " 0 1 " : " 0 0 ";
    // Flag 1 means growing angles in the current coordinates. These have Y upwards inside the
    // flipped group, so it stands for counter-clockwise.
    out += s.ccw ? "1 " : "0 ";
    Pair(out, to);
  };
  if (std::hypot(from.x - s.to.x, from.y - s.to.y) < 1e-9) {
    // A full turn: two halves, SVG draws nothing between equal end points.
    arc({2 * s.centre.x - from.x, 2 * s.centre.y - from.y}, false);
    arc(s.to, false);
    return;
  }
  arc(s.to, sweep > std::numbers::pi);
}

void WriteShape(std::string& out, const Shape& shape) {
  if (shape.circle) {
    out += "<circle class=\"";
    out += Class(shape.ink);
    out += "\" cx=\"";
    Number(out, shape.start.x);
    out += "\" cy=\"";
    Number(out, shape.start.y);
    out += "\" r=\"";
    Number(out, shape.radius);
    out += "\"/>";
    return;
  }
  out += "<path class=\"";
  out += Class(shape.ink);
  out += "\" d=\"M";
  Pair(out, shape.start);
  // ArcTo needs the point where a segment begins, which a Segment does not hold; it is the end of
  // the one before.
  Point at = shape.start;
  for (const Segment& s : shape.segments) {
    if (s.arc) {
      ArcTo(out, at, s);
    } else {
      out += 'L';
      Pair(out, s.to);
    }
    at = s.to;
  }
  if (shape.closed) out += 'Z';
  out += "\"/>";
}

void Matrix(std::string& out, const Affine& m) {
  out += "matrix(";
  for (double v : {m.a, m.b, m.c, m.d, m.e, m.f}) {
    Number(out, v);
    out += ' ';
  }
  // Replaces the blank left after the last number.
  out.back() = ')';
}

void WritePiece(std::string& out, const Picture& picture, const Piece& piece, const std::string& idPrefix) {
  // Without this check the <use> would point to an id that has no definition.
  if (piece.symbol < 0 || static_cast<size_t>(piece.symbol) >= picture.symbols.size()) return;
  out += "<use xlink:href=\"#" + idPrefix + std::to_string(piece.symbol) + "\" transform=\"";
  Matrix(out, piece.placement);
  out += "\"/>";
  if (piece.tint != Ink::kExtent) {
    const Symbol& symbol = picture.symbols[static_cast<size_t>(piece.symbol)];
    out += "<g class=\"tint\" transform=\"";
    Matrix(out, piece.placement);
    out += "\">";
    // Covers the part's extent under the same placement as the part; the tint class makes the fill
    // partly transparent, so the drawing shows through.
    WriteShape(out, Shape::Rectangle(piece.tint, Box{0, 0, symbol.width, symbol.height, false}));
    out += "</g>";
  }
  out += '\n';
}

}  // namespace

std::string XmlText(const std::string& latin1) {
  std::string out;
  out.reserve(latin1.size());
  for (const char c : latin1) {
    const auto u = static_cast<unsigned char>(c);
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default:
        if (u >= 0x80) {
          // Latin-1 codes equal the Unicode code points, so two bytes are enough: 0xE9 becomes
          // 0xC3 0xA9. Control characters below the blank are dropped except the tab, line breaks
          // included.
          out += static_cast<char>(0xC0 | (u >> 6));
          out += static_cast<char>(0x80 | (u & 0x3F));
        } else if (u >= 0x20 || c == '\t') {
          out += c;
        }
    }
  }
  return out;
}

int SvgHeight(const Picture& picture, int width) {
  const Box view = picture.FrameWithBorder(kBorder);
  // A picture without an area gets a square, matching the 1 x 1 view that WriteSvg falls back to.
  if (view.width() <= 0 || view.height() <= 0) return width;
  // A 2000 x 1000 frame gets a border of 40 on each side, so 2080 x 1080; at width 1000 the height
  // is 519.
  return std::max(1, static_cast<int>(std::lround(width * view.height() / view.width())));
}

std::string WriteSvg(const Picture& picture, const SvgOptions& options) {
  Box view = picture.FrameWithBorder(kBorder);
  if (view.width() <= 0 || view.height() <= 0) view = Box{0, 0, 1, 1, false};
  std::string out;
  out.reserve(4096 + picture.pieces.size() * 96);
  if (options.standalone) out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"";
  out += std::to_string(options.width);
  out += "\" height=\"";
  out += std::to_string(SvgHeight(picture, options.width));
  out += "\" viewBox=\"";
  Number(out, view.minX);
  out += ' ';
  // After the flip the picture's top edge has the smallest Y: with maxY 1040 the view starts at
  // -1040.
  Number(out, -view.maxY);
  out += ' ';
  Number(out, view.width());
  out += ' ';
  Number(out, view.height());
  out += "\">\n";
  if (!picture.title.empty()) out += "<title>" + XmlText(picture.title) + "</title>\n";
  Style(out);
  out += "\n<defs>\n";
  for (size_t i = 0; i < picture.symbols.size(); ++i) {
    out += "<g id=\"" + options.idPrefix + std::to_string(i) + "\">";
    for (const Shape& shape : picture.symbols[i].shapes) WriteShape(out, shape);
    out += "</g>\n";
  }
  out += "</defs>\n<g transform=\"scale(1 -1)\">\n";
  for (const Shape& shape : picture.shapes) WriteShape(out, shape);
  out += '\n';
  // Tinted pieces (held, refused, off the sheet) over the others.
  for (const bool tinted : {false, true}) {
    for (const Piece& piece : picture.pieces)
      if ((piece.tint != Ink::kExtent) == tinted) WritePiece(out, picture, piece, options.idPrefix);
  }
  out += "</g>\n<g>\n";
  for (const Piece& piece : picture.pieces) {
    if (piece.label.empty()) continue;
    const Label label = PieceLabel(picture, piece);
    if (label.size <= 0) continue;
    out += "<text x=\"";
    Number(out, label.at.x);
    out += "\" y=\"";
    // Labels lie outside the flipped group, where they would be mirrored, so their Y is negated
    // here.
    Number(out, -label.at.y);
    out += "\" font-size=\"";
    Number(out, label.size);
    out += "\">" + XmlText(label.text) + "</text>\n";
  }
  out += "</g>\n</svg>\n";
  return out;
}

}  // namespace talmiro::drawing
