// One program per installation, with real processes: a talmiro-cli that holds an installation
// keeps every other start on it out, whatever path text or environment that start uses.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "support/test_installation.h"

namespace talmiro {
namespace {

// A talmiro-cli run that has started on `home` and waits for the rest of its script on its
// standard input.
class RunningCli {
 public:
  RunningCli(const std::string& home, const std::string& log) : log_(log) {
    pipe_ = ::popen((std::string(TALMIRO_CLI) + " --home " + home + " --profile " + home + "/profile.ini run - > " +
                     log + " 2>&1")
                        .c_str(),
                    "w");
    // A disabled command answers at once: once its line is out, the start is behind it.
    std::fputs("tab filler\ncommand \"&Nesting\"\n", pipe_);
    std::fflush(pipe_);
    for (int i = 0; i < 600 && !Started(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ~RunningCli() {
    if (pipe_) End();
  }
  bool Started() const { return testing::ReadHostFile(log_).find("DISABLED") != std::string::npos; }
  int End() {
    const int raw = ::pclose(pipe_);
    pipe_ = nullptr;
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }

 private:
  std::string log_;
  FILE* pipe_ = nullptr;
};

TEST(SingleInstance, ASecondStartOnTheSameInstallationIsRefused) {
  testing::TempDir dir;
  const std::string home = dir.path() + "/home";
  ASSERT_EQ(testing::RunCommandLine(std::string(TALMIRO_CLI) + " --home " + home + " init").status, 0);
  std::filesystem::create_directory_symlink(home, dir.path() + "/link");
  RunningCli first(home, dir.path() + "/first.log");
  ASSERT_TRUE(first.Started()) << testing::ReadHostFile(dir.path() + "/first.log");

  struct Case {
    const char* what;
    std::string command;
  };
  const std::string cli = std::string(TALMIRO_CLI);
  const std::string script = " --profile " + dir.path() + "/p.ini run - < /dev/null";
  const Case cases[] = {
      {"the same path", cli + " --home " + home + script},
      {"a trailing slash", cli + " --home " + home + "/" + script},
      {"a symbolic link", cli + " --home " + dir.path() + "/link" + script},
      {"no runtime folder", "env -u XDG_RUNTIME_DIR " + cli + " --home " + home + script},
      {"another runtime folder", "XDG_RUNTIME_DIR=" + dir.path() + " " + cli + " --home " + home + script},
      {"the home from the environment", "TALMIRO_HOME=" + home + "/. " + cli + script},
  };
  for (const Case& c : cases) {
    const testing::CommandRun second = testing::RunCommandLine(c.command);
    EXPECT_EQ(second.status, 4) << c.what << "\n" << second.out;
    EXPECT_NE(second.out.find("Talmiro is already running on"), std::string::npos) << c.what << "\n" << second.out;
  }
  // Nor is the installation made anew under it.
  const std::string ini = testing::ReadHostFile(home + "/suite.ini");
  testing::WriteHostFile(home + "/suite.ini", ini + "; kept\n");
  const testing::CommandRun init = testing::RunCommandLine(cli + " --home " + dir.path() + "/link init --force");
  EXPECT_EQ(init.status, 4) << init.out;
  EXPECT_EQ(testing::ReadHostFile(home + "/suite.ini"), ini + "; kept\n");
  EXPECT_EQ(first.End(), 0) << testing::ReadHostFile(dir.path() + "/first.log");
  EXPECT_FALSE(testing::HostExists(home + "/Nesting.lock")) << "the lock file goes with its program";

  // Once the first has ended, the installation is free again.
  const testing::CommandRun after = testing::RunCommandLine(cli + " --home " + dir.path() + "/link" + script);
  EXPECT_EQ(after.status, 0) << after.out;
}

}  // namespace
}  // namespace talmiro
