// Editing the patterns of a run as the layout editor offers it: a placed part moved, turned
// by a quarter, deleted and put back. A placement is taken only where the part's extent lies
// on the sheet less its edge margin and overlaps no other part; the usage of each pattern
// follows its parts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "drawing/pattern_picture.h"
#include "drawing/picture.h"

namespace talmiro::drawing {

class LayoutEdit {
 public:
  // `layout` holds the patterns and placements to edit and the run's nested parts.
  LayoutEdit(RunLayout layout, PartLibrary& parts);

  size_t patternCount() const { return layout_.patterns.size(); }
  const RunLayout& layout() const { return layout_; }
  // The picture of pattern `pattern` (from 0) as the edits left it; `name` titles it.
  const Picture& PictureOf(size_t pattern, const std::string& name);

  // The piece under a point of the picture (the topmost), or -1.
  int PieceAt(size_t pattern, Point at);
  // Whether the piece could lie with its turned extent's lower left corner at (x, y), mm.
  bool Fits(size_t pattern, int piece, double x, double y, int rotation);
  // A piece moved, turned by 90 degrees counter-clockwise about its centre, deleted. False
  // (and nothing changed) when the new placement does not fit.
  bool Move(size_t pattern, int piece, double x, double y);
  bool Turn(size_t pattern, int piece);
  void Delete(size_t pattern, int piece);
  // The part deleted last from the pattern back where it was; false when none was deleted or
  // its place is taken now.
  bool PutBack(size_t pattern);
  size_t deletedCount(size_t pattern) const;

  // The placed extent's lower left corner, mm.
  Point Corner(size_t pattern, int piece);
  bool modified() const { return modified_; }

 private:
  void Changed(size_t pattern);
  Box BoundsAt(const Symbol& symbol, double x, double y, int rotation) const;
  bool FreeAt(size_t pattern, const Box& box, size_t ignoredSource) const;
  void RecomputeUsage(size_t pattern);

  RunLayout layout_;
  PartLibrary& parts_;
  std::vector<Picture> pictures_;
  std::vector<bool> fresh_;
  struct Deleted {
    size_t pattern;
    patterns::LocationRecord placement;
  };
  std::vector<Deleted> deleted_;
  bool modified_ = false;
};

}  // namespace talmiro::drawing
