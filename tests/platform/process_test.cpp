#include "platform/process.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "support/test_installation.h"

namespace talmiro::platform {
namespace {

namespace fs = std::filesystem;
using testing::ReadHostFile;
using testing::TempDir;

// Runs each test in a fresh working folder with the stand-in program linked under names.
class ProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char cwd[4096];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    saved_ = cwd;
    ASSERT_EQ(::chdir(dir_.path().c_str()), 0);
  }
  // Runs before the members are destroyed, so the working folder is left before dir_ goes away.
  void TearDown() override { ASSERT_EQ(::chdir(saved_.c_str()), 0); }

  std::string Link(const std::string& name, const std::string& folder = {}) {
    const fs::path where = fs::path(folder.empty() ? dir_.path() : folder) / name;
    fs::create_directories(where.parent_path());
    fs::create_symlink(TALMIRO_FAKE_PROGRAM, where);
    return where.string();
  }

  // Polls up to 500 times with 10 ms between, about 5 seconds. It stops at a failure as well as at
  // an end, and kRunning as the result means that the time ran out.
  static Process::Poll WaitForEnd(Process& process, int& code) {
    for (int i = 0; i < 500; ++i) {
      const Process::Poll poll = process.TryExitCode(code);
      if (poll != Process::Poll::kRunning) return poll;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return Process::Poll::kRunning;
  }

  TempDir dir_;
  std::string saved_;
};

class ScopedPath {
 public:
  explicit ScopedPath(const std::string& value) {
    // The old value is copied at once, since setenv may invalidate the pointer that getenv
    // returned. An empty optional means PATH was unset, and the destructor then removes it instead
    // of leaving it empty.
    if (const char* old = std::getenv("PATH")) old_ = old;
    ::setenv("PATH", value.c_str(), 1);
  }
  ~ScopedPath() {
    if (old_) ::setenv("PATH", old_->c_str(), 1);
    else ::unsetenv("PATH");
  }

