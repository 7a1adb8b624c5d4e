// The tool information of a run on the FN-family demo machine, end to end through talmiro-cli:
// the preprocessor leaves the stations of every part program, Choose Pattern opens the Tool
// Information, Quadrant and Nested Parts List dialogs with them, and a quadrant changed in the
// grid reaches PATHSORT.QUD.
#include <gtest/gtest.h>

#include <string>

#include "support/test_installation.h"

namespace talmiro {
namespace {

TEST(ToolInformationE2e, DemoRunShowsRealToolsAndKeepsAQuadrantChange) {
  testing::TempDir dir;
  const std::string root = dir.path();
  auto cli = [&](const std::string& arguments) {
    return testing::RunCommandLine(std::string(TALMIRO_CLI) + " --home " + root + " --profile " + root +
                                   "/profile.ini " + arguments);
  };
  ASSERT_EQ(cli("init --demo").status, 0);
  const std::string script = root + "/script.txt";
  testing::WriteHostFile(script,
                         "dialog \"Machine Select\" choose 1001 PX2520 press OK\n"
                         "command 32771\n"
                         "files C:\\ZELTA\\INP\\DEMO.MRP\n"
                         "answer no\n"
                         "command \"&Load from MRP File...\"\n"
                         "dialog \"Choose Pattern\" press \"&Parts List...\" press \"&Tool...\" press OK\n"
                         "dialog \"Nested Parts List\" dump 1401 press Close\n"
                         "dialog \"Tool Information\" press \"&One Pattern\" press \"&Quadrant\" press \"&Close\"\n"
                         "dialog \"Used Tool\" press OK\n"
                         "dialog \"Quadrant\" edit 1301 0 1 3 edit 1301 0 2 h edit 1301 1 1 9 dump 1301 press OK\n"
                         "command \"&Nesting\"\n"
                         "wait 60\n");
  const testing::CommandRun run = cli("run " + script);
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(testing::HasLine(run.out, "RUN END reached mode 1")) << run.out;
  EXPECT_EQ(run.out.find("No Used Tool"), std::string::npos) << run.out;
  EXPECT_TRUE(testing::HasLine(run.out, "GRID 1301 1   5|3|H||K|A|RO|10.000|10.000|0.000|0.000|")) << run.out;
  EXPECT_TRUE(testing::HasLine(run.out, "GRID 1301 2   8|0| ||K|B|RO|20.000|20.000|0.000|0.000|")) << "9 is no quadrant";
  EXPECT_NE(run.out.find("GRID 1401 1   1|"), std::string::npos) << run.out;

  const std::string qud = testing::ReadHostFile(root + "/drive_c/zelta/qorm/PATHSORT.QUD");
  ASSERT_GE(qud.size(), 6u);
  const int count = static_cast<uint8_t>(qud[0]) | (static_cast<uint8_t>(qud[1]) << 8);
  EXPECT_EQ(qud.size(), 2u + 4u * static_cast<size_t>(count));
  EXPECT_EQ(qud.substr(2, 4), std::string("\x05\x00\x03H", 4));
  EXPECT_GT(testing::ReadHostFile(root + "/drive_c/zelta/fms/data/TOOLASIN.DAT").size(), 328u);
}

}  // namespace
}  // namespace talmiro
