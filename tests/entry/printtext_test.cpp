// The stand-in text printer program, run as the launcher runs it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <regex>

#include "support/test_installation.h"

namespace talmiro::entry {
namespace {

using testing::ReadHostFile;
using testing::TestInstallation;
using testing::WriteHostFile;

// Each parent_path drops one component, so the four of them remove the program's own name and
// three folders, leaving <build>. Building the command line program at another depth would break
// this path.
std::string PrinttextProgram() {
  // The engines are built beside the shells: <build>/engines next to <build>/src/shell/cli.
  const auto build = std::filesystem::path(TALMIRO_CLI).parent_path().parent_path().parent_path().parent_path();
  return (build / "engines" / "printtext").string();
}

struct Result {
  int status;
  std::string output;
};

// Runs printtext with PATH limited to `bin` (so that no real print system is reached).
Result RunPrinttext(TestInstallation& inst, const std::string& bin, const std::string& file) {
  // The new PATH holds for printtext alone, which is itself started by its full path. The single
  // quotes keep the backslashes, the blank and the semicolon of the file name from the shell; a
  // path with a single quote in it would end the quoting early.
  const std::string command = "env PATH='" + bin + "' TALMIRO_HOME='" + inst.root() + "' '" +
                              PrinttextProgram() + "' /p '" + file + "'";
  // Standard error is kept apart, since the tests compare the exact text of standard output.
  const testing::CommandRun run = testing::RunCommandLine(command, /*joinErrors=*/false);
  return Result{run.status, run.out};
}

void WriteScript(const std::string& path, const std::string& body) {
  WriteHostFile(path, "#!/bin/sh\n" + body);
  ::chmod(path.c_str(), 0755);
}

class PrinttextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp, and the test body is then not run.
    if (!std::filesystem::exists(PrinttextProgram())) GTEST_SKIP() << "printtext not built";
    bin_ = inst_.root() + "/bin";
    std::filesystem::create_directories(bin_);
    WriteHostFile(inst_.driveC() + "/zelta/fms/temp/a b;x.txt", "LISTING\n");
  }
  TestInstallation inst_;
  std::string bin_;
};

TEST_F(PrinttextTest, WithoutAPrintQueueKeepsACopyInTheOutputFolder) {
  const Result r = RunPrinttext(inst_, bin_, "C:\\zelta\\fms\\temp\\a b;x.txt");
  ASSERT_EQ(r.status, 0) << r.output;
  std::smatch m;
  ASSERT_TRUE(std::regex_match(r.output, m, std::regex("(.*/NstPrint-\\d{8}-\\d{6}\\.txt)\n")))
      << r.output;
  EXPECT_EQ(ReadHostFile(m[1]), "LISTING\n");
  EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::path(m[1].str()).parent_path(),
                                          inst_.driveC() + "/zelta/fms/out"));
}

TEST_F(PrinttextTest, WithAPrintQueuePrintsTheFileAsOneArgument) {
  // The lpstat script reports a queue that accepts requests. The lp script writes one bracketed
  // line per argument, so a name split at its blank would show as an extra line.
  WriteScript(bin_ + "/lpstat", "echo 'office accepting requests'\n");
  WriteScript(bin_ + "/lp", "for a in \"$@\"; do echo \"[$a]\"; done > '" + inst_.root() + "/lp.args'\n");
  const Result r = RunPrinttext(inst_, bin_, "C:\\zelta\\fms\\temp\\a b;x.txt");
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string hostFile = std::filesystem::canonical(inst_.driveC() + "/zelta/fms/temp/a b;x.txt");
  EXPECT_EQ(ReadHostFile(inst_.root() + "/lp.args"), "[--]\n[" + hostFile + "]\n");
  EXPECT_EQ(r.output, "");
}

TEST_F(PrinttextTest, MissingFileFails) {
  const Result r = RunPrinttext(inst_, bin_, "C:\\zelta\\fms\\temp\\none.txt");
  EXPECT_EQ(r.status, 1);
}

}  // namespace
}  // namespace talmiro::entry
