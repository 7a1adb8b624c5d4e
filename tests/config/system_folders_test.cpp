/*
 * Checks how the folder values of suite.ini are loaded, completed and then joined with names into
 * paths. NsLoadFolders fills the global Folders(), from which the path functions build their
 * results, so a test loads first and then overwrites single fields to reach a special case. The
 * expected strings fix the details callers depend on: trailing backslashes, drive letters and the
 * tail of the input folder.
 */
#include "config/system_folders.h"

#include <gtest/gtest.h>

#include "config/folder_paths.h"
#include "suite/sys_path_lib.h"
#include "support/test_installation.h"

namespace talmiro::config {
namespace {

using testing::TestInstallation;

// Replaces the "File Path" section by the given keys.
void SetFilePaths(TestInstallation& inst, std::vector<std::pair<std::string, std::string>> values) {
  // The whole file is replaced, so the drive mapping has to be written again or C: would no longer
  // lead into the test installation. Reopen then makes the new content count.
  std::string ini = "[Drives]\nC=" + inst.driveC() + "\n[File Path]\n";
  for (const auto& [key, value] : values) ini += key + "=" + value + "\n";
  testing::WriteHostFile(inst.root() + "/suite.ini", ini);
  inst.Reopen();
}

// Batch and schedule folders are kept without their drive, and FMS_INP without a closing
// backslash, unlike the data and laser folders.
TEST(NsLoadFolders, DefaultInstallation) {
  TestInstallation inst;
  NsLoadFolders();
  const SystemFolders& f = Folders();
  EXPECT_EQ(f.Zelta, "c:\\zelta\\");
  EXPECT_EQ(f.FMS_INP, "c:\\zelta\\inp");
  EXPECT_EQ(f.FMS_DATA, "c:\\zelta\\fms\\data\\");
  EXPECT_EQ(f.LASER, "c:\\zelta\\laser\\");
  EXPECT_EQ(f.FMS_BATCH, "\\zelta\\fms\\batch\\");
  EXPECT_EQ(f.Zelta_SCHEDULE, "\\zelta\\fms\\schedule\\");
  EXPECT_EQ(f.inputTail, "inp");
  EXPECT_EQ(f.outputTail, "out");
  EXPECT_TRUE(inst.ui().messages.empty());
  NsComputeDataFilePaths();
  EXPECT_EQ(f.dataFiles.nstConf, "c:\\zelta\\fms\\data\\NSTCONF.DAT");
  EXPECT_EQ(f.dataFiles.nstPr, "c:\\zelta\\fms\\data\\NST.PR");
  EXPECT_EQ(f.dataFiles.nstBlank, "c:\\zelta\\fms\\data\\NSTBLANK.DAT");
}

TEST(NsLoadFolders, FallbacksMessagesAndValueRules) {
  TestInstallation inst;
  SetFilePaths(inst, {{"Zelta", "C:\\ZELTA\\"},
                      {"FMS_INP", "C:\\A\\VERYLONGFOLDERNAME"},
                      {"FMS_DATA", "c:\\d\\"},
                      {"FMS_BATCH", "E:\\BATCH"},
                      {"Zelta_SCHEDULE", "D:\\SCHED\\"}});
  NsLoadFolders();
  const SystemFolders& f = Folders();
  // No FMS_OUT, LASER_INP, LASER_OUT: all three are FMS_INP, without a message.
  EXPECT_EQ(f.FMS_OUT, "C:\\A\\VERYLONGFOLDERNAME");
  EXPECT_EQ(f.LASER_INP, f.FMS_INP);
  EXPECT_EQ(f.LASER_OUT, f.FMS_INP);
  // The tail is the last part of the folder, cut to 12 characters: the 18 of VERYLONGFOLDERNAME
  // become VERYLONGFOLD.
  EXPECT_EQ(f.inputTail, "VERYLONGFOLD");
  EXPECT_EQ(f.outputTail, "VERYLONGFOLD");
  // Backslash appended even after one: the PERM folder gets two.
  EXPECT_EQ(f.Zelta, "C:\\ZELTA\\\\");
  EXPECT_EQ(NsPermPath("PX2510.PAR"), "C:\\ZELTA\\\\PERM\\PX2510.PAR");
  EXPECT_EQ(f.LASER, "C:\\ZELTA\\\\");  // the Zelta value before its backslash, then one more
  EXPECT_EQ(f.FMS_BATCH, "\\BATCH\\");
  // The drive is dropped as for the batch folder, but the backslash already at the end is not
  // doubled, in contrast to the Zelta folder.
  EXPECT_EQ(f.Zelta_SCHEDULE, "\\SCHED\\");
  // FMS_BIN and FMS_TEMP have no fallback.
  EXPECT_EQ(inst.ui().Texts(), (std::vector<std::string>{"FMS_BIN: No such environment variable.",
                                                          "FMS_TEMP: No such environment variable."}));
  // A missing value keeps what it had at the previous load.
  Folders().FMS_BIN = "c:\\kept\\";
  // FMS_BIN is still absent from the file, so the value set by hand has to survive the second
  // load.
  NsLoadFolders();
  EXPECT_EQ(Folders().FMS_BIN, "c:\\kept\\");
}

// A drive in the name replaces the drive of the folder and the rest is joined on: "D:PART1" gives
// D: with the folder path and then PART1. An empty name gives just the folder with its backslash.
TEST(FolderPaths, InputJoinAndTempPaths) {
  TestInstallation inst;
  NsLoadFolders();
  Folders().FMS_INP = "C:\\ZELTA\\FMS\\INP";
  Folders().inputTail = "INP";
  struct Case {
    const char* name;
    const char* expected;
  } cases[] = {
      {"PART1", "C:\\ZELTA\\FMS\\INP\\PART1"},
      {"D:PART1", "D:\\ZELTA\\FMS\\INP\\PART1"},
      {"X:", "X:\\ZELTA\\FMS\\INP\\"},
      {"", "C:\\ZELTA\\FMS\\INP\\"},
  };
  for (const Case& c : cases) EXPECT_EQ(NsInputPath(c.name), c.expected) << c.name;
  EXPECT_EQ(NsInputPathExt("PART1", "MRP"), "C:\\ZELTA\\FMS\\INP\\PART1.MRP");
  EXPECT_EQ(NsInputPathExt("PART1", ""), "C:\\ZELTA\\FMS\\INP\\PART1");
  // A folder that ends with a backslash has an empty tail: no second backslash.
  Folders().FMS_INP = "C:\\ZELTA\\FMS\\INP\\";
  // The two fields must be changed together, because the tail decides whether a backslash is put
  // in before the name.
  Folders().inputTail = "";
  EXPECT_EQ(NsInputPath("PART1"), "C:\\ZELTA\\FMS\\INP\\PART1");
  Folders().LASER_INP = "C:\\ZELTA\\LASER\\INP\\";
  EXPECT_EQ(NsLaserInputPathExt("L1", "LCD"), "C:\\ZELTA\\LASER\\INP\\L1.LCD");

  Folders().FMS_TEMP = "c:\\zelta\\fms\\temp\\";
  EXPECT_EQ(NsTempPathOf("D:\\PARTS\\A1.GMT", "UTL"), "c:\\zelta\\fms\\temp\\A1.UTL");
  // Drive and folder are removed and the name is cut at its first dot, so A1.B.GMT becomes A1.UTL
  // and not A1.B.UTL. An empty extension, as in the next case, leaves the name's own in place.
  EXPECT_EQ(NsTempPathOf("D:A1.B.GMT", "UTL"), "c:\\zelta\\fms\\temp\\A1.UTL");
  EXPECT_EQ(NsTempPathOf("D:\\PARTS\\A1.GMT", ""), "c:\\zelta\\fms\\temp\\A1.GMT");
  EXPECT_EQ(NsTempPathOf("NOEXT", "SPO"), "c:\\zelta\\fms\\temp\\NOEXT.SPO");
  EXPECT_EQ(NsDataPath("NST.PR"), "c:\\zelta\\fms\\data\\NST.PR");
  EXPECT_EQ(NsBinPath("NSTNEST"), "c:\\zelta\\fms\\bin\\NSTNEST");
  EXPECT_EQ(NsTempPath("X"), "c:\\zelta\\fms\\temp\\X");
  // The stored batch folder has no drive; the path function puts c: in front.
  EXPECT_EQ(NsBatchPath("LIST"), "c:\\zelta\\fms\\batch\\LIST");
  EXPECT_EQ(NsSchedulePath("S"), "c:\\zelta\\fms\\schedule\\S");
}

// A missing output folder only brings up a message; the result is 1 in both cases, so it does not
// tell them apart. The changed registry value takes effect without another NsLoadFolders here.
TEST(FolderPaths, CheckOutputFolder) {
  TestInstallation inst;
  EXPECT_EQ(NsCheckOutputFolder(), 1);
  EXPECT_TRUE(inst.ui().messages.empty());
  suite::SysPath().NstSetRegistryCharStrValue("File Path", "FMS_OUT", "c:\\gone");
  EXPECT_EQ(NsCheckOutputFolder(), 1);
  EXPECT_EQ(inst.ui().Texts(), (std::vector<std::string>{"Output Directory does not exist. \nc:\\gone "}));
}

}  // namespace
}  // namespace talmiro::config
