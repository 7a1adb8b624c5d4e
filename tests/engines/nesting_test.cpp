/*
 * Checks the nesting from the inside out: the free rectangles of one sheet, the filling of a
 * single sheet, the spread of a whole order over sheets, and the splitting of common line parts
 * into groups. The order tests use fixed sizes for which the right sheet count can be worked out
 * by hand, and one uses a large pseudo-random order. For that one and for the filler test, a
 * geometric check recomputes margins and gaps from the placed rectangles instead of relying on the
 * counts that the nesting reports. Lengths in the order tests are in thousandths of a millimetre.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "common/max_rects.h"
#include "common/nesting.h"
#include "common/nesting_run.h"

namespace talmiro::engines {
namespace {

// A rectangle by its corner nearest the sheet's origin and its size.
struct Box {
  int32_t x, y, w, h;
};

// The placed parts of one pattern as rectangles on its sheet.
std::vector<Box> Boxes(const NestPattern& pattern, const std::vector<NestPart>& parts) {
  std::vector<Box> boxes;
  for (const PlacedPart& p : pattern.parts) {
    const NestPart& part = parts[static_cast<size_t>(p.part)];
    // The size depends on the placement as well as on the part, because a turned part swaps its
    // width and height.
    boxes.push_back({p.x, p.y, PlacedWidth(part, p), PlacedHeight(part, p)});
  }
  return boxes;
}

// Every part inside the margins, and any two parts at least the gap apart.
void ExpectSound(const NestOutcome& outcome, const std::vector<NestPart>& parts,
                 const std::vector<NestSheet>& sheets, const NestSettings& s) {
  for (const NestPattern& pattern : outcome.patterns) {
    const NestSheet& sheet = sheets[static_cast<size_t>(pattern.sheet)];
    const std::vector<Box> boxes = Boxes(pattern, parts);
    // Compares each pair once by starting the inner loop after i. The work grows with the square
    // of the number of parts on a sheet.
    for (size_t i = 0; i < boxes.size(); ++i) {
      const Box& a = boxes[i];
      EXPECT_GE(a.x, s.margin);
      EXPECT_GE(a.y, s.margin);
      EXPECT_LE(a.x + a.w, sheet.w - s.margin);
      EXPECT_LE(a.y + a.h, sheet.h - s.margin);
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        const Box& b = boxes[j];
        // Two parts are apart when the gap fits between them along at least one axis. With a gap
        // of 5'000, a part that ends at X 1'010'000 allows its neighbour from X 1'015'000 on,
        // whatever their Y positions.
        const bool apart = a.x + a.w + s.gap <= b.x || b.x + b.w + s.gap <= a.x ||
                           a.y + a.h + s.gap <= b.y || b.y + b.h + s.gap <= a.y;
        EXPECT_TRUE(apart) << "parts " << i << " and " << j;
      }
    }
  }
}

// By default a part may be turned, is a regular part and has the foremost rank. Rotation 0 forbids
// turning.
NestPart Part(int32_t w, int32_t h, int quantity, int rotation = 1, bool filler = false, int rank = 0) {
  NestPart p;
  p.w = w;
  p.h = h;
  p.quantity = quantity;
  p.rotation = rotation;
  p.filler = filler;
  p.rank = rank;
  return p;
}

TEST(MaxRectsBin, FreeSpaceShrinksToTheMaximalRectanglesAroundAPlacement) {
  MaxRectsBin bin(100, 50);
  bin.Place({0, 0, 40, 50});
  ASSERT_EQ(bin.freeRects().size(), 1u);
  // The full-height placement takes X 0 to 40, so a single strip 60 wide remains; the next one
  // takes the lower 20 of that strip and leaves 30 above it.
  EXPECT_EQ(bin.freeRects()[0], (Rect{40, 0, 60, 50}));
  bin.Place({40, 0, 60, 20});
  ASSERT_EQ(bin.freeRects().size(), 1u);
  EXPECT_EQ(bin.freeRects()[0], (Rect{40, 20, 60, 30}));
  // One unit wider than the free rectangle must fail, while an exact fit of 60 x 30 must succeed.
  EXPECT_FALSE(bin.Find(61, 10, FitRule::kBestShortSideFit).found);
  EXPECT_TRUE(bin.Find(60, 30, FitRule::kBottomLeft).found);
}

TEST(FillSheet, PlacesLowerRanksFirstAndTurnsOnlyWhatMay) {
  // A 100 x 10 strip fits only lying; the unturnable one cannot be placed standing.
  const PieceType types[] = {
      {10, 100, true, 1, 1, 1000},   // may turn
      {10, 100, false, 0, 1, 1000},  // may not
      {50, 10, false, 0, 2, 500},
  };
  const SheetLayout layout = FillSheet(100, 20, types);
  int turned = 0;
  for (const Placement& p : layout.placements) {
    EXPECT_NE(p.type, 1);
    if (p.type == 0) {
      EXPECT_TRUE(p.turned);
      ++turned;
    }
  }
  EXPECT_EQ(turned, 1);
  // The two rank-0 pieces fill one row, the turned strip the other.
  EXPECT_EQ(layout.netArea, 2000);
}

TEST(Nest, EveryPieceIsPlacedSoundlyAndCountedOnce) {
  // The fixed seed gives the same order on every run, so a failure can be repeated.
  std::mt19937 random(7);
  std::uniform_int_distribution<int32_t> side(50'000, 600'000);
  std::vector<NestPart> parts;
  // Sides from 50 to 600 mm, quantities from 1 to 4, and every third part not to be turned.
  for (int i = 0; i < 30; ++i) parts.push_back(Part(side(random), side(random), 1 + i % 4, i % 3 == 0 ? 0 : 1));
  // The last value is the number of sheets in stock, where 0 sets no limit.
  const std::vector<NestSheet> sheets = {{2'500'000, 1'250'000, 0}};
  const NestSettings settings;
  const NestOutcome outcome = Nest(parts, sheets, settings);
  ExpectSound(outcome, parts, sheets, settings);

  // Counts the pieces from the patterns themselves, each placement times the sheets of its
  // pattern, to check the totals in placed independently.
  std::vector<int> counted(parts.size(), 0);
  for (const NestPattern& pattern : outcome.patterns)
    for (const PlacedPart& p : pattern.parts) counted[static_cast<size_t>(p.part)] += pattern.sheets;
  for (size_t i = 0; i < parts.size(); ++i) {
    EXPECT_EQ(outcome.placed[i], parts[i].quantity) << i;
    EXPECT_EQ(counted[i], parts[i].quantity) << i;
  }
  for (const NestPattern& pattern : outcome.patterns)
    for (const PlacedPart& p : pattern.parts)
      if (parts[static_cast<size_t>(p.part)].rotation == 0) {
        EXPECT_EQ(p.rotation, 0);
      }
}

TEST(Nest, IdenticalSheetsBecomeOnePatternWithItsSheetCount) {
  // Four 1000 x 500 parts fill a 2020 x 1030 sheet exactly; 12 of them need three such sheets.
  const std::vector<NestPart> parts = {Part(1'000'000, 500'000, 12, 0)};
  // Two parts side by side need 2 x 1'000'000 plus the gap of 5'000 and two margins of 10'000,
  // which is 2'025'000; the height follows in the same way as 1'025'000. One unit less would no
  // longer hold four parts.
  const std::vector<NestSheet> sheets = {{2'025'000, 1'025'000, 0}};
  const NestOutcome outcome = Nest(parts, sheets, {5'000, 10'000});
  ASSERT_EQ(outcome.patterns.size(), 1u);
  EXPECT_EQ(outcome.patterns[0].sheets, 3);
  EXPECT_EQ(outcome.patterns[0].parts.size(), 4u);
}

TEST(Nest, StockAndSheetSizeLimitWhatIsNested) {
  const std::vector<NestPart> parts = {Part(1'000'000, 500'000, 12, 0), Part(3'000'000, 100'000, 2, 1)};
  const std::vector<NestSheet> sheets = {{2'025'000, 1'025'000, 2}};
  const NestOutcome outcome = Nest(parts, sheets, {5'000, 10'000});
  int used = 0;
  for (const NestPattern& p : outcome.patterns) used += p.sheets;
  EXPECT_EQ(used, 2);
  // Two sheets of four parts each; the other four of the twelve stay unplaced, which is a normal
  // result and not an error.
  EXPECT_EQ(outcome.placed[0], 8);
  EXPECT_EQ(outcome.placed[1], 0);  // longer than the sheet either way
}

TEST(Nest, FillersTakeOnlyTheSpaceTheRegularPartsLeft) {
  // One regular part per sheet; fillers fill the rest but never open a sheet of their own.
  const std::vector<NestPart> parts = {Part(900'000, 900'000, 2, 0), Part(100'000, 100'000, 1000, 1, true, 0)};
  // A 1000 mm sheet with a regular part keeps 1000 - 20 - 900 - 5 = 75 mm beside it, too narrow
  // for a 100 mm filler. The fillers left over must not cause a third sheet.
  const std::vector<NestSheet> sheets = {{1'000'000, 1'000'000, 0}, {2'000'000, 2'000'000, 0}};
  const NestSettings settings{5'000, 10'000};
  const NestOutcome outcome = Nest(parts, sheets, settings);
  ExpectSound(outcome, parts, sheets, settings);
  int used = 0;
  for (const NestPattern& p : outcome.patterns) used += p.sheets;
  EXPECT_EQ(outcome.placed[0], 2);
  EXPECT_EQ(used, 2);
  EXPECT_LT(outcome.placed[1], 1000);
}

TEST(Nest, FillersThatDoNotDivideGetASheetOfTheirOwnPattern) {
  // Three sheets of one regular part each, and 5 fillers: 1 + 1 + 3 rather than 1 + 1 + 1.
  const std::vector<NestPart> parts = {Part(500'000, 500'000, 3, 0), Part(100'000, 100'000, 5, 0, true, 0)};
  // The usable width is 980 mm, so two regular parts (500 + 5 + 500) do not fit side by side and
  // each needs its own sheet. A strip 475 mm wide stays free for fillers.
  const std::vector<NestSheet> sheets = {{1'000'000, 600'000, 0}};
  const NestOutcome outcome = Nest(parts, sheets, {5'000, 10'000});
  EXPECT_EQ(outcome.placed[0], 3);
  EXPECT_EQ(outcome.placed[1], 5);
  int used = 0;
  for (const NestPattern& p : outcome.patterns) used += p.sheets;
  EXPECT_EQ(used, 3);
}

TEST(Nest, HigherPriorityGroupsAreNestedFirst) {
  // Room for one large part per sheet and one sheet in stock: the rank-0 part gets it.
  const std::vector<NestPart> parts = {Part(800'000, 800'000, 1, 0, false, 1), Part(800'000, 800'000, 1, 0, false, 0)};
  const std::vector<NestSheet> sheets = {{1'000'000, 1'000'000, 1}};
  const NestOutcome outcome = Nest(parts, sheets, {5'000, 10'000});
  EXPECT_EQ(outcome.placed[0], 0);
  EXPECT_EQ(outcome.placed[1], 1);
}

TEST(Nest, LowerBoundIsTheAreaRoundedUp) {
  const std::vector<NestPart> parts = {Part(1'000, 1'000, 3), Part(2'000, 1'000, 1)};
  // The parts cover 3 x 1'000'000 + 2'000'000 = 5'000'000. On a sheet of 4'000'000 that is 1.25,
  // rounded up to 2; the sheet below matches the area exactly and must give 1. Gaps and margins do
  // not enter the bound.
  EXPECT_EQ(SheetLowerBound(parts, {2'000, 2'000, 0}), 2);
  EXPECT_EQ(SheetLowerBound(parts, {5'000, 1'000, 0}), 1);
}

TEST(CommonLinePieces, ACommonLinePartIsPlacedInGroupsAndWhatDoesNotFillOne) {
  struct Case {
    int commonLine;
    int quantity;
    std::vector<std::vector<int>> pieces;  // xCount, yCount, commonLine, quantity
  };
  // For commonLine 1 and quantity 7, groups of 2 x 1 give three groups and one single part; for 3
  // and 9, groups of 2 x 2 give two groups and one single part. The remainder carries commonLine
  // 0, and no entry appears for it when the groups come out even, as with 4 and 6.
  const Case cases[] = {
      {0, 7, {{1, 1, 0, 7}}},
      {1, 7, {{2, 1, 1, 3}, {1, 1, 0, 1}}},
      {4, 6, {{2, 1, 4, 3}}},
      {2, 5, {{1, 2, 2, 2}, {1, 1, 0, 1}}},
      {3, 9, {{2, 2, 3, 2}, {1, 1, 0, 1}}},
      {8, 3, {{1, 1, 0, 3}}},
      {9, 4, {{1, 1, 0, 4}}},
  };
  for (const Case& c : cases) {
    RunPart part;
    part.commonLine = c.commonLine;
    std::vector<std::vector<int>> got;
    for (const NestPiece& p : PiecesOf(part, 3, c.quantity)) {
      EXPECT_EQ(p.part, 3u);
      got.push_back({p.xCount, p.yCount, p.commonLine, p.quantity});
    }
    EXPECT_EQ(got, c.pieces) << c.commonLine << " x " << c.quantity;
  }
}

}  // namespace
}  // namespace talmiro::engines
