// talmiro-cli init, run as the operator runs it.
#include <gtest/gtest.h>


#include "support/test_installation.h"

namespace talmiro {
namespace {

testing::CommandRun RunCli(const std::string& args) {
  return testing::RunCommandLine(std::string(TALMIRO_CLI) + " " + args);
}

TEST(CliInit, CreatesTheInstallationAndRefusesASecondOne) {
  testing::TempDir dir;
  const std::string home = dir.path() + "/home";
  testing::CommandRun first = RunCli("--home " + home + " init");
  ASSERT_EQ(first.status, 0) << first.out;
  const std::string ini = testing::ReadHostFile(home + "/suite.ini");
  EXPECT_NE(ini.find("C = " + home + "/drive_c"), std::string::npos) << ini;
  EXPECT_NE(ini.find("FMS_DATA = c:\\zelta\\fms\\data\\"), std::string::npos);
  EXPECT_NE(ini.find("[File Path.Laser]"), std::string::npos);
  for (const char* folder : {"zelta/fms/data", "zelta/fms/bin", "zelta/fms/temp", "zelta/inp",
                             "zelta/fms/out", "zelta/fms/batch", "zelta/fms/schedule",
                             "zelta/linp", "zelta/laser/out", "zelta/perm", "zelta/klp/bin"}) {
    EXPECT_TRUE(testing::HostExists(home + "/drive_c/" + folder)) << folder;
  }

  testing::WriteHostFile(home + "/suite.ini", ini + "; edited by hand\n");
  testing::CommandRun second = RunCli("--home " + home + " init");
  EXPECT_EQ(second.status, 1);
  EXPECT_NE(second.out.find("An installation exists already in " + home), std::string::npos)
      << second.out;
  EXPECT_EQ(testing::ReadHostFile(home + "/suite.ini"), ini + "; edited by hand\n");

  testing::CommandRun forced = RunCli("--home " + home + " init --force");
  EXPECT_EQ(forced.status, 0) << forced.out;
  EXPECT_EQ(testing::ReadHostFile(home + "/suite.ini"), ini);
}

// A relative root, from --home or TALMIRO_HOME, is made absolute before anything is stored:
// the installation then opens from any working folder.
TEST(CliInit, ARelativeRootIsStoredAbsolute) {
  testing::TempDir dir;
  const std::string cli = TALMIRO_CLI;
  const std::string profile = " --profile '" + dir.path() + "/profile.ini'";
  for (const std::string& how : {std::string("--home rel init"), std::string("init")}) {
    SCOPED_TRACE(how);
    const bool option = how != "init";
    const std::string env = option ? "" : "TALMIRO_HOME=relenv ";
    const std::string home = dir.path() + (option ? "/rel" : "/relenv");
    const testing::CommandRun made =
        testing::RunCommandLine("cd '" + dir.path() + "' && " + env + cli + profile + " " + how);
    ASSERT_EQ(made.status, 0) << made.out;
    EXPECT_NE(made.out.find("Installation created in " + home + "\n"), std::string::npos) << made.out;
    const std::string ini = testing::ReadHostFile(home + "/suite.ini");
    EXPECT_NE(ini.find("C = " + home + "/drive_c\n"), std::string::npos) << ini;

    const std::string opened = option ? cli + " --home '" + home + "'" : "TALMIRO_HOME='" + home + "' " + cli;
    const testing::CommandRun run = testing::RunCommandLine("cd / && " + opened + profile + " run - < /dev/null");
    EXPECT_EQ(run.status, 0) << run.out;
  }
}

TEST(CliInit, WrongUsageExitsWithTwo) {
  EXPECT_EQ(RunCli("").status, 2);
  EXPECT_EQ(RunCli("frobnicate").status, 2);
  EXPECT_EQ(RunCli("init --bogus").status, 2);
}

}  // namespace
}  // namespace talmiro
