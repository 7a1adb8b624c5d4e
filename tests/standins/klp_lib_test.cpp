// The stand-in of KlpLib over the KLP files of the stand-in pattern editor.
#include "standins/klp_lib.h"

#include <gtest/gtest.h>

#include "run/engine_files_support.h"
#include "suite/klp_file.h"
#include "tools/source_file.h"

namespace talmiro::suite {
namespace {

class StandInKlpLibTest : public testing::EngineFilesTest {
 protected:
  void SetUp() override {
    EngineFilesTest::SetUp();
    platform::MakeFolders("C:\\JOBS");
    PatternPart part;
    part.sizeX = 240000;
    part.sizeY = 120000;
    part.tools = {21, 5};
    part.growthX = 290;
    part.growthY = -100;
    ASSERT_TRUE(WriteKlpFile("C:\\JOBS\\A.KLP", PatternFile(part, 400000, 0)));
  }
  StandInKlpLib klp;
};

TEST_F(StandInKlpLibTest, PatternsAndGrowthComeFromTheKlpFile) {
  HwtPatternEntries entries{};
  int count = 0;
  ASSERT_EQ(klp.GetHwtPatternID("C:\\JOBS\\A.KLP", entries, count), 0);
  // Only the Y patterns keep one part across: two side by side (480 mm) do not fit on 400 mm.
  ASSERT_EQ(count, 2);
  EXPECT_EQ(entries[0][0], 2);
  EXPECT_EQ(entries[1][0], 6);
  HwtPartInfo info;
  ASSERT_EQ(klp.GetHwtPartInfo("C:\\JOBS\\A.KLP", info), 0);
  EXPECT_DOUBLE_EQ(info.growthX(), 0.29);
  EXPECT_DOUBLE_EQ(info.growthY(), -0.1);
  EXPECT_NE(klp.GetHwtPartInfo("C:\\JOBS\\MISSING.KLP", info), 0);
  EXPECT_NE(klp.GetHwtPatternID("C:\\JOBS\\MISSING.KLP", entries, count), 0);
}

TEST_F(StandInKlpLibTest, APatternSourceFileHoldsItsToolsAndTheGroupsCounts) {
  // Pattern 2 lays its counts out as 1, ny, nx, 1.
  ASSERT_EQ(klp.GetHwtPatternSRC("C:\\JOBS\\A.KLP", {2, 0, 0, 1, 3, 1, 1}, "C:\\JOBS\\A-C02-001X003.KLS"), 0);
  tools::SourceFile file;
  ASSERT_TRUE(tools::ReadSourceFile("C:\\JOBS\\A-C02-001X003.KLS", file).ok());
  ASSERT_EQ(file.records.size(), 2u);
  EXPECT_EQ(file.records[0].ToolNumbers(), std::vector<int32_t>{21});
  EXPECT_EQ(file.records[1].ToolNumbers(), std::vector<int32_t>{5});
  EXPECT_EQ(file.records[0].bytes[10], kGroupItemCode);
  EXPECT_EQ(file.records[0].bytes[12], 1) << "x count";
  EXPECT_EQ(file.records[0].bytes[14], 3) << "y count";
  EXPECT_NE(klp.GetHwtPatternSRC("C:\\JOBS\\A.KLP", {1, 0, 0, 2, 1, 1, 1}, "C:\\JOBS\\X.KLS"), 0) << "not offered";
}

TEST_F(StandInKlpLibTest, APatternsToolDataHoldsOnlyItsTools) {
  WritePart("C:\\JOBS\\A", "T21 X0 Y0\n", {Tool(21, "RE"), Tool(8, "RO"), Tool(5, "RO")});
  ASSERT_EQ(klp.GetHwtPatternGMT("C:\\JOBS\\A.KLP", 2, "C:\\JOBS\\KlpTmp.gmt"), 0);
  ASSERT_EQ(tools::NsReadGmtUsedTools("C:\\JOBS\\KlpTmp.gmt"), 2);
  EXPECT_EQ(tools::UsedTools().tools[0].station(), 21);
  EXPECT_EQ(tools::UsedTools().tools[1].station(), 5);
  EXPECT_NE(klp.GetHwtPatternGMT("C:\\JOBS\\A.KLP", 3, "C:\\JOBS\\KlpTmp.gmt"), 0) << "not offered";
}

}  // namespace
}  // namespace talmiro::suite
