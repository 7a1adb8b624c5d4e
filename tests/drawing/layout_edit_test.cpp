#include <gtest/gtest.h>

#include <vector>

#include "config/folder_paths.h"
#include "config/system_folders.h"
#include "drawing/layout_edit.h"
#include "platform/counted_file.h"
#include "suite/composer_link_lib.h"
#include "drawing/placed.h"
#include "support/test_installation.h"

namespace talmiro::drawing {
namespace {

// A sheet of 500 x 300 with a 10 mm margin and two parts of 100 x 50 side by side.
class LayoutEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config::NsLoadFolders();
    testing::WritePartProgram("C:\\ZELTA\\INP\\A1", "A1", "SPCC", 1200, "QZ2510");
    patterns::PatternRecord p;
    p.set_patternName("~TEMP01");
    p.set_sizeX(500000);
    p.set_sizeY(300000);
    p.set_trim(10000);
    p.set_sheets(1);
    layout.patterns = {p};
    patterns::NestedPartRecord a;
    a.set_path("C:\\ZELTA\\INP\\A1");
    a.set_partsNo("A1");
    layout.nested = {a, a};
    layout.placements = {Placed(1, 1, 10000, 10000), Placed(1, 1, 110000, 10000)};
  }

  Box BoundsOf(LayoutEdit& edit, int piece) {
    const Picture& picture = edit.PictureOf(0, "P");
    return PieceBounds(picture, picture.pieces[static_cast<size_t>(piece)]);
  }

  testing::TestInstallation installation;
  RunLayout layout;
  PartLibrary parts{"GCD", "GMT", false};
};

TEST_F(LayoutEditTest, ADropIsTakenOnlyOnFreeSheetWithinTheMargin) {
  LayoutEdit edit(layout, parts);
  EXPECT_EQ(edit.PieceAt(0, {50, 30}), 0);
  EXPECT_EQ(edit.PieceAt(0, {150, 30}), 1);
  EXPECT_EQ(edit.PieceAt(0, {300, 200}), -1);
  struct Case {
    double x, y;
    bool taken;
  };
  const Case cases[] = {
      {60, 10, false},     // over the other part
      {110, 10, true},     // touching it is fine
      {109.9, 10, false},  // but not a tenth into it
      {390, 240, true},    // the margin's far corner exactly
      {390.01, 240, false},
      {9.99, 100, false},  // into the margin
      {10, 100, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(edit.Fits(0, 1, c.x, c.y, 0), c.taken) << c.x << " " << c.y;
  }
  EXPECT_FALSE(edit.Move(0, 1, 60, 10));
  EXPECT_DOUBLE_EQ(BoundsOf(edit, 1).minX, 110);
  EXPECT_FALSE(edit.modified());
  EXPECT_TRUE(edit.Move(0, 1, 390, 240));
  EXPECT_TRUE(edit.modified());
  EXPECT_EQ(edit.layout().placements[1].x(), 390000);
  EXPECT_DOUBLE_EQ(BoundsOf(edit, 1).maxY, 290);
}

TEST_F(LayoutEditTest, TurnDeletePutBackAndUsage) {
  LayoutEdit edit(layout, parts);
  // Two parts of 100 x 50 on 500 x 300: 6.667%.
  EXPECT_EQ(edit.layout().patterns[0].ratio(), 0);
  ASSERT_TRUE(edit.Move(0, 1, 200, 100));
  EXPECT_EQ(edit.layout().patterns[0].ratio(), 6667);
  // A quarter turn about its centre (250, 125), onto the turned entry of the nested parts.
  ASSERT_TRUE(edit.Turn(0, 1));
  const Box turned = BoundsOf(edit, 1);
  EXPECT_DOUBLE_EQ(turned.minX, 225);
  EXPECT_DOUBLE_EQ(turned.maxX, 275);
  EXPECT_DOUBLE_EQ(turned.minY, 75);
  EXPECT_DOUBLE_EQ(turned.maxY, 175);
  EXPECT_EQ(edit.layout().placements[1].rotation(), 90);
  EXPECT_EQ(edit.layout().placements[1].part(), 2);
  // No room to turn at the margin's edge.
  EXPECT_FALSE(edit.Turn(0, 0));

  edit.Delete(0, 0);
  EXPECT_EQ(edit.PictureOf(0, "P").pieces.size(), 1u);
  EXPECT_EQ(edit.deletedCount(0), 1u);
  EXPECT_EQ(edit.layout().patterns[0].ratio(), 3333);
  // Its place taken meanwhile, it cannot come back; free again, it does.
  ASSERT_TRUE(edit.Move(0, 0, 40, 20));
  EXPECT_FALSE(edit.PutBack(0));
  ASSERT_TRUE(edit.Move(0, 0, 300, 100));
  EXPECT_TRUE(edit.PutBack(0));
  EXPECT_EQ(edit.PictureOf(0, "P").pieces.size(), 2u);
  EXPECT_FALSE(edit.PutBack(0));
}

// What the layout editor saves comes back into the run's files, its counts with it.
TEST_F(LayoutEditTest, TheImportTakesPlacementsPatternsAndCounts) {
  suite::LayoutExchange exchange;
  exchange.patternCount = 1;
  exchange.patterns.assign(layout.patterns[0].data(), layout.patterns[0].data() + 128);
  exchange.placementCount = 3;
  for (const auto& l : {Placed(1, 1, 10000, 10000), Placed(1, 1, 110000, 10000), Placed(1, 2, 10000, 100000, 90)})
    exchange.placements.insert(exchange.placements.end(), l.data(), l.data() + 64);
  ASSERT_TRUE(suite::WriteLayoutExchange(suite::LayoutExchangePath(), exchange));
  ASSERT_EQ(suite::ComposerLink().LeImportDataFromLE(0), 1);
  std::vector<patterns::QuantityRecord> quantities;
  ASSERT_TRUE(platform::ReadCountedFile(config::NsDataPath("NSTQNTY.DAT"), quantities));
  ASSERT_EQ(quantities.size(), 2u);
  EXPECT_EQ(quantities[0].part(), 1);
  EXPECT_EQ(quantities[0].perSheet(), 2);
  EXPECT_EQ(quantities[1].part(), 2);
  EXPECT_EQ(quantities[1].perSheet(), 1);
  std::vector<patterns::LocationRecord> placements;
  ASSERT_TRUE(platform::ReadCountedFile(config::NsDataPath("NSTLOC.DAT"), placements));
  EXPECT_EQ(placements.size(), 3u);

  // A file cut short is refused and changes nothing.
  const std::string path = suite::LayoutExchangePath();
  exchange.placementCount = 4;
  ASSERT_TRUE(suite::WriteLayoutExchange(path, exchange));
  EXPECT_EQ(suite::ComposerLink().LeImportDataFromLE(0), 0);
  ASSERT_TRUE(platform::ReadCountedFile(config::NsDataPath("NSTLOC.DAT"), placements));
  EXPECT_EQ(placements.size(), 3u);
}

}  // namespace
}  // namespace talmiro::drawing
