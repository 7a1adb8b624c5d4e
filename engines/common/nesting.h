// The nesting itself, free of any file: parts (rectangles of the parts' sizes with their
// quantities, rotation rules and ranks) are placed on sheets with a part gap and an edge
// margin; identical sheet layouts become one pattern with its sheet count. Regular parts come
// first; filler parts only take the space the regular parts left.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace talmiro::engines {

struct NestPart {
  int32_t w = 0;  // thousandths of a millimetre
  int32_t h = 0;
  // The engine parts file's rotation: 0 none, 1 any of 0/90/180/270, 2 only 180 (which keeps
  // the footprint of a rectangle, so the part is placed unturned).
  int rotation = 0;
  // Lower ranks are placed first (the priority groups in the order they were written).
  int rank = 0;
  int quantity = 0;  // pieces still to place
  bool filler = false;
};

struct NestSheet {
  int32_t w = 0;
  int32_t h = 0;
  int stock = 0;  // sheets available; 0 or less: no limit
};

struct NestSettings {
  int32_t gap = 5000;      // between two parts
  int32_t margin = 10000;  // between a part and the sheet's edge
};

struct PlacedPart {
  int part = 0;
  int32_t x = 0;  // the part's lower left corner on the sheet, thousandths
  int32_t y = 0;
  int rotation = 0;  // 0 or 90 degrees
  friend bool operator==(const PlacedPart&, const PlacedPart&) = default;
};

struct NestPattern {
  int sheet = 0;   // index into the sheets
  int sheets = 0;  // how many sheets are cut with this layout
  std::vector<PlacedPart> parts;
  int64_t netArea = 0;  // the parts' area on one sheet, square thousandths
};

struct NestOutcome {
  std::vector<NestPattern> patterns;
  std::vector<int> placed;  // pieces placed per part, over all sheets
};

// The extent of a part as placed (w and h swapped at 90 degrees).
int32_t PlacedWidth(const NestPart& part, const PlacedPart& placed);
int32_t PlacedHeight(const NestPart& part, const PlacedPart& placed);

NestOutcome Nest(std::span<const NestPart> parts, std::span<const NestSheet> sheets,
                 const NestSettings& settings);

// The lower bound of the number of sheets: the parts' total area over one sheet's, rounded up.
int SheetLowerBound(std::span<const NestPart> parts, const NestSheet& sheet);

}  // namespace talmiro::engines
