/*
 * Feeds short programs to the part program reader and checks the steps, positions and warnings it
 * returns, then the symbol drawn from them. PartOf joins the program with hand-made tools, and
 * PartSymbol turns the result into shapes, the first being the extent of the part. Punch hits,
 * special tool outlines, laser contours and faulty input are covered in turn. No files are needed,
 * as programs and tools are built in memory.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "drawing/part_drawing.h"
#include "drawing/part_program.h"
#include "drawing/tool_outline.h"

namespace talmiro::drawing {
namespace {

using Kind = ProgramStep::Kind;

// The size is taken from the span of the programmed positions, not from the tool outlines, so a
// hit on the edge of the part reaches beyond its extent.
LoadedPart PartOf(const char* code, std::vector<ToolShape> tools, bool laser = false) {
  LoadedPart part;
  part.haveCode = true;
  part.program = ReadPartProgram(code, laser);
  part.tools = std::move(tools);
  part.width = part.program.positions.width();
  part.height = part.program.positions.height();
  return part;
}

ToolShape Tool(int station, const char* shape, double x, double y, double angle = 0) {
  ToolShape t;
  t.station = station;
  t.shape = shape;
  t.sizeX = x;
  t.sizeY = y;
  t.angle = angle;
  return t;
}

void ExpectBox(const Box& box, double minX, double minY, double maxX, double maxY) {
  EXPECT_NEAR(box.minX, minX, 1e-9);
  EXPECT_NEAR(box.minY, minY, 1e-9);
  EXPECT_NEAR(box.maxX, maxX, 1e-9);
  EXPECT_NEAR(box.maxY, maxY, 1e-9);
}

TEST(PartProgram, RoundHitsAreCirclesAboutThePartsOrigin) {
  const LoadedPart part = PartOf("(PART A)\nG90\nN10 T5 X20 Y30\nN20 X120 Y80\nM30\nX999 Y999\n", {Tool(5, "RO", 10, 10)});
  ASSERT_EQ(part.program.steps.size(), 3u);  // the tool change and two hits; nothing after M30
  EXPECT_EQ(part.program.steps[0].kind, Kind::kToolChange);
  // The lowest position, (20, 30), becomes the origin, so the hit at (120, 80) is drawn at (100,
  // 50) and the extent is 100 x 50.
  const Symbol symbol = PartSymbol(part);
  ASSERT_EQ(symbol.shapes.size(), 3u);
  EXPECT_EQ(symbol.shapes[0].ink, Ink::kExtent);
  ExpectBox(symbol.shapes[0].Bounds(), 0, 0, 100, 50);
  const Shape& second = symbol.shapes[2];
  EXPECT_TRUE(second.circle);
  EXPECT_DOUBLE_EQ(second.start.x, 100);
  EXPECT_DOUBLE_EQ(second.start.y, 50);
  EXPECT_DOUBLE_EQ(second.radius, 5);
  EXPECT_TRUE(symbol.warnings.empty());
}

TEST(PartProgram, ToolOutlinesTurnWithTheToolAngle) {
  struct Case {
    ToolShape tool;
    double halfX, halfY;
  };
  // The expected values are half extents about the tool's centre. A square of 8 turned by 45
  // degrees reaches 4 times the root of 2, which is 5.657.
  const Case cases[] = {
      {Tool(1, "RE", 10, 30), 5, 15},
      {Tool(1, "RE", 10, 30, 90), 15, 5},
      {Tool(1, "SQ", 8, 0, 45), 5.656854249, 5.656854249},
      {Tool(1, "OB", 20, 6), 10, 3},
      {Tool(1, "OB", 20, 6, 90), 3, 10},
      {Tool(1, "RO", 12, 0), 6, 6},
  };
  for (const Case& c : cases) {
    const std::vector<Shape> outline = ToolOutline(c.tool);
    ASSERT_EQ(outline.size(), 1u) << c.tool.shape;
    const Box box = outline[0].Bounds();
    EXPECT_NEAR(box.maxX, c.halfX, 1e-6) << c.tool.shape << " " << c.tool.angle;
    EXPECT_NEAR(box.maxY, c.halfY, 1e-6) << c.tool.shape << " " << c.tool.angle;
    EXPECT_NEAR(box.minX, -c.halfX, 1e-6);
  }
  EXPECT_TRUE(ToolOutline(Tool(1, "RE", 0, 0)).empty());
}

// Values not given are zero, which is why the lines can be written with four numbers and the arcs
// with seven.
tools::OutlineElement Element(int16_t type, std::array<int32_t, 7> values) { return {type, values}; }

TEST(PartProgram, SpecialToolsAreDrawnByTheirOutline) {
  // A louver 60 x 8: two lines and two half circles, in 0.0001 mm.
  const std::vector<tools::OutlineElement> outline = {
      Element(101, {-260000, -40000, 260000, -40000}), Element(102, {260000, 0, 0, -40000, 0, 40000, 40000}),
      Element(101, {260000, 40000, -260000, 40000}), Element(102, {-260000, 0, 0, 40000, 0, -40000, 40000})};
  // The nominal size matches the outline: the straight sides end at 26 mm and the half circles add
  // a radius of 4, giving 30 to each side, or 60 x 8.
  ToolShape louver = Tool(30, "SP", 60, 8);
  ASSERT_TRUE(OutlineShapes(outline, louver.special));
  ASSERT_EQ(louver.special.size(), 4u);
  EXPECT_TRUE(louver.special[1].segments[0].arc);
  EXPECT_DOUBLE_EQ(louver.special[1].segments[0].centre.x, 26);

  const LoadedPart part = PartOf("G90\nT30 X100 Y50\nT5 X0 Y0\n", {louver, Tool(5, "RO", 4, 4)});
  const Symbol symbol = PartSymbol(part);
  Box hits;
  // Shape 0 is the extent, and shapes 1 to 4 are the four outline elements placed at the first
  // hit.
  for (size_t i = 1; i < 5; ++i) hits.Add(symbol.shapes[i].Bounds());
  ExpectBox(hits, 100 - 30, 50 - 4, 100 + 30, 50 + 4);
  // Two tools are called but one change is counted, so the first tool does not count as a change.
  EXPECT_EQ(part.program.toolChanges, 1);

  // One full circle of radius 5 mm; an element type the outline files do not support.
  std::vector<Shape> shapes;
  // Start and end are the same point here, which means a full circle and not an empty arc.
  ASSERT_TRUE(OutlineShapes({Element(102, {0, 0, 50000, 0, 50000, 0, 50000})}, shapes));
  ASSERT_EQ(shapes.size(), 1u);
  ExpectBox(shapes[0].Bounds(), -5, -5, 5, 5);
  // One unsupported element rejects the whole outline. The circle from the previous call must be
  // gone as well, so no partial or stale outline remains.
  EXPECT_FALSE(OutlineShapes({Element(101, {}), Element(1, {})}, shapes));
  EXPECT_TRUE(shapes.empty());
}

TEST(PartProgram, LaserContoursAreLinesAndArcs) {
  const LoadedPart part =
      PartOf("G90\nG00 X0 Y0\nG01 X100 Y0\nG03 X100 Y50 I0 J25\nG01 X0 Y50\nX0 Y0\nG00 X20 Y20\nG02 X30 Y20 I5 J0\n",
             {}, true);
  const std::vector<ProgramStep>& steps = part.program.steps;
  ASSERT_EQ(steps.size(), 7u);
  const Kind kinds[] = {Kind::kRapid, Kind::kLine, Kind::kArc, Kind::kLine, Kind::kLine, Kind::kRapid, Kind::kArc};
  // The block "X0 Y0" has no G word and stays a line, because G01 remains in force.
  for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i].kind, kinds[i]) << i;
  EXPECT_TRUE(steps[2].ccw);
  EXPECT_DOUBLE_EQ(steps[2].centre.x, 100);
  EXPECT_DOUBLE_EQ(steps[2].centre.y, 25);
  EXPECT_FALSE(steps[6].ccw);
  ExpectBox(part.program.positions, 0, 0, 125, 50);

  const Symbol symbol = PartSymbol(part);
  ASSERT_EQ(symbol.shapes.size(), 3u);  // the extent and two contours
  EXPECT_EQ(symbol.shapes[1].ink, Ink::kCut);
  EXPECT_EQ(symbol.shapes[1].segments.size(), 4u);
  ExpectBox(symbol.shapes[1].Bounds(), 0, 0, 125, 50);
  // The two rapid moves add one shape each to the three above.
  EXPECT_EQ(PartSymbol(part, 7, true).shapes.size(), 5u);  // with the rapids
}

TEST(PartProgram, BadInputIsLeftOutWithAWarning) {
  const LoadedPart part = PartOf("%\nG92 X3000 Y1500\nG91\nT1010203 X10 Y10\nX10\nT9 X5\nX2000000\nY(\nX-+3\nT99999999 X1\n",
                                 {Tool(101, "RO", 2, 2)});
  // G92 is a sheet setting; incremental moves add up; seven digits name the station 101.
  ExpectBox(part.program.positions, 10, 10, 26, 10);
  // The X positions run 10, 20, 25 and 26. The move of 2000000 is dropped without shifting the
  // position, so the final X1 still counts from 25. The blocks "Y(" and "X-+3" add neither a move
  // nor a warning.
  ASSERT_EQ(part.program.warnings.size(), 2u);
  EXPECT_NE(part.program.warnings[0].find("beyond reach"), std::string::npos);
  EXPECT_NE(part.program.warnings[1].find("T99999999 cannot be read"), std::string::npos);
  ASSERT_GE(part.program.tools.size(), 2u);
  EXPECT_EQ(part.program.tools[0], 101);
  const Symbol symbol = PartSymbol(part);
  ASSERT_FALSE(symbol.warnings.empty());
  EXPECT_NE(symbol.warnings.back().find("T9"), std::string::npos);
  size_t crosses = 0;
  for (const Shape& s : symbol.shapes) crosses += s.ink == Ink::kWarning;
  // T99999999 cannot be read, so T9 stays selected and also makes the last hit.
  EXPECT_EQ(crosses, 4u);  // two hits of T9, a cross of two lines each

  // With only a size and no program, the part is drawn as its extent and one warning shape.
  LoadedPart missing;
  missing.width = 40;
  missing.height = 20;
  const Symbol box = PartSymbol(missing);
  ASSERT_EQ(box.shapes.size(), 2u);
  EXPECT_EQ(box.shapes[1].ink, Ink::kWarning);
}

}  // namespace
}  // namespace talmiro::drawing
