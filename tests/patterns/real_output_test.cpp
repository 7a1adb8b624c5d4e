/*
 * Exercises the text file RealOutput.dat, which maps the temporary name of a pattern to its real
 * folder and output name. Writing goes in a fixed order: open, one call per line, close; the
 * finished file begins with a three-digit count of its lines. Lookups go by name or by line number
 * and read no further than that count. When a line fails, the close fails too and the file is
 * removed, so a later lookup can't meet a half-written list or the names of an earlier run.
 */
#include "patterns/real_output.h"

#include <gtest/gtest.h>

#include "config/system_folders.h"
#include "patterns/result_files.h"
#include "platform/fault_injection.h"

namespace talmiro::patterns {
namespace {

using testing::ReadRealOutputFile;
using testing::WriteRealOutput;

class RealOutputTest : public ::testing::Test {
 protected:
  // The folders have to be loaded first: the place of RealOutput.dat and the default output folder
  // that lines are completed with both depend on them.
  void SetUp() override { config::NsLoadFolders(); }
  std::vector<std::string> Texts() { return inst_.ui().Texts(); }
  // The path in the form the messages show it. Checks of the file on the host's disk go through
  // TempHost() instead.
  static std::string Path() { return "c:\\zelta\\fms\\temp\\RealOutput.dat"; }

