/*
 * Builds the picture of a nested pattern from layout records and checks the geometry, the warnings
 * and the SVG text made from it. The fixture supplies two patterns, a part with a program and one
 * without. PatternPicture places the part symbols as pieces, and WriteSvg writes each symbol once
 * and refers to it for each piece. Further tests let the preview and LoadRunLayout read the same
 * kinds of records from the run's files, which have to be written first.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "config/folder_paths.h"
#include "config/system_folders.h"
#include "drawing/pattern_picture.h"
#include "drawing/pattern_preview.h"
#include "drawing/svg_writer.h"
#include "platform/counted_file.h"
#include "drawing/placed.h"
#include "support/test_installation.h"

namespace talmiro::drawing {
namespace {

// Counts matches that do not overlap. The text searched for must not be empty, since the search
// moves on by its length.
size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// Two patterns of 1000 x 500 with a 10 mm margin; the part A1 is 100 x 50 (its program hits
// from (10, 10) to (50, 10), so it is drawn with its origin there).
class PatternPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config::NsLoadFolders();
    testing::WritePartProgram("C:\\ZELTA\\INP\\A1", "A1", "SPCC", 1200, "QZ2510");
    for (int i = 0; i < 2; ++i) {
      patterns::PatternRecord p;
      p.set_patternName(i == 0 ? "~TEMP01" : "~TEMP02");
      p.set_material("SPCC");
      p.set_thickness(1200);
      p.set_sheets(2);
      // Sizes are held in thousandths of a millimetre, so 1000000 is 1000 mm; the ratio is
      // likewise in thousandths of a percent.
      p.set_sizeX(1000000);
      p.set_sizeY(500000);
      p.set_trim(10000);
      p.set_ratio(45000);
      layout.patterns.push_back(p);
    }
    patterns::NestedPartRecord a;
    a.set_path("C:\\ZELTA\\INP\\A1");
    a.set_partsNo("A1-100");
    patterns::NestedPartRecord gone;
    gone.set_path("C:\\ZELTA\\INP\\GONE");
    gone.set_partsNo("GONE");
    // The second half repeats the first for turned pieces: entry 3 is A1 again and is used by the
    // placement at 90 degrees. Placements count these entries from 1.
    layout.nested = {a, gone, a, gone};
    layout.placements = {Placed(1, 1, 20000, 20000, 0), Placed(1, 3, 200000, 20000, 90),
                         Placed(1, 2, 400000, 20000, 0), Placed(2, 1, 20000, 20000, 0)};
  }

  testing::TestInstallation installation;
  RunLayout layout;
  PartLibrary parts{"GCD", "GMT", false};
};

TEST_F(PatternPictureTest, PiecesAreTurnedAndMovedByTheirPlacement) {
  // The pattern index counts from 0 while the placements count from 1, so index 0 selects the
  // three placements of pattern 1.
  const Picture picture = PatternPicture(layout, 0, "NEST0001", parts);
  ASSERT_EQ(picture.pieces.size(), 3u);
  ASSERT_EQ(picture.symbols.size(), 2u);  // A1 once for both placements
  ASSERT_EQ(picture.shapes.size(), 2u);   // the sheet and the margin
  const Box margin = picture.shapes[1].Bounds();
  EXPECT_DOUBLE_EQ(margin.minX, 10);
  EXPECT_DOUBLE_EQ(margin.maxY, 490);

  const Box first = PieceBounds(picture, picture.pieces[0]);
  EXPECT_DOUBLE_EQ(first.minX, 20);
  EXPECT_DOUBLE_EQ(first.maxX, 120);
  EXPECT_DOUBLE_EQ(first.maxY, 70);
  // A quarter turn makes the 100 x 50 part 50 x 100. Its lower left corner stays at the
  // placement's (200, 20), so it ends at (250, 120).
  const Box turned = PieceBounds(picture, picture.pieces[1]);
  EXPECT_DOUBLE_EQ(turned.minX, 200);
  EXPECT_DOUBLE_EQ(turned.maxX, 250);
  EXPECT_DOUBLE_EQ(turned.maxY, 120);
  // The part's first hit (its origin) turned a quarter counter-clockwise lies at the right.
  const Point hit = picture.pieces[1].placement.Apply(Point{0, 0});
  EXPECT_DOUBLE_EQ(hit.x, 250);
  EXPECT_DOUBLE_EQ(hit.y, 20);
  EXPECT_EQ(picture.pieces[1].label, "A1-100");
  EXPECT_EQ(PieceCount(layout, 0), 3);
  EXPECT_EQ(PatternSummary(layout.patterns[0], "NEST0001", 3), "NEST0001  1000.000 x 500.000  SPCC 1.200  usage 45.000%  3 pieces");
}

TEST_F(PatternPictureTest, WhatCannotBeDrawnIsMarked) {
  // There are four nested entries, so entry 9 does not exist. It gives a warning but no piece,
  // which leaves four pieces from five placements.
  layout.placements.push_back(Placed(1, 9, 0, 0, 0));
  // 950 plus the part's width of 100 reaches 1050 on a sheet of 1000. The piece is still drawn, in
  // the warning tint.
  layout.placements.push_back(Placed(1, 1, 950000, 20000, 0));
  const Picture picture = PatternPicture(layout, 0, "NEST0001", parts);
  ASSERT_EQ(picture.pieces.size(), 4u);
  // The missing program: its extent box crossed by a warning line, with the reason.
  const Symbol& gone = picture.symbols[static_cast<size_t>(picture.pieces[2].symbol)];
  ASSERT_EQ(gone.shapes.size(), 2u);
  EXPECT_EQ(gone.shapes[1].ink, Ink::kWarning);
  EXPECT_EQ(picture.pieces[3].tint, Ink::kWarning);
  std::string all;
  for (const std::string& w : picture.warnings) all += w + "\n";
  EXPECT_NE(all.find("GONE: The part program C:\\ZELTA\\INP\\GONE.GCD cannot be read"), std::string::npos) << all;
  EXPECT_NE(all.find("nested part 9"), std::string::npos) << all;
  EXPECT_NE(all.find("A1-100 at 950.000, 20.000 lies off the sheet"), std::string::npos) << all;
  EXPECT_NE(all.find("Tool T101 is not in the tool data"), std::string::npos) << all;
  // The frame grows past the sheet so that the piece lying off it stays visible.
  EXPECT_GT(picture.frame.maxX, 1000);
}

TEST_F(PatternPictureTest, SvgHoldsEachPartOnceAndEachPieceAsAUse) {
  const Picture picture = PatternPicture(layout, 0, "NEST & <1>", parts);
  // The options are the width, the XML declaration and the prefix of the ids. The height follows
  // from the frame with its border: 500 x 540 / 1040 is 259.6, written as 260.
  const std::string svg = WriteSvg(picture, {500, true, "p"});
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_EQ(Count(svg, "<g id=\"p"), 2u);
  EXPECT_EQ(Count(svg, "<use "), 3u);
  EXPECT_EQ(Count(svg, "<text "), 3u);
  EXPECT_NE(svg.find("<title>NEST &amp; &lt;1&gt;</title>"), std::string::npos);
  // 2% border on each side of the larger side: 20 mm.
  EXPECT_NE(svg.find("width=\"500\" height=\"260\" viewBox=\"-20 -520 1040 540\""), std::string::npos) << svg.substr(0, 300);
  // The placements, as SVG matrices: A1's origin hit is at (10, 10) of its program.
  EXPECT_NE(svg.find("transform=\"matrix(1 0 0 1 20 20)\""), std::string::npos);
  // The matrix maps (x, y) to (250 - y, x + 20). The origin goes to (250, 20) and the far corner
  // (100, 50) to (200, 120), the same box as in the picture.
  EXPECT_NE(svg.find("transform=\"matrix(0 1 -1 0 250 20)\""), std::string::npos);
  // The label of the turned piece at its centre, Y flipped.
  EXPECT_NE(svg.find("<text x=\"225\" y=\"-70\""), std::string::npos);
  const std::regex sheet("<path class=\"sheet\" d=\"M0 0L1000 0L1000 500L0 500Z\"/>");
  EXPECT_TRUE(std::regex_search(svg, sheet));
}

TEST_F(PatternPictureTest, ThePreviewFollowsTheRowAndTheRunsFiles) {
  ASSERT_TRUE(platform::WriteCountedFile(config::NsDataPath("NSTPTRN.DAT"), layout.patterns));
  ASSERT_TRUE(platform::WriteCountedFile(config::NsDataPath("NSTTMP.DAT"), layout.nested));
  ASSERT_TRUE(platform::WriteCountedFile(config::NsDataPath("NSTLOC.DAT"), layout.placements));
  PatternPreview preview;
  // The preview counts rows from 1, unlike PatternPicture, and reads the files written above
  // instead of the fixture's layout.
  const Picture* first = preview.PictureOf(1, "NEST0001");
  ASSERT_NE(first, nullptr) << preview.error();
  EXPECT_EQ(first->pieces.size(), 3u);
  EXPECT_EQ(preview.Summary(), "NEST0001  1000.000 x 500.000  SPCC 1.200  usage 45.000%  3 pieces");
  EXPECT_EQ(preview.PictureOf(2, "NEST0002")->pieces.size(), 1u);
  // A row past the end gives a null picture and leaves the reason in error().
  EXPECT_EQ(preview.PictureOf(3, ""), nullptr);
  EXPECT_EQ(preview.error(), "Pattern 3 is not in the run");
  // The layout editor took a piece away.
  layout.placements.pop_back();
  // The first removal took the only piece of pattern 2; this one takes GONE from pattern 1, which
  // leaves it two pieces.
  layout.placements.pop_back();
  ASSERT_TRUE(platform::WriteCountedFile(config::NsDataPath("NSTLOC.DAT"), layout.placements));
  // The same preview object has to notice the rewritten file by itself, as nothing tells it to
  // reload.
  EXPECT_EQ(preview.PictureOf(1, "NEST0001")->pieces.size(), 2u);
}

TEST(SvgWriter, ArcsAndCirclesInEndPointForm) {
  Picture picture;
  picture.frame = Box{0, 0, 100, 100, false};
  Shape arc;
  arc.ink = Ink::kCut;
  arc.start = {10, 0};
  arc.segments.push_back({{-10, 0}, {0, 0}, true, true});   // half a turn counter-clockwise
  arc.segments.push_back({{-10, 0}, {0, 0}, true, false});  // a full turn clockwise
  picture.shapes.push_back(arc);
  picture.shapes.push_back(Shape::Circle(Ink::kHit, {5, 5}, 2.5));
  const std::string svg = WriteSvg(picture, {100, false, "q"});
  EXPECT_EQ(svg.find("<?xml"), std::string::npos);
  // SVG draws nothing for an arc that ends where it starts, so the full turn is written as two
  // halves through (10, 0). The sweep flag is 1 for counter-clockwise and 0 for clockwise.
  EXPECT_NE(svg.find("d=\"M10 0A10 10 0 0 1 -10 0A10 10 0 0 0 10 0A10 10 0 0 0 -10 0\""), std::string::npos) << svg;
  EXPECT_NE(svg.find("<circle class=\"hit\" cx=\"5\" cy=\"5\" r=\"2.5\"/>"), std::string::npos);
  // The lone byte C4 is not valid UTF-8 and comes out as the two bytes of U+00C4.
  EXPECT_EQ(XmlText("A\xC4"), "A\xC3\x84");
}

TEST(RunLayout, ReadsTheRunsFiles) {
  testing::TestInstallation installation;
  config::NsLoadFolders();
  RunLayout layout;
  std::string error;
  // Nothing has been written yet, so loading fails and the error names the pattern file.
  EXPECT_FALSE(LoadRunLayout(layout, error));
  EXPECT_NE(error.find("NSTPTRN.DAT"), std::string::npos) << error;
  ASSERT_TRUE(platform::WriteCountedFile(config::NsDataPath("NSTPTRN.DAT"), std::vector<patterns::PatternRecord>(2)));
  ASSERT_TRUE(platform::WriteCountedFile(config::NsDataPath("NSTTMP.DAT"), std::vector<patterns::NestedPartRecord>(4)));
  ASSERT_TRUE(LoadRunLayout(layout, error)) << error;  // no placements yet
  EXPECT_TRUE(layout.placements.empty());
  ASSERT_TRUE(platform::WriteCountedFile(config::NsDataPath("NSTLOC.DAT"), std::vector<patterns::LocationRecord>(3)));
  // Loading again into the same layout replaces its contents: there are still two patterns, not
  // four.
  ASSERT_TRUE(LoadRunLayout(layout, error)) << error;
  EXPECT_EQ(layout.placements.size(), 3u);
  EXPECT_EQ(layout.patterns.size(), 2u);
}

}  // namespace
}  // namespace talmiro::drawing
