// The SVG text of a picture: each part's drawing once in <defs>, each piece a <use> of it with
// its placement, the labels upright above them. Y runs upwards in the picture and downwards in
// SVG, so the drawing sits in one flipping group. Text is written as UTF-8 from the system's
// single-byte text.
#pragma once

#include <string>

#include "drawing/picture.h"

namespace talmiro::drawing {

struct SvgOptions {
  int width = 1000;         // pixels; the height follows the picture's aspect
  bool standalone = true;   // with the XML declaration (false: for inline use in HTML)
  std::string idPrefix = "p";  // ids of the symbols, unique within one page
};

std::string WriteSvg(const Picture& picture, const SvgOptions& options = {});

// The pixel size WriteSvg gives the picture for a width.
int SvgHeight(const Picture& picture, int width);

// "&amp;", "&lt;", "&gt;", "&quot;" and Latin-1 as UTF-8.
std::string XmlText(const std::string& latin1);

}  // namespace talmiro::drawing
