#include "exchange/nc_file_conversion.h"

#include <gtest/gtest.h>

#include <cstring>

#include "config/current_machine.h"
#include "run/engine_files_support.h"

namespace talmiro::exchange {
namespace {

// Builds the value from the lowest byte up, whatever the byte order of the host. The cast to
// uint8_t comes first, as a negative char would otherwise spread its sign bits over the higher
// bytes. The offset is not checked, so the size has to be asserted beforehand.
int32_t I32At(const std::string& b, size_t off) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(b[off + i])) << (8 * i);
  return static_cast<int32_t>(v);
}
int16_t I16At(const std::string& b, size_t off) {
  return static_cast<int16_t>(static_cast<uint8_t>(b[off]) | static_cast<uint8_t>(b[off + 1]) << 8);
}
std::string Bytes(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

class NcFileConversionTest : public testing::EngineFilesTest {
 protected:
  void SetUp() override {
    EngineFilesTest::SetUp();
    UseConversionMachine();
    config::Machine().tools[1].set_sizeY(20000);
  }
  static void CopyFixture(const char* name) {
    WriteDos(std::string("C:\\JOBS\\") + name, testing::ReadHostFile(testing::FixturePath(std::string("nc/") + name)));
  }
};

TEST_F(NcFileConversionTest, WritesTheCodeAndToolDataFilesOfTheNcFile) {
  CopyFixture("PART1.NC");
  ASSERT_EQ(ConvertNcFile("PUNCH1", "C:\\JOBS\\OUT", "C:\\JOBS\\PART1.NC"), 1);
  EXPECT_FALSE(LastDynamicToolChange()) << "the M268 block is closed by M269";
  EXPECT_EQ(ReadDos("C:\\JOBS\\OUT\\PART1.GCD"), ReadDos("C:\\JOBS\\PART1.NC"));

  const std::string b = ReadDos("C:\\JOBS\\OUT\\PART1.GMT");
  // The tools start at 686, which is 252 plus the 434 bytes of the machine record; two tools of 64
  // bytes make 814 in all.
  ASSERT_EQ(b.size(), 686u + 2 * 64);
  EXPECT_EQ(std::string(b.c_str()), "PART1");               // part name at 0
  EXPECT_EQ(std::string(b.c_str() + 48), "SPC");            // material at 48
  EXPECT_EQ(I32At(b, 56), 1200);                            // thickness
  // Lengths are stored in thousandths: 110.5 - (-5) = 115.5 gives 115500.
  EXPECT_EQ(I32At(b, 60), 115500);                          // X from -5 to 110.5
  EXPECT_EQ(I32At(b, 64), 100000);                          // Y from 0 to 100
  EXPECT_EQ(b[68], 0);                                      // no tool change
  EXPECT_EQ(I16At(b, 124), 2);                              // used tools
  EXPECT_EQ(I16At(b, 126), 0);
  EXPECT_EQ(std::string(b.c_str() + 202), "ver1.0");
  EXPECT_EQ(b[210], 1);
  const config::CurrentMachine& m = config::Machine();
  EXPECT_EQ(b.substr(252, 434), Bytes(m.machine.data(), m.machine.size()));
  EXPECT_EQ(b.substr(686, 64), Bytes(m.tools[1].data(), 64)) << "T101 first, as first used";
  EXPECT_EQ(b.substr(750, 64), Bytes(m.tools[0].data(), 64));
  EXPECT_TRUE(inst.ui().Texts().empty());
}

TEST_F(NcFileConversionTest, ReportsADynamicToolChange) {
  CopyFixture("DYNAMIC.NC");
  ASSERT_EQ(ConvertNcFile("PUNCH1", "C:\\JOBS\\OUT", "C:\\JOBS\\DYNAMIC.NC"), 1);
  EXPECT_TRUE(LastDynamicToolChange());
  const std::string b = ReadDos("C:\\JOBS\\OUT\\DYNAMIC.GMT");
  ASSERT_GT(b.size(), 68u);
  EXPECT_EQ(b[68], 1);
}

TEST_F(NcFileConversionTest, FailuresGiveZeroWithTheirReason) {
  // The fixture sets up stations 2 and 101, so T7 has no tool to refer to.
  WriteDos("C:\\JOBS\\UNKNOWN.NC", "N1 T7 X1\n");
  EXPECT_EQ(ConvertNcFile("PUNCH1", "C:\\JOBS\\OUT", "C:\\JOBS\\UNKNOWN.NC"), 0);
  EXPECT_EQ(inst.ui().Texts(),
            std::vector<std::string>{"NC conversion: T7 is not a station of machine PUNCH1\nC:\\JOBS\\UNKNOWN.NC"});
  EXPECT_FALSE(DosExists("C:\\JOBS\\OUT\\UNKNOWN.GCD"));
  // Without this the message about T7 would still be counted below.
  inst.ui().Clear();
  EXPECT_EQ(ConvertNcFile("PUNCH1", "C:\\JOBS\\OUT", "C:\\JOBS\\MISSING.NC"), 0);
  ASSERT_EQ(inst.ui().Texts().size(), 1u);
  EXPECT_EQ(inst.ui().Texts()[0], "C:\\JOBS\\MISSING.NC: No such file or directory\n");
}

TEST_F(NcFileConversionTest, ASetupSheetNamesThePartItsMaterialAndThickness) {
  WriteDos("C:\\JOBS\\Q7.NC", testing::ReadHostFile(testing::FixturePath("setup/PART7.SHEET")));
  ASSERT_EQ(ConvertNcFile("PUNCH1", "C:\\JOBS\\OUT", "C:\\JOBS\\Q7.NC"), 1) << inst.ui().Texts().size();
  const std::string b = ReadDos("C:\\JOBS\\OUT\\Q7.GMT");
  EXPECT_EQ(std::string(b.c_str()), "PART7");
  EXPECT_EQ(std::string(b.c_str() + 48), "SPC");
  EXPECT_EQ(I32At(b, 56), 1200);
}

}  // namespace
}  // namespace talmiro::exchange
