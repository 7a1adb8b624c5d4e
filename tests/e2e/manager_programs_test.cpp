// The Manager menu's programs have windows: with the GUI off they are not built, and each
// command ends its run with the launcher's start-failure text naming the program.
#include <gtest/gtest.h>

#include "support/test_installation.h"

namespace talmiro {
namespace {

TEST(ManagerPrograms, WithoutTheGuiEachCommandNamesTheProgramThatCannotStart) {
  if (TALMIRO_GUI_BUILT) GTEST_SKIP() << "the manager programs are built with the GUI";
  testing::TempDir dir;
  const std::string cli = std::string(TALMIRO_CLI) + " --home " + dir.path() + "/home --profile " + dir.path() + "/p.ini ";
  ASSERT_EQ(testing::RunCommandLine(cli + "init --demo").status, 0);
  const struct {
    const char* command;
    const char* program;
    int mode;
  } kCases[] = {{"32783", "NSTMATER", 101}, {"32785", "NSTSTORE", 103}, {"32772", "NSTMACH", 104}};
  for (const auto& c : kCases) {
    testing::WriteHostFile(dir.path() + "/script.txt", std::string("command ") + c.command + "\nwait 60\n");
    const testing::CommandRun run = testing::RunCommandLine(cli + "run " + dir.path() + "/script.txt");
    EXPECT_NE(run.out.find(std::string("MSG OK Error Execute (spawnlp)\\n") + c.program + "\n"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("RUN END stopped mode " + std::to_string(c.mode) + "\n"), std::string::npos) << run.out;
  }
}

}  // namespace
}  // namespace talmiro
