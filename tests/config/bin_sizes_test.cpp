#include "config/bin_sizes.h"

#include <gtest/gtest.h>

#include "config/current_machine.h"
#include "config/folder_paths.h"
#include "config/system_folders.h"
#include "config_fixtures.h"

namespace talmiro::config {
namespace {

using testing::FixturePath;
using testing::ReadHostFile;
using testing::WriteHostFile;

class BinSizesTest : public ::testing::Test {
 protected:
  void SetUp() override { NsLoadFolders(); }
  // Puts a fixture in the FMS_BIN folder as NSTBLANK.CHC.
  void Install(const char* fixture) {
    WriteHostFile(inst.driveC() + "/zelta/fms/bin/NSTBLANK.CHC",
                  ReadHostFile(FixturePath(std::string("config/") + fixture)));
  }
  std::vector<std::string> List(char unit) {
    Machine().machine.set_unit(unit);
    std::vector<std::string> lines;
    const int count = ListBinSizes(lines);
    EXPECT_EQ(count, static_cast<int>(lines.size()));
    return lines;
  }
  testing::TestInstallation inst;
};

TEST_F(BinSizesTest, TheSectionOfTheMachineUnit) {
  Install("nstblank_two_sections.chc");
  EXPECT_EQ(List('E'), (std::vector<std::string>{
                           " 1\t  1.00  -\t  5.00\t  1.00  -\t  5.00",
                           " 2\t  5.00  -\t 20.00\t  5.00  -\t 20.00",
                       }));
  // Millimetres: the section after "*BIN NO MM" although the inch section comes first; the
  // line without '-' takes the numbers at columns 14 and 39; bin 0 and empty lines are skipped;
  // the section ends at the next '*' line.
  EXPECT_EQ(List('M'), (std::vector<std::string>{
                           " 1\t 10.00  -\t100.00\t 10.00  -\t 80.00",
                           " 2\t100.00  -\t500.00\t 80.00  -\t400.00",
                           "12\t500.00  -\t2500.00\t400.00  -\t1250.00",
                       }));
  EXPECT_TRUE(inst.ui().Texts().empty());
}

TEST_F(BinSizesTest, ReadBinSizesCases) {
  struct Case {
    const char* fixture;
    const char* header;
    int count;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {"nstblank_two_sections.chc", "*BIN NO CM", 0, {}},
      {"nstblank_overflow.chc", "*BIN NO MM", 30, {"Overflow bin data"}},
      {"nstblank_mixed_line.chc", "*BIN NO MM", 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    Install(c.fixture);
    inst.ui().Clear();
    std::array<BinSize, kMaxBins> bins{};
    EXPECT_EQ(NsReadBinSizes(NsBinPath("NSTBLANK.CHC"), c.header, bins), c.count);
    EXPECT_EQ(inst.ui().Texts(), c.texts);
  }
  // The '-' of the Y range is not taken for the X range's.
  std::array<BinSize, kMaxBins> bins{};
  ASSERT_EQ(NsReadBinSizes(NsBinPath("NSTBLANK.CHC"), "*BIN NO MM", bins), 1);
  EXPECT_EQ(bins[0].maxX, 90000);
  EXPECT_EQ(bins[0].minY, 20000);
  EXPECT_EQ(bins[0].maxY, 70000);

  std::remove((inst.driveC() + "/zelta/fms/bin/NSTBLANK.CHC").c_str());
  inst.ui().Clear();
  EXPECT_EQ(NsReadBinSizes(NsBinPath("NSTBLANK.CHC"), "*BIN NO MM", bins), -1);
  EXPECT_EQ(inst.ui().Texts(),
            std::vector<std::string>{"c:\\zelta\\fms\\bin\\NSTBLANK.CHC: No such file or directory\n"});
}

TEST(BinLine, ColumnsAndRounding) {
  BinSize bin;
  EXPECT_FALSE(ParseBinLine("", bin));
  EXPECT_FALSE(ParseBinLine("0  1.0 - 2.0", bin));
  EXPECT_FALSE(ParseBinLine("A  1.0 - 2.0", bin));
  ASSERT_TRUE(ParseBinLine("7  0.9995", bin));  // a short line: the missing numbers are 0
  EXPECT_EQ(bin.number, 7);
  EXPECT_EQ(bin.minX, 1000);
  EXPECT_EQ(bin.maxX, 0);
  EXPECT_EQ(bin.maxY, 0);
}

}  // namespace
}  // namespace talmiro::config
