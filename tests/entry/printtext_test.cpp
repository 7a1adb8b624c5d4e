// The stand-in text printer program, run as the launcher runs it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <regex>

#include "app/view_run_calls.h"
#include "config/system_folders.h"
#include "entry/parts_entry.h"
#include "entry/parts_list_print.h"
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

// Runs printtext with PATH limited to `bin` (so that no real print system is reached), with
// the arguments as the launcher passes them: its own name again, the file, "/p".
Result RunPrinttext(TestInstallation& inst, const std::string& bin, const std::string& file,
                    const std::string& before = "PRINTTEXT.EXE", const std::string& after = "/p") {
  const std::string command = "env PATH='" + bin + "' TALMIRO_HOME='" + inst.root() + "' '" +
                              PrinttextProgram() + "' " + before + " '" + file + "' " + after;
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

// The file is found whatever the order of "/p" and whether the name is repeated.
TEST_F(PrinttextTest, FindsItsFileInEveryArgumentOrder) {
  const std::pair<const char*, const char*> orders[] = {{"", "/p"}, {"/p", ""}, {"PRINTTEXT.EXE /P", ""},
                                                        {"printtext", "/p"}};
  for (const auto& [before, after] : orders) {
    const Result r = RunPrinttext(inst_, bin_, "C:\\zelta\\fms\\temp\\a b;x.txt", before, after);
    EXPECT_EQ(r.status, 0) << before << " FILE " << after << ": " << r.output;
  }
}

// The Print command starts the real printtext from FMS_BIN as the launcher starts every
// program; the listing reaches it (here: kept in the output folder, as no print queue exists).
TEST_F(PrinttextTest, ThePrintCommandReachesIt) {
  std::filesystem::create_directories(inst_.driveC() + "/zelta/fms/bin");
  std::filesystem::create_symlink(PrinttextProgram(), inst_.driveC() + "/zelta/fms/bin/printtext");
  const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", bin_.c_str(), 1);
  ::setenv("TALMIRO_HOME", inst_.root().c_str(), 1);
  config::NsLoadFolders();
  app::UseLauncherForPrinting();
  PartEntry& row = Parts().row(Parts().InsertAt(0));
  row.filePath = "C:\\PARTS\\A";
  row.set_partsNo("A");

  EXPECT_EQ(PrintPartsEntry(), 1);
  SetTextPrinter(nullptr);
  ::setenv("PATH", savedPath.c_str(), 1);
  ::unsetenv("TALMIRO_HOME");
  EXPECT_TRUE(inst_.ui().Texts().empty()) << inst_.ui().Texts()[0];
  std::vector<std::string> kept;
  for (const auto& entry : std::filesystem::directory_iterator(inst_.driveC() + "/zelta/fms/out")) {
    kept.push_back(entry.path().filename().string());
  }
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(ReadHostFile(inst_.driveC() + "/zelta/fms/out/" + kept[0]),
            ReadHostFile(inst_.driveC() + "/zelta/fms/temp/NstPrint.txt"));
}

TEST_F(PrinttextTest, MissingFileFails) {
  const Result r = RunPrinttext(inst_, bin_, "C:\\zelta\\fms\\temp\\none.txt");
  EXPECT_EQ(r.status, 1);
}

}  // namespace
}  // namespace talmiro::entry
