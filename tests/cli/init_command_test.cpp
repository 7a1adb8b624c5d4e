// talmiro-cli init, run as the operator runs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "support/test_installation.h"

namespace talmiro {
namespace {

// The environment text is put in front of the command in the shell's NAME=value form, so it holds
// for that one run.
testing::CommandRun RunCli(const std::string& args, const std::string& environment = {}) {
  return testing::RunCommandLine(environment + (environment.empty() ? "" : " ") + TALMIRO_CLI + " " + args);
}

TEST(CliInit, CreatesTheInstallationAndRefusesASecondOne) {
  testing::TempDir dir;
  const std::string home = dir.path() + "/home";
  testing::CommandRun first = RunCli("--home " + home + " init");
  ASSERT_EQ(first.status, 0) << first.out;
  // Kept as the reference text: the later runs are compared with it, once with the hand edit and
  // once without.
  const std::string ini = testing::ReadHostFile(home + "/suite.ini");
  EXPECT_NE(ini.find("C = " + home + "/drive_c"), std::string::npos) << ini;
  EXPECT_NE(ini.find("FMS_DATA = c:\\zelta\\fms\\data\\"), std::string::npos);
  EXPECT_NE(ini.find("[File Path.Laser]"), std::string::npos);
  for (const char* folder : {"zelta/fms/data", "zelta/fms/bin", "zelta/fms/temp", "zelta/inp",
                             "zelta/fms/out", "zelta/fms/batch", "zelta/fms/schedule",
                             "zelta/linp", "zelta/laser/out", "zelta/perm", "zelta/klp/bin"}) {
    EXPECT_TRUE(testing::HostExists(home + "/drive_c/" + folder)) << folder;
  }

  // The added line makes a rewrite visible. After the refused second run it must still be there,
  // and after --force it must be gone, with the file equal to the first one byte for byte.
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

// Every entry below `root` with its content (folders with none), for comparison.
std::map<std::string, std::string> Tree(const std::string& root) {
  // The map is ordered by path, so two trees compare equal however the folders were walked. An
  // added, removed or changed file makes them differ, and so does an empty folder.
  std::map<std::string, std::string> tree;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const std::string path = entry.path().string();
    tree[path] = entry.is_regular_file() ? testing::ReadHostFile(path) : std::string("<folder>");
  }
  return tree;
}

TEST(CliInit, NothingIsWrittenOutsideTheInstallation) {
  // The engines' folder and whatever lies beside the installation stay as they are.
  testing::TempDir dir;
  const std::string engines = dir.path() + "/engines";
  // Works on a copy, so the build's own engines' folder is not touched by the removal below or by
  // the run.
  std::filesystem::copy(TALMIRO_ENGINES_DIR, engines);
  // With the file gone, a run that put its default into the engines' folder would show up as a new
  // entry in the comparison.
  std::filesystem::remove(engines + "/NSTBLANK.CHC");  // even an engines' folder without its bin sizes
  testing::WriteHostFile(dir.path() + "/beside.txt", "x");
  // Taken before init runs, while the home folder does not exist yet; what init creates there is
  // removed from the second tree before the two are compared.
  const auto before = Tree(dir.path());
  const std::string home = dir.path() + "/home";
  const testing::CommandRun init =
      testing::RunCommandLine("TALMIRO_ENGINES=" + engines + " " + TALMIRO_CLI + " --home " + home + " init --demo");
  ASSERT_EQ(init.status, 0) << init.out;
  auto after = Tree(dir.path());
  // An rfind from position 0 matches at the start or not at all, so this drops the entries whose
  // path begins with the home folder.
  std::erase_if(after, [&](const auto& entry) { return entry.first.rfind(home, 0) == 0; });
  EXPECT_EQ(after, before);
}

// The engines' folder (FMS_BIN) holds the bin sizes and the batch message catalogue as the
// installation's own bin folder does, its line for 0 first; the build puts them there.
TEST(CliInit, TheEnginesFolderBringsTheDefaultCatalogues) {
  testing::TempDir dir;
  const std::string home = dir.path() + "/home";
  ASSERT_EQ(RunCli("--home " + home + " init").status, 0);
  // Both files are compared byte for byte, so a default changed in one place and not in the other
  // is noticed here.
  for (const char* name : {"BATERROR.MSG", "NSTBLANK.CHC"}) {
    EXPECT_EQ(testing::ReadHostFile(std::string(TALMIRO_ENGINES_DIR) + "/" + name),
              testing::ReadHostFile(home + "/drive_c/zelta/fms/bin/" + name))
        << name;
  }
  const std::string catalogue = testing::ReadHostFile(std::string(TALMIRO_ENGINES_DIR) + "/BATERROR.MSG");
  // The numbers stand right-aligned in four columns with a blank behind them, so the first five
  // characters are "   0 ". The search for 21 begins with the line feed, so it matches at the
  // start of a line and not inside a text.
  EXPECT_EQ(catalogue.substr(0, 5), "   0 ");
  EXPECT_NE(catalogue.find("\n  21 "), std::string::npos) << catalogue;
}

// A relative root, from --home or TALMIRO_HOME, is made absolute before anything is stored:
// the installation then opens from any working folder.
TEST(CliInit, ARelativeRootIsStoredAbsolute) {
  testing::TempDir dir;
  const std::string cli = TALMIRO_CLI;
  const std::string profile = " --profile '" + dir.path() + "/profile.ini'";
  // One round passes the root with --home, the other with TALMIRO_HOME and no option. The folders
  // rel and relenv differ, so the second round cannot find the first one's installation.
  for (const std::string& how : {std::string("--home rel init"), std::string("init")}) {
    SCOPED_TRACE(how);
    const bool option = how != "init";
    const std::string env = option ? "" : "TALMIRO_HOME=relenv ";
    const std::string home = dir.path() + (option ? "/rel" : "/relenv");
    // The run starts in the temporary folder, so a relative root must come out below it. The
    // profile is given as an absolute path and does not depend on the working folder.
    const testing::CommandRun made =
        testing::RunCommandLine("cd '" + dir.path() + "' && " + env + cli + profile + " " + how);
    ASSERT_EQ(made.status, 0) << made.out;
    EXPECT_NE(made.out.find("Installation created in " + home + "\n"), std::string::npos) << made.out;
    const std::string ini = testing::ReadHostFile(home + "/suite.ini");
    EXPECT_NE(ini.find("C = " + home + "/drive_c\n"), std::string::npos) << ini;

    const std::string opened = option ? cli + " --home '" + home + "'" : "TALMIRO_HOME='" + home + "' " + cli;
    // Opening from / would fail if drive C had been stored as a relative path. The script is
    // empty, so a status of 0 means that the installation opened.
    const testing::CommandRun run = testing::RunCommandLine("cd / && " + opened + profile + " run - < /dev/null");
    EXPECT_EQ(run.status, 0) << run.out;
  }
}

TEST(CliInit, WrongUsageExitsWithTwo) {
  // Status 2 keeps a wrong command line apart from the 1 of a refused init. The three runs cover a
  // missing command, an unknown command and an unknown option.
  EXPECT_EQ(RunCli("").status, 2);
  EXPECT_EQ(RunCli("frobnicate").status, 2);
  EXPECT_EQ(RunCli("init --bogus").status, 2);
}

}  // namespace
}  // namespace talmiro