  testing::TestInstallation inst_;
};

TEST_F(RealOutputTest, WritesAndFindsLinesByNameOrNumber) {
  ASSERT_EQ(NsOpenCreateRealOutput(), 1);
  // The second argument is a complete folder and is written as it is; the third is a subfolder of
  // the default output folder, used when the second is absent.
  ASSERT_EQ(NsWriteRealOutputRecord("~TEMP01", "C:\\OUT", std::nullopt, "A"), 1);
  ASSERT_EQ(NsWriteRealOutputRecord("~TEMP02", std::nullopt, "JOBS", "B"), 1);
  // An empty subfolder gives the output folder itself, without a backslash at the end.
  ASSERT_EQ(NsWriteRealOutputRecord("~TEMP03", std::nullopt, "", "C"), 1);
  // An empty folder is not the same as an absent one: it is written as an empty field and not
  // replaced by the default.
  ASSERT_EQ(NsWriteRealOutputRecord("~TEMP04", "", std::nullopt, "D"), 1);
  ASSERT_EQ(NsCloseRealOutput(), 1);
  EXPECT_EQ(ReadRealOutputFile(inst_),
            "004\n1,~TEMP01,C:\\OUT,A\n2,~TEMP02,c:\\zelta\\fms\\out\\JOBS,B\n"
            "3,~TEMP03,c:\\zelta\\fms\\out,C\n4,~TEMP04,,D\n");

  struct Case {
    const char* name;
    int index;
    int result;
    const char* folder;
    const char* output;
  } cases[] = {
      {"~temp02", 0, 1, "c:\\zelta\\fms\\out\\JOBS", "B"},
      {"", 3, 1, "c:\\zelta\\fms\\out", "C"},
      {"~TEMP01", 4, 1, "", "D"},
      {"~TEMP04", 0, 1, "", "D"},
      {"~TEMP09", 0, 0, "-", "-"},
  };
  for (const Case& c : cases) {
    // The dash tells an argument that was left alone from one that was set to empty. A failed
    // search must leave both dashes, while ~TEMP04 must turn the folder into an empty string.
    std::string folder = "-";
    std::string output = "-";
    EXPECT_EQ(NsReadRealOutput(c.name, c.index, folder, output), c.result) << c.name << c.index;
    EXPECT_EQ(folder, c.folder);
    EXPECT_EQ(output, c.output);
  }
  // A name that is not found is an ordinary result and shows no message.
  EXPECT_TRUE(Texts().empty());
}

TEST_F(RealOutputTest, RefusesALineWithoutFolders) {
  ASSERT_EQ(NsOpenCreateRealOutput(), 1);
  EXPECT_EQ(NsWriteRealOutputRecord("~TEMP01", std::nullopt, std::nullopt, "A"), 0);
  EXPECT_EQ(Texts(), std::vector<std::string>{"out_dir is NULL. Cannot write path in RealOutput.dat"});
  // One refused line spoils the whole file: the close reports failure and nothing is left on disk.
  EXPECT_EQ(NsCloseRealOutput(), 0);
  EXPECT_FALSE(testing::HostExists(testing::TempHost(inst_) + "RealOutput.dat"));
  // The arguments are good this time, so only the closed file can be the reason for the refusal.
  EXPECT_EQ(NsWriteRealOutputRecord("~TEMP01", "C:\\OUT", std::nullopt, "A"), 0) << "not open";
  EXPECT_EQ(Texts().back(), "Unable to write pattern record to RealOutput.dat");
}

TEST_F(RealOutputTest, AFailedRewriteLeavesNoOldNames) {
  const std::string previous = "001\n1,~TEMP01,C:\\OUT,OLD\n";
  WriteRealOutput(inst_, previous);
  ASSERT_EQ(NsOpenCreateRealOutput(), 1);
  // This fault hits the first write after the open, while a complete file of an earlier run was in
  // place. Unlike a failed save of the patterns, the old file must not survive.
  platform::Faults().FailNth(platform::FaultOp::kWrite, 1, 5);
  EXPECT_EQ(NsWriteRealOutputRecord("~TEMP01", "C:\\OUT", std::nullopt, "NEW"), 0);
  EXPECT_EQ(NsCloseRealOutput(), 0);
  EXPECT_FALSE(testing::HostExists(testing::TempHost(inst_) + "RealOutput.dat"))
      << "the previous run's names could map this run's patterns";

  // Error 13 is the system's "permission denied"; the open reports it with its own message.
  platform::Faults().FailNth(platform::FaultOp::kOpen, 1, 13);
  EXPECT_EQ(NsOpenCreateRealOutput(), 0);
  EXPECT_EQ(Texts().back(), "Unable to open " + Path());
}

TEST_F(RealOutputTest, MalformedFiles) {
  struct Case {
    const char* what;
    std::string content;
    int result;
    std::string message;
  } cases[] = {
      {"empty", "", 0, "Unable to read header of " + Path()},
      {"fewer lines than counted", "003\n1,~TEMP09,C:\\OUT,A\n", 0, "Unable to read pattern record of " + Path()},
      {"short lines skipped", "003\ngarbage\n2,~TEMP01\n3,~TEMP01,C:\\X,NAME\n", 1, ""},
      {"count below the lines", "001\n1,~TEMP02,C:\\OUT,A\n2,~TEMP01,C:\\OUT,B\n", 0, ""},
      {"no line feed at the end", "001\n1,~TEMP01,C:\\X,NAME", 1, ""},
      {"windows line ends", "001\r\n1,~TEMP01,C:\\X,NAME\r\n", 1, ""},
      {"binary", std::string("\x05\0\xff,,,\n", 8), 0, ""},
  };
  for (const Case& c : cases) {
    inst_.ui().Clear();
    WriteRealOutput(inst_, c.content);
    std::string folder;
    std::string output;
    EXPECT_EQ(NsGetOutputNameByTempName("~TEMP01", folder, output), c.result) << c.what;
    if (c.result == 1) {
      EXPECT_EQ(folder, "C:\\X") << c.what;
      EXPECT_EQ(output, "NAME") << c.what;
    }
    // An empty message in the table means that nothing may be shown at all.
    EXPECT_EQ(Texts(), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message})
        << c.what;
  }
  std::remove((testing::TempHost(inst_) + "RealOutput.dat").c_str());
  std::string folder;
  std::string output;
  EXPECT_EQ(NsGetOutputNameByTempName("~TEMP01", folder, output), 0);
  EXPECT_EQ(Texts().back(), "Unable to open " + Path());
}

TEST_F(RealOutputTest, ScheduleName) {
  // The "x" shows that the call really overwrites its argument, even when the schedule name is
  // empty.
  std::string name = "x";
  EXPECT_EQ(NsGetScheduleName(name), 1);
  EXPECT_EQ(name, "");
  EXPECT_EQ(NsSetScheduleName("JOB7"), 1);
  EXPECT_EQ(NsGetScheduleName(name), 1);
  EXPECT_EQ(name, "JOB7");
}

}  // namespace
}  // namespace talmiro::patterns
