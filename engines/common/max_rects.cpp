/*
 * Packs one rectangular sheet by running a fixed set of greedy fillings and keeping the one with
 * the largest net area. Free space is a list of empty rectangles that may overlap: Find scores
 * them for a piece without changing anything, and Place cuts the taken area out of each one it
 * touches, then prunes. FillSheet drops types that cannot be placed, sorts the rest by rank and
 * hands them to GlobalBestFit and Sequential. Each of those runs owns a Trial with its own bin and
 * counts, so runs do not influence one another.
 */
#include "common/max_rects.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <numeric>

namespace talmiro::engines {

MaxRectsBin::MaxRectsBin(int32_t width, int32_t height) {
  // A side of zero or less leaves the list empty, so Find then reports nothing found for any
  // piece.
  if (width > 0 && height > 0) free_.push_back({0, 0, width, height});
}

MaxRectsBin::Fit MaxRectsBin::Find(int32_t w, int32_t h, FitRule rule) const {
  Fit best;
  for (const Rect& r : free_) {
    if (r.w < w || r.h < h) continue;
    const int64_t dw = r.w - w;
    const int64_t dh = r.h - h;
    int64_t s1 = 0;
    int64_t s2 = 0;
    // For a 30 x 20 piece in a free 100 x 25 rectangle, dw is 70 and dh is 5: the short side rule
    // scores (5, 70), the long side rule (70, 5) and the area rule (1900, 5).
    switch (rule) {
      case FitRule::kBestShortSideFit:
        s1 = std::min(dw, dh);
        s2 = std::max(dw, dh);
        break;
      case FitRule::kBestLongSideFit:
        s1 = std::max(dw, dh);
        s2 = std::min(dw, dh);
        break;
      case FitRule::kBestAreaFit:
        s1 = r.area() - static_cast<int64_t>(w) * h;
        s2 = std::min(dw, dh);
        break;
      case FitRule::kBottomLeft:
        s1 = static_cast<int64_t>(r.y) + h;
        s2 = r.x;
        break;
    }
    // The second score only breaks ties of the first. On a full tie the rectangle earlier in the
    // list stays, so the result depends on the order Place leaves behind.
    if (!best.found || s1 < best.score1 || (s1 == best.score1 && s2 < best.score2)) {
      best.found = true;
      best.rect = {r.x, r.y, w, h};
      best.score1 = s1;
      best.score2 = s2;
    }
  }
  return best;
}

// Each overlapping free rectangle is replaced by up to four pieces that overlap each other. Taking
// 30 x 20 from the corner of a 100 x 50 sheet leaves 70 x 50 at x 30 and 100 x 30 at y 20, which
// share a 70 x 30 corner. That sharing is why the whole list must be checked, not just the
// rectangle Find chose.
void MaxRectsBin::Place(const Rect& used) {
  const size_t before = free_.size();
  size_t kept = 0;
  std::vector<Rect> pieces;
  for (size_t i = 0; i < before; ++i) {
    const Rect r = free_[i];
    if (!r.Overlaps(used)) {
      // Survivors are moved down in place; kept never exceeds i, so no rectangle is overwritten
      // before it has been read.
      free_[kept++] = r;
      continue;
    }
    // The maximal rectangles of r that lie beside the used one on each of its four sides.
    if (used.x > r.x) pieces.push_back({r.x, r.y, used.x - r.x, r.h});
    if (used.x + used.w < r.x + r.w) pieces.push_back({used.x + used.w, r.y, r.x + r.w - used.x - used.w, r.h});
    if (used.y > r.y) pieces.push_back({r.x, r.y, r.w, used.y - r.y});
    if (used.y + used.h < r.y + r.h) pieces.push_back({r.x, used.y + used.h, r.w, r.y + r.h - used.y - used.h});
  }
  free_.resize(kept);
  free_.insert(free_.end(), pieces.begin(), pieces.end());
  Prune(kept);
}

// The rectangles kept from before are maximal among themselves, and none of them can lie inside
// a new one (a new one lies inside an old one that overlapped the used rectangle), so only the
// new ones need checking: against each other and against the old ones.
void MaxRectsBin::Prune(size_t firstNew) {
  // Dropped rectangles can be skipped as containers, because whatever contains them also contains
  // what lies inside them. Of two equal new ones at 4 and 5, number 4 survives (5 is not before
  // it) and 5 goes, so one copy always remains.
  std::vector<bool> drop(free_.size(), false);
  for (size_t i = firstNew; i < free_.size(); ++i) {
    for (size_t j = 0; j < free_.size() && !drop[i]; ++j) {
      if (i == j || drop[j]) continue;
      if (free_[j].Contains(free_[i])) {
        // Of two equal new rectangles the later one goes.
        if (j < firstNew || !(free_[i] == free_[j]) || j < i) drop[i] = true;
      }
    }
  }
  size_t kept = 0;
  for (size_t i = 0; i < free_.size(); ++i)
    if (!drop[i]) free_[kept++] = free_[i];
  free_.resize(kept);
}

namespace {

constexpr FitRule kRules[] = {FitRule::kBestShortSideFit, FitRule::kBestLongSideFit,
                              FitRule::kBestAreaFit, FitRule::kBottomLeft};

struct Candidate {
  MaxRectsBin::Fit fit;
  bool turned = false;
};

// The turned position must score strictly better, so a tie leaves the piece unturned. Squares are
// not tried twice.
Candidate BestOrientation(const MaxRectsBin& bin, const PieceType& t, FitRule rule) {
  Candidate c{bin.Find(t.w, t.h, rule), false};
  if (t.canTurn && t.w != t.h) {
    MaxRectsBin::Fit turned = bin.Find(t.h, t.w, rule);
    if (turned.found && (!c.fit.found || turned.score1 < c.fit.score1 ||
                         (turned.score1 == c.fit.score1 && turned.score2 < c.fit.score2))) {
      c = {turned, true};
    }
  }
  return c;
}

// The state of one filling attempt. The start placements only take space from the bin; they do not
// enter layout, so the result lists just the newly placed pieces and their area.
struct Trial {
  MaxRectsBin bin;
  std::vector<int> left;
  SheetLayout layout;

