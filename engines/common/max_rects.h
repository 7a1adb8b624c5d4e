// The rectangle packer of the nesting engine: a MaxRects bin (the free space of a sheet as the
// set of its maximal empty rectangles) and the filling of one sheet from a set of piece types,
// trying several placement rules and piece orders and keeping the layout that covers the most.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace talmiro::engines {

struct Rect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t w = 0;
  int32_t h = 0;

  int64_t area() const { return static_cast<int64_t>(w) * h; }
  bool Contains(const Rect& r) const {
    return r.x >= x && r.y >= y && r.x + r.w <= x + w && r.y + r.h <= y + h;
  }
  bool Overlaps(const Rect& r) const {
    return r.x < x + w && x < r.x + r.w && r.y < y + h && y < r.y + r.h;
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// How a free rectangle is chosen for a piece; the lower score wins.
enum class FitRule {
  kBestShortSideFit,  // the smaller leftover side as small as possible
  kBestLongSideFit,   // the larger leftover side as small as possible
  kBestAreaFit,       // the smallest free rectangle that takes the piece
  kBottomLeft,        // the lowest top edge, then the leftmost
};

class MaxRectsBin {
 public:
  MaxRectsBin(int32_t width, int32_t height);

  struct Fit {
    bool found = false;
    Rect rect;
    int64_t score1 = 0;
    int64_t score2 = 0;
  };
  // The best position for a w x h piece under `rule` (not placed).
  Fit Find(int32_t w, int32_t h, FitRule rule) const;
  // Takes `used` out of the free space.
  void Place(const Rect& used);

  const std::vector<Rect>& freeRects() const { return free_; }

 private:
  void Prune(size_t firstNew);

  std::vector<Rect> free_;
};

// A kind of piece on offer: its footprint (the part plus the gap), whether it may lie turned by
// 90 degrees, its rank (lower ranks are placed first: priorities, then fillers), how many are
// left, and the area that counts for the layout (the part itself, without the gap).
struct PieceType {
  int32_t w = 0;
  int32_t h = 0;
  bool canTurn = false;
  int rank = 0;
  int available = 0;
  int64_t netArea = 0;
};

struct Placement {
  int type = 0;
  Rect rect;  // the footprint as placed (w and h swapped when turned)
  bool turned = false;
};

struct SheetLayout {
  std::vector<Placement> placements;
  int64_t netArea = 0;
};

// Fills a width x height bin from `types`, each at most `available` times, lower ranks first:
// the layout with the largest net area over the placement rules and piece orders tried.
// `start` holds placements already made (they stay, and their area is not counted again).
SheetLayout FillSheet(int32_t width, int32_t height, std::span<const PieceType> types,
                      std::span<const Placement> start = {});

}  // namespace talmiro::engines
