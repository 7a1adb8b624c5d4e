// Help Topics and the System Utility from a script: what the desktop would open is printed.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/test_installation.h"

namespace talmiro {
namespace {

TEST(CliHelp, HelpTopicsPrintsTheManualsContentsPage) {
  testing::TempDir dir;
  const std::string home = dir.path() + "/home";
  const std::string cli = TALMIRO_CLI;
  ASSERT_EQ(testing::RunCommandLine(cli + " --home " + home + " init").status, 0);
  const testing::CommandRun run = testing::RunCommandLine(
      "printf 'command \"&Help Topics\"\\ncommand 57670\\ncommand \"System Utility...\"\\n' | " + cli +
      " --home " + home + " --profile " + dir.path() + "/profile.ini run -");
  ASSERT_EQ(run.status, 0) << run.out;
  const std::string page = std::filesystem::path(cli).parent_path().string() + "/manual/index.html";
  EXPECT_TRUE(std::filesystem::exists(page)) << page;
  EXPECT_NE(run.out.find("HELP " + page + "\nHELP " + page + "\n"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace talmiro