  Trial(int32_t width, int32_t height, std::span<const PieceType> types, std::span<const Placement> start)
      : bin(width, height) {
    for (const PieceType& t : types) left.push_back(std::max(t.available, 0));
    for (const Placement& p : start) bin.Place(p.rect);
  }
  void Take(int type, const Candidate& c, std::span<const PieceType> types) {
    bin.Place(c.fit.rect);
    --left[static_cast<size_t>(type)];
    layout.placements.push_back({type, c.fit.rect, c.turned});
    layout.netArea += types[static_cast<size_t>(type)].netArea;
  }
};

// Each step places, among the pieces of the lowest rank that still fits somewhere, the one
// whose best position scores lowest.
SheetLayout GlobalBestFit(int32_t width, int32_t height, std::span<const PieceType> types,
                          std::span<const Placement> start, std::span<const int> byRank, FitRule rule) {
  // byRank must hold equal ranks side by side, since a group ends at the first different rank.
  // After a piece is taken, group stays put and the same rank is scored again against the changed
  // free space.
  Trial trial(width, height, types, start);
  size_t group = 0;
  while (group < byRank.size()) {
    const int rank = types[static_cast<size_t>(byRank[group])].rank;
    int bestType = -1;
    Candidate best;
    size_t end = group;
    for (; end < byRank.size() && types[static_cast<size_t>(byRank[end])].rank == rank; ++end) {
      const int type = byRank[end];
      if (trial.left[static_cast<size_t>(type)] <= 0) continue;
      const Candidate c = BestOrientation(trial.bin, types[static_cast<size_t>(type)], rule);
      if (!c.fit.found) continue;
      if (bestType < 0 || c.fit.score1 < best.fit.score1 ||
          (c.fit.score1 == best.fit.score1 && c.fit.score2 < best.fit.score2)) {
        bestType = type;
        best = c;
      }
    }
    if (bestType < 0) {
      // Nothing of this rank fits any more: free space only shrinks, so go on with the next.
      group = end;
      continue;
    }
    trial.Take(bestType, best, types);
  }
  // The layout is a member of a local, which a plain return would copy, hence the explicit move.
  return std::move(trial.layout);
}

// The pieces in a fixed order, each kind placed as often as it fits before the next.
SheetLayout Sequential(int32_t width, int32_t height, std::span<const PieceType> types,
                       std::span<const Placement> start, std::span<const int> order, FitRule rule) {
  Trial trial(width, height, types, start);
  for (const int type : order) {
    while (trial.left[static_cast<size_t>(type)] > 0) {
      const Candidate c = BestOrientation(trial.bin, types[static_cast<size_t>(type)], rule);
      // Free space only shrinks, so a kind that fails once cannot fit later in this run and the
      // loop can leave it for good.
      if (!c.fit.found) break;
      trial.Take(type, c, types);
    }
  }
  return std::move(trial.layout);
}

}  // namespace

SheetLayout FillSheet(int32_t width, int32_t height, std::span<const PieceType> types,
                      std::span<const Placement> start) {
  // Indices into the caller's types are kept rather than copies, so Placement::type refers to the
  // caller's span whatever the sort order.
  std::vector<int> offered;
  for (size_t i = 0; i < types.size(); ++i) {
    const PieceType& t = types[i];
    const bool fits = (t.w <= width && t.h <= height) || (t.canTurn && t.h <= width && t.w <= height);
    if (t.available > 0 && t.w > 0 && t.h > 0 && fits) offered.push_back(static_cast<int>(i));
  }
  SheetLayout best;
  if (offered.empty()) return best;

  // Equal area goes to the layout with fewer pieces, and after that to the earlier one. A layout
  // with no net area never replaces the empty start.
  auto keep = [&](SheetLayout layout) {
    if (layout.netArea > best.netArea ||
        (layout.netArea == best.netArea && layout.placements.size() < best.placements.size())) {
      best = std::move(layout);
    }
  };
  // Lower ranks come first, then larger keys. The stable sort leaves equal types in the caller's
  // order, which keeps results repeatable.
  auto ordered = [&](const std::function<int64_t(const PieceType&)>& key) {
    std::vector<int> order = offered;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      const PieceType& ta = types[static_cast<size_t>(a)];
      const PieceType& tb = types[static_cast<size_t>(b)];
      if (ta.rank != tb.rank) return ta.rank < tb.rank;
      return key(ta) > key(tb);
    });
    return order;
  };

  const std::vector<int> byRank = ordered([](const PieceType& t) { return t.netArea; });
  // Within a rank, GlobalBestFit uses this order only to settle equal scores.
  for (const FitRule rule : kRules) keep(GlobalBestFit(width, height, types, start, byRank, rule));

  // The keys disagree on long thin pieces. Without a gap, 40 x 30 goes before 80 x 10 by area
  // (1200 against 800) and by shorter side (30 against 10), but after it by longer side (40
  // against 80) and by sum of sides (70 against 90).
  const std::function<int64_t(const PieceType&)> keys[] = {
      [](const PieceType& t) { return t.netArea; },
      [](const PieceType& t) { return static_cast<int64_t>(std::max(t.w, t.h)); },
      [](const PieceType& t) { return static_cast<int64_t>(t.w) + t.h; },
      [](const PieceType& t) { return static_cast<int64_t>(std::min(t.w, t.h)); },
  };
  for (const auto& key : keys) {
    const std::vector<int> order = ordered(key);
    keep(Sequential(width, height, types, start, order, FitRule::kBestShortSideFit));
    keep(Sequential(width, height, types, start, order, FitRule::kBottomLeft));
  }
  return best;
}

}  // namespace talmiro::engines
