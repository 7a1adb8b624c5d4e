/*
 * Checks how the NC code of one part is rewritten for its place on a sheet: shifted, turned by a
 * quarter or mirrored, with the program frames dropped and repeated hits removed. The placement
 * tests build a small part program as text and compare the whole rewritten text, so word order,
 * number format and line ends count too.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/nc_program.h"

namespace talmiro::engines {
namespace {

// The part's lowest corner is X10 Y20, so a word at that position lands exactly on the placement
// point.
PartCode Code(std::initializer_list<const char*> lines) {
  PartCode code;
  for (const char* l : lines) code.lines.emplace_back(l);
  code.minX = 10;
  code.minY = 20;
  code.havePositions = true;
  return code;
}

std::string Placed(const PartCode& code, int rotation) {
  std::string out;
  AppendPlacedCode(code, 100, 200, rotation, 50, out);
  return out;
}

TEST(NcProgram, AbsoluteMovesAreTranslatedToThePlacement) {
  // X40 lies 30 right of the part's corner and becomes 100 + 30 = 130; Y70 becomes 200 + 50 = 250.
  const PartCode code = Code({"N10 G90 T5 X10.000 Y20.000", "N20 X40 (X99 in a comment)", "N30 Y70"});
  EXPECT_EQ(Placed(code, 0), "N10 G90 T5 X100 Y200\nN20 X130 (X99 in a comment)\nN30 Y250\n");
}

TEST(NcProgram, ATurnedPartCarriesBothCoordinatesOnEveryMove) {
  // Local (u, v) goes to (x + height - v, y + u); the part is 50 high.
  const PartCode code = Code({"N10 X10 Y20", "N20 X40", "N30 Y70", "G02 X40 Y70 I5 J-2"});
  // X40 alone is u = 30 with v still 0, which gives X 100 + 50 - 0 and Y 200 + 30. The arc centre
  // offset only turns, from (5, -2) to (2, 5).
  EXPECT_EQ(Placed(code, 90), "N10 X150 Y200\nN20 X150 Y230\nN30 X100 Y230\nG02 X100 Y230 I2 J5\n");
}

TEST(NcProgram, IncrementalMovesTurnWithoutTranslation) {
  const PartCode code = Code({"G91 X5 Y1", "X-2"});
  EXPECT_EQ(Placed(code, 0), "G91 X5 Y1\nX-2\n");
  // A missing word counts as zero travel, so X-2 turns into X0 Y-2.
  EXPECT_EQ(Placed(code, 90), "G91 X-1 Y5\nX0 Y-2\n");
}

TEST(NcProgram, FramesOfTheSinglePartAreLeftOut) {
  for (const char* frame : {"%", "M30", "N90 M02", "G92 X2500 Y1250"}) EXPECT_TRUE(IsFrameLine(frame)) << frame;
  for (const char* line : {"M300", "(M30)", "N30 X1"}) EXPECT_FALSE(IsFrameLine(line)) << line;
  EXPECT_EQ(Placed(Code({"%", "X10 Y20", "M30"}), 0), "X100 Y200\n");
}

TEST(NcProgram, NumbersLoseTrailingZeros) {
  EXPECT_EQ(NcNumber(12.5), "12.5");
  EXPECT_EQ(NcNumber(10), "10");
  EXPECT_EQ(NcNumber(-0.0001), "0");
  EXPECT_EQ(NcNumber(0.1234), "0.123");
}

TEST(NcProgram, AMirroredCopyMirrorsPositionsArcsAndIncrementalMoves) {
  const PartCode code = Code({"G90 T5 X10 Y20", "G02 X30 Y25 I5 J0", "G91 X4 Y-2", "G90 X60 Y70"});
  struct Case {
    const char* what;
    Mirror mirror;
    const char* placed;
  };
  // Mirroring in X sends u to 50 - u, so X30 (u = 20) lands at 130. One mirrored axis swaps G02
  // for G03; two cancel out and keep G02.
  const Case cases[] = {
      {"none", {false, false, 50, 50}, "G90 T5 X100 Y200\nG02 X120 Y205 I5 J0\nG91 X4 Y-2\nG90 X150 Y250\n"},
      {"in X", {true, false, 50, 50}, "G90 T5 X150 Y200\nG03 X130 Y205 I-5 J0\nG91 X-4 Y-2\nG90 X100 Y250\n"},
      {"in Y", {false, true, 50, 50}, "G90 T5 X100 Y250\nG03 X120 Y245 I5 J0\nG91 X4 Y2\nG90 X150 Y200\n"},
      {"in both", {true, true, 50, 50}, "G90 T5 X150 Y250\nG02 X130 Y245 I-5 J0\nG91 X-4 Y2\nG90 X100 Y200\n"},
  };
  for (const Case& c : cases) {
    std::string out;
    AppendMirroredCode(code, 100, 200, c.mirror, out);
    EXPECT_EQ(out, c.placed) << c.what;
  }
}

TEST(NcProgram, ACommonLineCutPunchesARepeatedHitOnce) {
  struct Case {
    const char* what;
    const char* code;
    const char* cut;
  };
  // The bare T5 in the second case must stay: without it the hit at X1 Y1 would be punched with
  // T7.
  const Case cases[] = {
      {"the same tool at the same place", "T5 X0 Y0\nX10 Y0\nX10 Y0\n", "T5 X0 Y0\nX10 Y0\n"},
      {"a repeated hit that changes the tool keeps its tool word",
       "T5 X0 Y0\nT7 X5 Y5\nT5 X0 Y0\nX1 Y1\n", "T5 X0 Y0\nT7 X5 Y5\nT5\nX1 Y1\n"},
      {"another tool at the same place is another hit", "T5 X0 Y0\nT7 X0 Y0\n", "T5 X0 Y0\nT7 X0 Y0\n"},
      {"a modal coordinate makes the place", "T5 X0 Y10\nX5\nX5 Y10\n", "T5 X0 Y10\nX5\n"},
      {"incremental moves are left alone", "G91\nT5 X10 Y0\nX10 Y0\n", "G91\nT5 X10 Y0\nX10 Y0\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(WithoutRepeatedHits(c.code), c.cut) << c.what;
}

}  // namespace
}  // namespace talmiro::engines
