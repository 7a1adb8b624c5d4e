/*
 * Edits the placements of a run in place and keeps a cached picture of each pattern in step with
 * them. Callers name a part by its index in the picture; the piece's `source` leads from there to
 * the placement record. Move and Turn test the new place with Fits before they write, Delete keeps
 * a copy for PutBack, and each successful edit ends in Changed, which marks the picture stale and
 * recomputes the usage. Coordinates are millimetres in the calls and thousandths in the records.
 * Piece indices should be taken anew after an edit, since the picture is rebuilt.
 */
#include "drawing/layout_edit.h"

#include <cmath>

namespace talmiro::drawing {
namespace {

// Parts may touch; what overlaps by less than a thousandth does not count.
constexpr double kTouch = 0.001;

// Rounds to the nearest thousandth instead of cutting off: 12.3456 becomes 12346.
int32_t Thousandths(double mm) { return static_cast<int32_t>(std::lround(mm * 1000.0)); }

// The boxes must overlap on both axes. With a.maxX at 100, a box starting at 99.9995 only touches,
// because 99.9995 is not below 99.999; one starting at 99.5 overlaps in x.
bool Overlap(const Box& a, const Box& b) {
  return a.minX < b.maxX - kTouch && b.minX < a.maxX - kTouch && a.minY < b.maxY - kTouch && b.minY < a.maxY - kTouch;
}

}  // namespace

// The sizes come from layout_, which is declared first and so already holds the moved layout.
// `parts` is kept by reference and must outlive this object.
LayoutEdit::LayoutEdit(RunLayout layout, PartLibrary& parts)
    : layout_(std::move(layout)), parts_(parts), pictures_(layout_.patterns.size()), fresh_(layout_.patterns.size(), false) {}

// Rebuilds only when the pattern was edited or another title is asked for. The other methods pass
// the cached title so that they do not force a rebuild. The returned reference is to the cache,
// whose content the next rebuild replaces.
const Picture& LayoutEdit::PictureOf(size_t pattern, const std::string& name) {
  if (!fresh_[pattern] || pictures_[pattern].title != name) {
    pictures_[pattern] = PatternPicture(layout_, pattern, name, parts_);
    fresh_[pattern] = true;
  }
  return pictures_[pattern];
}

// Call it after the records are written, because the usage is computed from them.
void LayoutEdit::Changed(size_t pattern) {
  fresh_[pattern] = false;
  modified_ = true;
  RecomputeUsage(pattern);
}

// Searches from the last piece to the first, so the later one wins where two extents share the
// point.
int LayoutEdit::PieceAt(size_t pattern, Point at) {
  const Picture& picture = PictureOf(pattern, pictures_[pattern].title);
  for (size_t i = picture.pieces.size(); i-- > 0;)
    if (PieceBounds(picture, picture.pieces[i]).Contains(at)) return static_cast<int>(i);
  return -1;
}

// (x, y) is the corner of the extent after turning: a 100 x 50 symbol turned by 90 at (10, 20)
// covers 10 to 60 in x and 20 to 120 in y.
Box LayoutEdit::BoundsAt(const Symbol& symbol, double x, double y, int rotation) const {
  Piece piece;
  piece.placement = Placement(x, y, rotation, symbol.width, symbol.height);
  return piece.placement.Apply(Box{0, 0, symbol.width, symbol.height, false});
}

// Reads the cached picture as it stands, so the caller must have refreshed it through PictureOf.
// `ignoredSource` leaves out the piece being edited, which would otherwise collide with its own
// present place.
bool LayoutEdit::FreeAt(size_t pattern, const Box& box, size_t ignoredSource) const {
  const patterns::PatternRecord& p = layout_.patterns[pattern];
  // A negative margin counts as 0. With a sheet 1000 mm wide and a margin of 10, the box may span
  // 10 to 990, give or take kTouch.
  const double trim = std::max(0, p.trim()) / 1000.0;
  const double w = p.sizeX() / 1000.0, h = p.sizeY() / 1000.0;
  if (box.minX < trim - kTouch || box.minY < trim - kTouch || box.maxX > w - trim + kTouch || box.maxY > h - trim + kTouch)
    return false;
  const Picture& picture = pictures_[pattern];
  for (const Piece& other : picture.pieces) {
    if (other.source == ignoredSource) continue;
    if (Overlap(box, PieceBounds(picture, other))) return false;
  }
  return true;
}

bool LayoutEdit::Fits(size_t pattern, int piece, double x, double y, int rotation) {
  const Picture& picture = PictureOf(pattern, pictures_[pattern].title);
  if (piece < 0 || static_cast<size_t>(piece) >= picture.pieces.size()) return false;
  const Piece& p = picture.pieces[static_cast<size_t>(piece)];
  const Symbol& symbol = picture.symbols[static_cast<size_t>(p.symbol)];
  return FreeAt(pattern, BoundsAt(symbol, x, y, rotation), p.source);
}

// `piece` must be a valid index of this pattern's picture.
Point LayoutEdit::Corner(size_t pattern, int piece) {
  const Picture& picture = PictureOf(pattern, pictures_[pattern].title);
  const Box box = PieceBounds(picture, picture.pieces[static_cast<size_t>(piece)]);
  return {box.minX, box.minY};
}

bool LayoutEdit::Move(size_t pattern, int piece, double x, double y) {
  const Picture& picture = PictureOf(pattern, pictures_[pattern].title);
  if (piece < 0 || static_cast<size_t>(piece) >= picture.pieces.size()) return false;
  patterns::LocationRecord& l = layout_.placements[picture.pieces[static_cast<size_t>(piece)].source];
  if (!Fits(pattern, piece, x, y, l.rotation())) return false;
  l.set_x(Thousandths(x));
  l.set_y(Thousandths(y));
  Changed(pattern);
  return true;
}

bool LayoutEdit::Turn(size_t pattern, int piece) {
  const Picture& picture = PictureOf(pattern, pictures_[pattern].title);
  if (piece < 0 || static_cast<size_t>(piece) >= picture.pieces.size()) return false;
  const Piece& p = picture.pieces[static_cast<size_t>(piece)];
  patterns::LocationRecord& l = layout_.placements[p.source];
  const Box now = PieceBounds(picture, p);
  // Brings the angle into 0 to 359, also from a negative one: 270 becomes 0 and -180 becomes 270.
  const int rotation = (((l.rotation() + 90) % 360) + 360) % 360;
  // About the centre: the turned extent swaps its sides.
  const double x = (now.minX + now.maxX) / 2 - now.height() / 2;
  // An extent of 100 to 200 by 100 to 150 has its centre at (150, 125); turned, its corner is
  // (125, 75) and it covers 125 to 175 by 75 to 175.
  const double y = (now.minY + now.maxY) / 2 - now.width() / 2;
  if (!Fits(pattern, piece, x, y, rotation)) return false;
  l.set_x(Thousandths(x));
  l.set_y(Thousandths(y));
  l.set_rotation(static_cast<int16_t>(rotation));
  // The nested part entries of the second half stand for the turned placements.
  const int n = static_cast<int>(layout_.nested.size() / 2);
  // With 10 nested entries n is 5: part 3 becomes 8 at 90 degrees and goes back to 3 at 180.
  if (n > 0 && l.part() >= 1) l.set_part(static_cast<int16_t>((l.part() - 1) % n + 1 + (rotation % 180 != 0 ? n : 0)));
  Changed(pattern);
  return true;
}

void LayoutEdit::Delete(size_t pattern, int piece) {
  const Picture& picture = PictureOf(pattern, pictures_[pattern].title);
  if (piece < 0 || static_cast<size_t>(piece) >= picture.pieces.size()) return;
  const size_t source = picture.pieces[static_cast<size_t>(piece)].source;
  // Copied before the erase, after which `source` names the following placement.
  deleted_.push_back({pattern, layout_.placements[source]});
  layout_.placements.erase(layout_.placements.begin() + static_cast<std::ptrdiff_t>(source));
  // Every picture refers to placements by index.
  for (size_t i = 0; i < fresh_.size(); ++i) fresh_[i] = false;
  Changed(pattern);
}

size_t LayoutEdit::deletedCount(size_t pattern) const {
  size_t n = 0;
  for (const Deleted& d : deleted_) n += d.pattern == pattern;
  return n;
}

// Tries only the latest deletion of this pattern. If its place is taken it stays in the list, and
// a later call can succeed.
bool LayoutEdit::PutBack(size_t pattern) {
  for (size_t i = deleted_.size(); i-- > 0;) {
    if (deleted_[i].pattern != pattern) continue;
    const patterns::LocationRecord& l = deleted_[i].placement;
    const int entry = l.part() - 1;
    if (entry < 0 || static_cast<size_t>(entry) >= layout_.nested.size()) return false;
    PictureOf(pattern, pictures_[pattern].title);
    const Symbol& symbol = parts_.SymbolOf(layout_.nested[static_cast<size_t>(entry)].path());
    // The largest size_t matches no placement index, so every piece on the pattern is tested.
    if (!FreeAt(pattern, BoundsAt(symbol, l.x() / 1000.0, l.y() / 1000.0, l.rotation()), static_cast<size_t>(-1)))
      return false;
    // `l` refers into deleted_, so it must be copied out before its entry is erased.
    layout_.placements.push_back(l);
    deleted_.erase(deleted_.begin() + static_cast<std::ptrdiff_t>(i));
    for (size_t k = 0; k < fresh_.size(); ++k) fresh_[k] = false;
    Changed(pattern);
    return true;
  }
  return false;
}

// Usage is the sum of the symbols' rectangular extents over the full sheet, in thousandths of a
// percent: 1 square metre of parts on a 2 square metre sheet gives 50000. Doubles are used because
// the products exceed 32 bits. A sheet without area keeps its old ratio.
void LayoutEdit::RecomputeUsage(size_t pattern) {
  patterns::PatternRecord& p = layout_.patterns[pattern];
  const double sheet = static_cast<double>(p.sizeX()) * p.sizeY();
  if (sheet <= 0) return;
  double parts = 0;
  for (const patterns::LocationRecord& l : layout_.placements) {
    const int entry = l.part() - 1;
    // Placements number patterns and nested entries from 1; those with an entry out of range are
    // left out of the sum.
    if (l.pattern() != static_cast<int>(pattern) + 1 || entry < 0 || static_cast<size_t>(entry) >= layout_.nested.size())
      continue;
    const Symbol& symbol = parts_.SymbolOf(layout_.nested[static_cast<size_t>(entry)].path());
    parts += symbol.width * 1000.0 * symbol.height * 1000.0;
  }
  p.set_ratio(static_cast<int32_t>(std::lround(parts / sheet * 100000.0)));
}

}  // namespace talmiro::drawing