 private:
  std::optional<std::string> old_;
};

TEST_F(ProcessTest, FindsProgramsWithoutRegardToCaseOrExtension) {
  const std::string nstnest = Link("nstnest");
  const std::string fnpost = Link("Fnpost.EXE");
  const std::string printtext = Link("printtext");
  testing::WriteHostFile(dir_.path() + "/DATA", "not a program");
  ::chmod((dir_.path() + "/DATA").c_str(), 0644);
  // With no usable PATH a hit has to come from the working folder. DATA lies there too but has
  // mode 0644, without execute permission, and is not found.
  ScopedPath path("/nonexistent");

  struct Case {
    const char* name;
    std::string expected;
  } cases[] = {
      {"nstnest", nstnest},         {"NSTNEST", nstnest},    {"NstNest.exe", nstnest},
      {"FNPOST", fnpost},           {"fnpost.exe", fnpost},  {"PRINTTEXT.EXE", printtext},
      {"DATA", ""},                 {"NSTMKLIN", ""},        {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FindProgram(c.name), c.expected) << c.name;
}

TEST_F(ProcessTest, LooksInTheWorkingFolderBeforeThePath) {
  const std::string other = dir_.path() + "/other";
  const std::string onPath = Link("NSTSCHED", other);
  Link("KLP", other);
  const std::string here = Link("klp");
  ScopedPath path(other);
  // "klp" in the working folder wins although the folder on PATH holds a name in the exact case.
  EXPECT_EQ(FindProgram("KLP"), here);
  EXPECT_EQ(FindProgram("NSTSCHED"), onPath);
  EXPECT_EQ(FindProgram(other + "/nstsched"), onPath);
}

TEST_F(ProcessTest, PollsTheExitCodeUntilTheProgramEnds) {
  Link("NSTNEST");
  Process process = Process::Start("NSTNEST", {"NSTNEST", "--exit", "7", "--sleep", "300"},
                                   ShowMode::kHidden);
  ASSERT_TRUE(process.valid());
  // The odd start value -5 shows that a poll leaves `code` alone while the program runs.
  int code = -5;
  EXPECT_EQ(process.TryExitCode(code), Process::Poll::kRunning);
  EXPECT_EQ(code, -5);
  EXPECT_EQ(WaitForEnd(process, code), Process::Poll::kEnded);
  EXPECT_EQ(code, 7);
  code = 0;
  EXPECT_EQ(process.TryExitCode(code), Process::Poll::kEnded) << "the end is remembered";
  EXPECT_EQ(code, 7);
  EXPECT_TRUE(process.Wait(code));
  EXPECT_EQ(code, 7);
  EXPECT_EQ(ReadHostFile(dir_.path() + "/calls.log"), "NSTNEST\t--exit\t7\t--sleep\t300\n");
}

TEST_F(ProcessTest, ReportsFailuresAndSignals) {
  Process none;
  int code = 0;
  EXPECT_EQ(none.TryExitCode(code), Process::Poll::kFailed);
  EXPECT_FALSE(none.Wait(code));

  errno = 0;
  EXPECT_FALSE(Process::Start("NOSUCHPROGRAM", {}, ShowMode::kShown).valid());
  EXPECT_EQ(errno, ENOENT);

  Link("LASTHIT");
  Process process = Process::Start("LASTHIT", {"LASTHIT", "--exit", "0", "--sleep", "10000"},
                                   ShowMode::kHidden);
  ASSERT_TRUE(process.valid());
  ASSERT_EQ(::kill(process.pid(), SIGTERM), 0);
  ASSERT_TRUE(process.Wait(code));
  EXPECT_EQ(code, 128 + SIGTERM);
  EXPECT_EQ(process.endSignal(), SIGTERM) << "told apart from an exit code of the same value";
}

// A program alive and not merely waiting to be collected by its new parent.
bool Alive(int pid) {
  if (::kill(pid, 0) != 0) return false;
  const std::string stat = ReadHostFile("/proc/" + std::to_string(pid) + "/stat");
  const size_t close = stat.rfind(')');
  return close == std::string::npos || close + 2 >= stat.size() || stat[close + 2] != 'Z';
}

TEST_F(ProcessTest, EndingAGroupEndsTheProgramAndWhatItStarted) {
  Link("NSTNEST");
  struct Case {
    const char* plan;
    Group group;
    ShowMode mode;
    bool ended;
  } cases[] = {
      {"child hang", Group::kOwn, ShowMode::kShown, true},
      {"deaf child hang", Group::kOwn, ShowMode::kHidden, true},  // SIGKILL after the grace
      {"child hang", Group::kOwn, ShowMode::kDetached, false},    // a detached program is left alone
      {"child hang", Group::kInherit, ShowMode::kShown, false},   // so is one in this group
  };
  for (const Case& c : cases) {
    testing::WriteHostFile(dir_.path() + "/NSTNEST.plan", c.plan);
    std::remove((dir_.path() + "/NSTNEST.child").c_str());
    Process process = Process::Start("NSTNEST", {"NSTNEST"}, c.mode, c.group);
    ASSERT_TRUE(process.valid()) << c.plan;
    for (int i = 0; i < 500 && ReadHostFile(dir_.path() + "/NSTNEST.child").empty(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const int child = std::atoi(ReadHostFile(dir_.path() + "/NSTNEST.child").c_str());
    ASSERT_GT(child, 0) << c.plan;
    EXPECT_EQ(process.group() == process.pid(), c.ended) << c.plan;
    EXPECT_TRUE(process.EndGroup(std::chrono::milliseconds(300))) << c.plan;
    EXPECT_EQ(Alive(process.pid()), !c.ended) << c.plan;
    EXPECT_EQ(Alive(child), !c.ended) << c.plan;
    if (!c.ended) {
      ::kill(child, SIGKILL);
      ::kill(process.pid(), SIGKILL);
    }
  }
}

// A handle held by an object that lives until the program ends, made before any program was
// started: its destruction at exit must still find the table of started programs.
TEST_F(ProcessTest, AHandleInAStaticObjectOutlivesEverything) {
  Link("GcodeSim");
  static Process early;
  early = Process::Start("GcodeSim", {"GcodeSim", "--exit", "0", "--sleep", "100"}, ShowMode::kShown);
  ASSERT_TRUE(early.valid());
  Process::Start("GcodeSim", {"GcodeSim", "--exit", "0", "--sleep", "100"}, ShowMode::kShown);  // dropped
}

TEST_F(ProcessTest, ShowModesSetTheStreamsAndTheSession) {
  Link("FAKE");
  struct Case {
    ShowMode mode;
    bool devNull;
    int leader;
  } cases[] = {{ShowMode::kHidden, true, 0}, {ShowMode::kDetached, true, 1}, {ShowMode::kShown, false, 0}};
  char ownOut[4096];
  // readlink adds no terminating NUL, so the length n bounds the string.
  const ssize_t n = ::readlink("/proc/self/fd/1", ownOut, sizeof ownOut - 1);
  ASSERT_GT(n, 0);
  const std::string ownStdout(ownOut, static_cast<size_t>(n));
  for (const Case& c : cases) {
    const std::string report = dir_.path() + "/fds.txt";
    Process process = Process::Start("FAKE", {"FAKE", "--fds", report}, c.mode);
    int code = -1;
    ASSERT_TRUE(process.Wait(code));
    const std::string fds = ReadHostFile(report);
    const std::string out = c.devNull ? "/dev/null" : ownStdout;
    EXPECT_NE(fds.find("1 " + out + "\n"), std::string::npos) << fds;
    EXPECT_NE(fds.find("3 closed\n"), std::string::npos) << "no descriptor is inherited\n" << fds;
    EXPECT_NE(fds.find("leader " + std::to_string(c.leader)), std::string::npos) << fds;
  }
}

TEST_F(ProcessTest, ADroppedHandleLeavesTheProgramRunningAndCollectsItsEnd) {
  Link("UL_Nester");
  int pid = 0;
  {
    Process process = Process::Start("UL_NESTER", {"UL_Nester", "--exit", "0", "--sleep", "200"},
                                     ShowMode::kDetached);
    ASSERT_TRUE(process.valid());
    pid = process.pid();
  }
  // Signal 0 sends nothing and just tests that the pid exists. An ended but uncollected program
  // would still exist, so ESRCH below proves that its end was collected.
  EXPECT_EQ(::kill(pid, 0), 0) << "still running after its handle was dropped";
  // The wait is twice the program's 200 ms sleep, which leaves it time to end before the poll.
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  Process none;
  int code = 0;
  none.TryExitCode(code);  // any poll collects the ends of dropped handles
  errno = 0;
  EXPECT_EQ(::kill(pid, 0), -1) << "no zombie left behind";
  EXPECT_EQ(errno, ESRCH);
}

}  // namespace
}  // namespace talmiro::platform
