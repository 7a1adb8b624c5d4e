// The NC file conversion and the special tool import from a script, end to end on a fresh demo
// installation: NC files converted through the conversion dialog, added as parts and nested; a
// special tool imported from the demo's outline file.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "support/test_installation.h"

namespace talmiro {
namespace {

TEST(NcConversionEndToEnd, ConvertedFilesAreNestedAndAnOutlineBecomesASpecialTool) {
  testing::TempDir dir;
  const std::string root = dir.path();
  const std::string cli = std::string(TALMIRO_CLI) + " --home " + root + " --profile " + root + "/profile.ini ";
  ASSERT_EQ(testing::RunCommandLine(cli + "init --demo").status, 0);
  const std::string inp = root + "/drive_c/zelta/inp";
  const std::string script =
      "answer yes\n"
      "command \"&New\"\n"
      "dialog \"Mirako to GCD/GMT Conversion\" press \"&File Select...\" press \"Con&vert\"\n"
      "files " + inp + "/demo/nc/BRACKET.NC " + inp + "/demo/nc/COVER.NC\n"
      "command \"&Mirako NC File Conversion...\"\n"
      "files C:\\zelta\\inp\\BRACKET.GCD C:\\zelta\\inp\\COVER.GCD\n"
      "command 32819\n"
      "edit 1 3 4\n"
      "edit 2 3 4\n"
      "command \"&Nesting\"\n"
      "wait\n"
      "dump\n"
      "files " + inp + "/LOUVER.TXT\n"
      "dialog \"Special Tool Name\" set 1001 LOUVR\n"
      "command \"MirakoW...\"\n";
  testing::WriteHostFile(root + "/script.txt", script);
  const testing::CommandRun run = testing::RunCommandLine(cli + "run " + root + "/script.txt");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(testing::HasLine(run.out, "MSG OK  2 file(s) done ! ")) << run.out;
  EXPECT_TRUE(std::filesystem::exists(inp + "/BRACKET.GMT"));
  EXPECT_TRUE(std::filesystem::exists(inp + "/COVER.GCD"));
  EXPECT_FALSE(std::filesystem::exists(inp + "/~CONVERT"));
  EXPECT_NE(run.out.find("RUN END reached"), std::string::npos) << run.out;
  EXPECT_TRUE(testing::HasLine(run.out, "ROW c:\\\\zelta\\\\inp\\\\bracket,BRACKET,4,0,YES,SPCC,1.200,QZ2510,0,4,N,P")) << run.out;
  EXPECT_TRUE(testing::HasLine(run.out, "ROW c:\\\\zelta\\\\inp\\\\cover,COVER,4,0,YES,SPCC,1.200,QZ2510,0,4,N,P")) << run.out;
  EXPECT_TRUE(testing::HasLine(run.out, "MSG OK Special tool LOUVR imported: 60.000 x 8.000 mm\\nc:\\\\zelta\\\\PERM\\\\LOUVR.SPO"))
      << run.out;
  EXPECT_TRUE(std::filesystem::exists(root + "/drive_c/zelta/perm/LOUVR.SPO"));
}

}  // namespace
}  // namespace talmiro
