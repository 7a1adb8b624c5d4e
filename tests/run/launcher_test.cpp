/*
 * Checks how a program name and its arguments become a command line, and how the launcher starts,
 * awaits and polls programs. The command line tests call BuildCommandLine directly, while the
 * launcher tests start real child processes through links in the test installation's bin folder.
 * Such a child ends with a queued or requested exit code and logs its arguments, which Calls()
 * reads back. A child logs in its own time, so tests whose starter does not wait poll the log up
 * to a limit.
 */
#include "run/launcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "config/system_folders.h"
#include "platform/dos_path.h"
#include "run/command_line.h"
#include "run/fake_programs.h"

namespace talmiro::run {
namespace {

using testing::Calls;
using testing::FmsBinHost;
using testing::LinkFakePrograms;
using testing::QueueExitCodes;

// The text carries quotes around a token with a blank, while argv holds the bare token. Quotes
// brought along by the caller are not doubled, and a lone opening quote gives the same result as a
// full pair. An empty argument still adds its separating blank to the text but no entry to argv.
TEST(CommandLineTest, JoinsAndQuotesTokens) {
  struct Case {
    const char* program;
    std::vector<std::string> arguments;
    const char* text;
    std::vector<std::string> argv;
  } cases[] = {
      {"NSTSCHED", {"EnableReverse"}, "NSTSCHED EnableReverse", {"NSTSCHED", "EnableReverse"}},
      {"NSTPDRAW", {"C:\\MY PARTS\\A"}, "NSTPDRAW \"C:\\MY PARTS\\A\"", {"NSTPDRAW", "C:\\MY PARTS\\A"}},
      {"NSTPDRAW", {"\"C:\\MY PARTS\\A\""}, "NSTPDRAW \"C:\\MY PARTS\\A\"", {"NSTPDRAW", "C:\\MY PARTS\\A"}},
      {"NSTPDRAW", {"\"C:\\MY PARTS\\A"}, "NSTPDRAW \"C:\\MY PARTS\\A\"", {"NSTPDRAW", "C:\\MY PARTS\\A"}},
      {"MY TOOL", {"1", "2"}, "\"MY TOOL\" 1 2", {"MY TOOL", "1", "2"}},
      {"NSTSCHED", {""}, "NSTSCHED ", {"NSTSCHED"}},
      {"NSTMATER", {}, "NSTMATER", {"NSTMATER"}},
      {"PRINTTEXT.EXE", {"PRINTTEXT.EXE", "C:\\TEMP\\A.TXT", "/p"},
       "PRINTTEXT.EXE PRINTTEXT.EXE C:\\TEMP\\A.TXT /p",
       {"PRINTTEXT.EXE", "PRINTTEXT.EXE", "C:\\TEMP\\A.TXT", "/p"}},
  };
  for (const Case& c : cases) {
    CommandLine line;
    ASSERT_TRUE(BuildCommandLine(c.program, c.arguments, line)) << c.text;
    EXPECT_EQ(line.text, c.text);
    EXPECT_EQ(line.argv, c.argv) << c.text;
  }
}

TEST(CommandLineTest, EnforcesTheLengthAndQuotingLimits) {
  CommandLine line;
  // "FNPOST " is 7 characters: an argument of 1528 gives exactly 1535.
  EXPECT_TRUE(BuildCommandLine("FNPOST", {std::string(1528, 'x')}, line));
  EXPECT_EQ(line.text.size(), 1535u);
  EXPECT_FALSE(BuildCommandLine("FNPOST", {std::string(1529, 'x')}, line));
  // Neither argument is too long alone, but 7 + 1500 + 1 + 36 makes 1544, so the limit must be
  // checked on the sum including the separating blank.
  EXPECT_FALSE(BuildCommandLine("FNPOST", {std::string(1500, 'x'), "abcdefghijklmnopqrstuvwxyz0123456789"}, line));
  // A token with a blank may be quoted up to 297 characters.
  EXPECT_TRUE(BuildCommandLine("FNPOST", {std::string(290, 'x') + " " + std::string(6, 'y')}, line));
  // 296 characters and a trailing blank make 297 again, so the position of the blank does not
  // matter, only the length of the token.
  EXPECT_TRUE(BuildCommandLine("FNPOST", {std::string(296, 'x') + " "}, line));
  EXPECT_FALSE(BuildCommandLine("FNPOST", {std::string(297, 'x') + " "}, line)) << "298 to quote";
  EXPECT_TRUE(BuildCommandLine("FNPOST", {std::string(400, 'x')}, line)) << "needs no quotes";
}

class LauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config::NsLoadFolders();
    config::NsComputeDataFilePaths();
    bin_ = FmsBinHost(inst_);
    LinkFakePrograms(bin_, {"FAKE", "printtext", "GcodeSim"});
  }

  testing::TestInstallation inst_;
  std::string bin_;
};

