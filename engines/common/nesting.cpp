/*
 * Spreads parts over sheets in rounds, until the regular parts are used up or none of the rest
 * fits a sheet in stock. Each round fills every sheet size still available through FillSheet,
 * takes the one whose area is covered best, and repeats that layout as often as quantities and
 * stock allow. Fillers go only into the space the regular parts leave, so they never open a sheet
 * of their own. The remaining quantities and stock carry over from round to round, and equal
 * patterns are merged in the outcome.
 */
#include "common/nesting.h"

#include <algorithm>
#include <limits>

#include "common/max_rects.h"

namespace talmiro::engines {
namespace {

// The bin a sheet offers to footprints of part + gap: the sheet less the margins, plus one
// gap, so that the gap of the last part on a side may reach into the margin.
int32_t BinSide(int32_t side, const NestSettings& s) { return side - 2 * s.margin + s.gap; }

// Entry i describes part i, also for parts with nothing left, so the type index of a placement can
// be used directly as the part index.
std::vector<PieceType> Types(std::span<const NestPart> parts, const NestSettings& s) {
  std::vector<PieceType> types;
  for (const NestPart& p : parts) {
    PieceType t;
    t.w = p.w + s.gap;
    t.h = p.h + s.gap;
    t.canTurn = p.rotation == 1;
    t.rank = p.rank + (p.filler ? 1'000'000 : 0);
    // The gap is left out, so usage and the choice between layouts measure part area and not
    // spacing.
    t.netArea = static_cast<int64_t>(p.w) * p.h;
    types.push_back(t);
  }
  return types;
}

std::vector<int> Counts(const SheetLayout& layout, size_t partCount) {
  std::vector<int> counts(partCount, 0);
  for (const Placement& p : layout.placements) ++counts[static_cast<size_t>(p.type)];
  return counts;
}

// The filler pieces placed into a layout's free space, each filler at most `allowance` times.
SheetLayout WithFillers(const SheetLayout& regular, int32_t binW, int32_t binH,
                        std::vector<PieceType> types, std::span<const NestPart> parts,
                        const std::vector<int>& allowance) {
  // Regular types are switched off here; their pieces enter only as start placements, which block
  // space without being placed or counted again. The two areas can therefore be added.
  for (size_t i = 0; i < types.size(); ++i) types[i].available = parts[i].filler ? allowance[i] : 0;
  SheetLayout fillers = FillSheet(binW, binH, types, regular.placements);
  SheetLayout all = regular;
  all.placements.insert(all.placements.end(), fillers.placements.begin(), fillers.placements.end());
  all.netArea += fillers.netArea;
  return all;
}

NestPattern ToPattern(const SheetLayout& layout, int sheet, int count, const NestSettings& s) {
  NestPattern pattern;
  pattern.sheet = sheet;
  pattern.sheets = count;
  pattern.netArea = layout.netArea;
  for (const Placement& p : layout.placements) {
    // Bin coordinates start at the inner corner of the margin, so the margin is added back. The
    // gap lies on the right and top of each footprint, which makes the footprint's corner the
    // part's corner.
    pattern.parts.push_back({p.type, p.rect.x + s.margin, p.rect.y + s.margin, p.turned ? 90 : 0});
  }
  // A stable order (bottom to top, left to right) makes identical layouts compare equal.
  std::sort(pattern.parts.begin(), pattern.parts.end(), [](const PlacedPart& a, const PlacedPart& b) {
    return a.y != b.y ? a.y < b.y : a.x != b.x ? a.x < b.x : a.part < b.part;
  });
  return pattern;
}

// A later round can arrive at a layout already recorded; it then raises the sheet count of that
// pattern instead of adding another.
void AddPattern(NestOutcome& outcome, NestPattern pattern) {
  for (NestPattern& p : outcome.patterns) {
    if (p.sheet == pattern.sheet && p.parts == pattern.parts) {
      p.sheets += pattern.sheets;
      return;
    }
  }
  outcome.patterns.push_back(std::move(pattern));
}

}  // namespace

int32_t PlacedWidth(const NestPart& part, const PlacedPart& placed) {
  return placed.rotation == 90 || placed.rotation == 270 ? part.h : part.w;
}
int32_t PlacedHeight(const NestPart& part, const PlacedPart& placed) {
  return placed.rotation == 90 || placed.rotation == 270 ? part.w : part.h;
}

NestOutcome Nest(std::span<const NestPart> parts, std::span<const NestSheet> sheets,
                 const NestSettings& settings) {
  NestOutcome outcome;
  outcome.placed.assign(parts.size(), 0);
  std::vector<int> remaining;
  for (const NestPart& p : parts) remaining.push_back(std::max(p.quantity, 0));
  std::vector<int> stockLeft;
  // A stock of zero or less means unlimited and is held as the largest int, a marker that is never
  // counted down. A limited stock that reaches 0 takes the sheet out of later rounds.
  for (const NestSheet& s : sheets) stockLeft.push_back(s.stock > 0 ? s.stock : std::numeric_limits<int>::max());
  const std::vector<PieceType> baseTypes = Types(parts, settings);

  // Each round places at least one regular part, because an empty layout is never chosen and
  // repeat is at least 1. That is what ends the loop.
  for (;;) {
    std::vector<PieceType> types = baseTypes;
    bool regularLeft = false;
    for (size_t i = 0; i < types.size(); ++i) {
      types[i].available = parts[i].filler ? 0 : remaining[i];
      regularLeft = regularLeft || types[i].available > 0;
    }
    if (!regularLeft) break;

    // The sheet whose best layout uses it best.
    int bestSheet = -1;
    SheetLayout best;
    double bestUsage = -1;
    for (size_t s = 0; s < sheets.size(); ++s) {
      if (stockLeft[s] <= 0) continue;
      // For a side of 1000, a margin of 10 and a gap of 5 the bin is 985. Two parts of 487 take 2
      // x 492 = 984 and fit, needing 979 of the 980 between the margins.
      const int32_t binW = BinSide(sheets[s].w, settings);
      const int32_t binH = BinSide(sheets[s].h, settings);
      if (binW <= 0 || binH <= 0) continue;
      SheetLayout layout = FillSheet(binW, binH, types);
      if (layout.placements.empty()) continue;
      // Dividing by the full sheet area lets sheets of different sizes compete on equal terms. On
      // a tie the sheet listed first is kept.
      const double usage = static_cast<double>(layout.netArea) /
                           (static_cast<double>(sheets[s].w) * static_cast<double>(sheets[s].h));
      if (usage > bestUsage) {
        bestUsage = usage;
        bestSheet = static_cast<int>(s);
        best = std::move(layout);
      }
    }
    if (bestSheet < 0) break;  // nothing left fits on any sheet in stock

    // The layout is cut as often as the parts on it and the stock allow.
    const std::vector<int> counts = Counts(best, parts.size());
    // With 10 and 7 parts left and 3 and 2 of them on the layout, 10 / 3 and 7 / 2 both give 3
    // sheets, leaving one of each for a later round. The quotient cannot be 0, as FillSheet was
    // offered no more than what remained.
    int repeat = stockLeft[static_cast<size_t>(bestSheet)];
    for (size_t i = 0; i < parts.size(); ++i)
      if (counts[i] > 0) repeat = std::min(repeat, remaining[i] / counts[i]);

    const int32_t binW = BinSide(sheets[static_cast<size_t>(bestSheet)].w, settings);
    const int32_t binH = BinSide(sheets[static_cast<size_t>(bestSheet)].h, settings);
    std::vector<std::pair<SheetLayout, int>> cuts;
    bool fillersLeft = false;
    std::vector<int> allowance(parts.size(), 0);
    for (size_t i = 0; i < parts.size(); ++i) {
      if (!parts[i].filler) continue;
      // Rounding down ensures that repeated sheets never use more fillers than remain: 7 fillers
      // over 3 sheets allow 2 on each.
      allowance[i] = remaining[i] / repeat;
      fillersLeft = fillersLeft || remaining[i] > 0;
    }
    if (!fillersLeft) {
      cuts.emplace_back(best, repeat);
    } else {
      SheetLayout filled = WithFillers(best, binW, binH, baseTypes, parts, allowance);
      // Fillers that do not divide among the sheets may still fit on one sheet more.
      const std::vector<int> perSheet = Counts(filled, parts.size());
      std::vector<int> lastAllowance(parts.size(), 0);
      bool more = false;
      for (size_t i = 0; i < parts.size(); ++i) {
        if (!parts[i].filler) continue;
        // The last sheet may take whatever the sheets before it leave: with 7 fillers, 3 sheets
        // and 2 placed on each, 7 - 2 x 2 = 3. A single sheet needs no such step, since its
        // allowance was already the full remainder.
        lastAllowance[i] = remaining[i] - (repeat - 1) * perSheet[i];
        more = more || lastAllowance[i] > perSheet[i];
      }
      SheetLayout last;
      if (repeat > 1 && more) last = WithFillers(best, binW, binH, baseTypes, parts, lastAllowance);
      // The split into two patterns is made only if the last sheet really gains area; otherwise
      // all sheets share one pattern.
      if (!last.placements.empty() && last.netArea > filled.netArea) {
        cuts.emplace_back(filled, repeat - 1);
        cuts.emplace_back(last, 1);
      } else {
        cuts.emplace_back(filled, repeat);
      }
    }

    // Both cuts contain the regular parts as well as the fillers, so this one pass settles
    // quantities, stock and outcome for the whole round.
    for (const auto& [layout, count] : cuts) {
      const std::vector<int> c = Counts(layout, parts.size());
      for (size_t i = 0; i < parts.size(); ++i) {
        remaining[i] -= c[i] * count;
        outcome.placed[i] += c[i] * count;
      }
      if (stockLeft[static_cast<size_t>(bestSheet)] != std::numeric_limits<int>::max())
        stockLeft[static_cast<size_t>(bestSheet)] -= count;
      AddPattern(outcome, ToPattern(layout, bestSheet, count, settings));
    }
  }
  return outcome;
}

// Rounds total part area, fillers included, up to whole sheets: an area of 2100 on sheets of 1000
// gives 3. Gaps, margins and shapes are ignored, so holding all the parts can take more sheets but
// not fewer. A sheet without area gives 0.
int SheetLowerBound(std::span<const NestPart> parts, const NestSheet& sheet) {
  int64_t area = 0;
  for (const NestPart& p : parts) area += static_cast<int64_t>(p.w) * p.h * std::max(p.quantity, 0);
  const int64_t sheetArea = static_cast<int64_t>(sheet.w) * sheet.h;
  if (sheetArea <= 0) return 0;
  return static_cast<int>((area + sheetArea - 1) / sheetArea);
}

}  // namespace talmiro::engines
