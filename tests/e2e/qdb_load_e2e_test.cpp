// QDB Load from a script on a fresh demo installation: two parts chosen in the demo's parts
// database, the missing special tool imported from it, the parts nested; and two operators'
// programs loading from the one database at the same time.
#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <sstream>

#include "support/test_installation.h"

namespace talmiro {
namespace {

constexpr const char* kLoadTwo =
    "answer yes\n"
    "command \"&New\"\n"
    "dialog \"QDB Load\" choose 1104 BRACKET choose 1104 FLANGE press \"Load\"\n"
    "dialog \"QDB Load - Missing Special Tool File\" press \"&Import\"\n"
    "command \"Qdb Load...\"\n";

TEST(QdbLoadEndToEnd, TwoChosenPartsAreLoadedWithTheirSpecialToolAndNested) {
  testing::TempDir dir;
  const std::string root = dir.path();
  const std::string cli = std::string(TALMIRO_CLI) + " --home " + root + " --profile " + root + "/profile.ini ";
  ASSERT_EQ(testing::RunCommandLine(cli + "init --demo").status, 0);
  const std::string script = std::string(kLoadTwo) +
                             "edit 1 3 4\n"
                             "edit 2 3 2\n"
                             "command \"&Nesting\"\n"
                             "wait\n"
                             "dump\n";
  testing::WriteHostFile(root + "/script.txt", script);
  const testing::CommandRun run = testing::RunCommandLine(cli + "run " + root + "/script.txt");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(testing::HasLine(run.out, "MSG OK Special tool STAR8 imported from the parts database.\\nc:\\\\zelta\\\\PERM\\\\STAR8.SPO"))
      << run.out;
  EXPECT_NE(run.out.find("RUN END reached"), std::string::npos) << run.out;
  EXPECT_TRUE(testing::HasLine(run.out, "ROW c:\\\\zelta\\\\inp\\\\~qdb\\\\bracket,BRACKET,4,0,YES,SPCC,1.200,QZ2510,0,4,N,P")) << run.out;
  EXPECT_TRUE(testing::HasLine(run.out, "ROW c:\\\\zelta\\\\inp\\\\~qdb\\\\flange,FLANGE,2,0,YES,SPCC,1.200,QZ2510,0,2,N,P")) << run.out;
  EXPECT_TRUE(std::filesystem::exists(root + "/drive_c/zelta/perm/STAR8.SPO"));
  const std::string ini = testing::ReadHostFile(root + "/drive_c/zelta/fms/data/qdbManager.ini");
  EXPECT_TRUE(ini.starts_with("C:\\ZELTA\\QDB\\PARTS.QDB\n")) << ini;
}

TEST(QdbLoadEndToEnd, TwoOperatorsLoadFromOneDatabaseAtOnce) {
  testing::TempDir dir;
  const std::string root = dir.path();
  const std::string first = std::string(TALMIRO_CLI) + " --home " + root + " --profile " + root + "/one.ini ";
  ASSERT_EQ(testing::RunCommandLine(first + "init --demo").status, 0);
  // The second operator's installation names the first one's database by its host path.
  const std::string second_root = root + "/two";
  const std::string second = std::string(TALMIRO_CLI) + " --home " + second_root + " --profile " + root + "/two.ini ";
  ASSERT_EQ(testing::RunCommandLine(second + "init --demo").status, 0);
  const std::string database = root + "/drive_c/zelta/QDB/PARTS.QDB";
  testing::WriteHostFile(second_root + "/drive_c/zelta/fms/data/qdbManager.ini",
                         database + "\n\n0\nmm\n0\nRelocate_Yes\n");
  const std::string script = std::string(kLoadTwo) + "dump\n";
  testing::WriteHostFile(root + "/script.txt", script);
  auto one = std::async(std::launch::async, [&] { return testing::RunCommandLine(first + "run " + root + "/script.txt"); });
  auto two = std::async(std::launch::async, [&] { return testing::RunCommandLine(second + "run " + root + "/script.txt"); });
  for (const testing::CommandRun& run : {one.get(), two.get()}) {
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(testing::HasLine(run.out, "ROW c:\\\\zelta\\\\inp\\\\~qdb\\\\flange,FLANGE,0,0,YES,SPCC,1.200,QZ2510,0,0,N,P")) << run.out;
  }
}

}  // namespace
}  // namespace talmiro