// The starters return either an exit code or a process, so each lambda reduces its own to a bool.
// 14 + 1521 gives the longest accepted line of 1535, and one more character must be refused with a
// message naming the starter.
TEST_F(LauncherTest, StartsALineOf1535AndRefusesOneMore) {
  using Starter = std::function<bool(const std::vector<std::string>&)>;
  struct Case {
    const char* name;
    Starter start;
  } starters[] = {
      {"spawnlp_hide",
       [](const std::vector<std::string>& a) { return spawnlp_hide(0, "FAKE", a) == 0; }},
      {"spawnlp_win_hide", [](const std::vector<std::string>& a) { return spawnlp_win_hide("FAKE", a).valid(); }},
      {"spawnlp_win", [](const std::vector<std::string>& a) { return spawnlp_win("FAKE", a).valid(); }},
  };
  // FAKE is passed without a path, so the current folder is first set to the one holding its link.
  SetWorkingFolderBin();
  for (const Case& c : starters) {
    inst_.ui().Clear();
    // "FAKE --exit 0 " is 14 characters.
    EXPECT_TRUE(c.start({"--exit", "0", std::string(1521, 'p')})) << c.name;
    EXPECT_TRUE(inst_.ui().messages.empty()) << c.name;
    EXPECT_FALSE(c.start({"--exit", "0", std::string(1522, 'p')})) << c.name;
    ASSERT_EQ(inst_.ui().messages.size(), 1u) << c.name;
    const ui::MessageRequest& box = inst_.ui().messages[0].request;
    EXPECT_EQ(box.text, std::string("Fatal error: Command string overflow at ") + c.name + "()");
    EXPECT_EQ(box.caption, "Talmiro");
    EXPECT_EQ(box.icon, ui::Icon::kError);
  }
  // Waits up to three seconds for the three accepted starts to be logged, then a little longer, so
  // that a wrongly started fourth would have time to show up.
  for (int i = 0; i < 300 && Calls(bin_).size() < 3; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(Calls(bin_).size(), 3u) << "the refused lines started nothing";
}

// The link is called printtext but the start uses PRINTTEXT.EXE, so the program has to be found
// despite the different case and the extension. The name appears twice in the log because it is
// also passed as the first argument. A program with no link yields -1, which sets it apart from
// the exit code 4 above.
TEST_F(LauncherTest, StartAndWaitRunsTheUpperCaseProgramFromTheBinFolder) {
  QueueExitCodes(bin_, "PRINTTEXT", {"4"});
  EXPECT_EQ(StartAndWait("printtext", "C:\\TEMP\\LIST.TXT", "/p"), 4);
  EXPECT_EQ(Calls(bin_), std::vector<std::string>{"PRINTTEXT.EXE\tPRINTTEXT.EXE\tC:\\TEMP\\LIST.TXT\t/p"});
  EXPECT_TRUE(inst_.ui().messages.empty());

  EXPECT_EQ(StartAndWait("nstprint", "A.TXT", "/p"), -1);
  EXPECT_EQ(inst_.ui().Texts(), std::vector<std::string>{"Error Execute (spawnlp)\nnstprint"});
}

// The child sleeps 300 ms so that the first poll finds it running: the result is 0 and code keeps
// its 77. Once it has ended the result is 1 and code is filled in, and a process that was never
// started gives -1.
TEST_F(LauncherTest, ExitCodeProcessTellsRunningEndedAndFailed) {
  SetWorkingFolderBin();
  platform::Process process = spawnlp_win("FAKE", {"--exit", "9", "--sleep", "300"});
  ASSERT_TRUE(process.valid());
  int code = 77;
  EXPECT_EQ(exit_code_process(process, code), 0);
  EXPECT_EQ(code, 77);
  int result = 0;
  for (int i = 0; i < 300 && (result = exit_code_process(process, code)) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(result, 1);
  EXPECT_EQ(code, 9);
  platform::Process none;
  EXPECT_EQ(exit_code_process(none, code), -1);
}

TEST_F(LauncherTest, WorkingFolders) {
  platform::DosFileSystem& dos = platform::Dos();
  SetWorkingFolderBin();
  EXPECT_EQ(dos.CurrentFolder(), "C:\\zelta\\fms\\bin");
  SetWorkingFolderKlp();
  EXPECT_EQ(dos.CurrentFolder(), "C:\\zelta\\klp\\bin");

  // StartGcodeSim leaves the current folder as it found it.
  ASSERT_TRUE(dos.ChangeFolder("C:\\zelta\\fms\\data"));
  StartGcodeSim("C:\\ZELTA\\FMS\\INP\\PART1.GMT");
  EXPECT_EQ(dos.CurrentFolder(), "C:\\zelta\\fms\\data");
  std::vector<std::string> calls;
  // The start does not wait for the program, so its log line is polled for up to three seconds.
  for (int i = 0; i < 300 && (calls = Calls(bin_)).empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(calls, std::vector<std::string>{"GcodeSim\tC:\\ZELTA\\FMS\\INP\\PART1.GMT\t0\t0"});
}

}  // namespace
}  // namespace talmiro::run
