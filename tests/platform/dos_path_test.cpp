#include "platform/dos_path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file.h"
#include "platform/file_system.h"
#include "support/test_installation.h"

namespace talmiro::platform {
namespace {

using testing::TestInstallation;
using testing::WriteHostFile;

struct FullPathCase {
  const char* path;
  const char* expected;  // nullptr: refused
  int error;
};

TEST(DosPath, FullPathForms) {
  TestInstallation inst;
  ASSERT_TRUE(Dos().ChangeFolder("C:\\zelta\\fms"));
  const FullPathCase cases[] = {
      {"C:\\ZELTA\\FMS\\DATA\\NSTCONF.DAT", "C:\\ZELTA\\FMS\\DATA\\NSTCONF.DAT", 0},
      {"c:/zelta/fms/data/", "C:\\zelta\\fms\\data", 0},             // '/' accepted
      {"\\BATCH\\", "C:\\BATCH", 0},                                 // rooted on the current drive
      {"PART1", "C:\\zelta\\fms\\PART1", 0},                         // relative to the current folder
      {"C:~SYS\\~N001", "C:\\zelta\\fms\\~SYS\\~N001", 0},          // drive-relative
      {"data\\.\\..\\bin\\A.MRP", "C:\\zelta\\fms\\bin\\A.MRP", 0},  // . and ..
      {"C:\\A\\..\\..\\X", nullptr, ENOENT},                         // leaves the drive root
      {"..\\..\\..", nullptr, ENOENT},
      {"Q:\\X", nullptr, ENODEV},                                    // drive not mapped
      {"Z:\\tmp", "Z:\\tmp", 0},                                     // Z: maps the host root
  };
  for (const FullPathCase& c : cases) {
    SCOPED_TRACE(c.path);
    std::string out;
    int error = -1;
    const bool ok = Dos().FullPath(c.path, out, error);
    EXPECT_EQ(ok, c.expected != nullptr);
    EXPECT_EQ(error, c.error);
    if (c.expected) {
      EXPECT_EQ(out, c.expected);
    }
  }
}

TEST(DosPath, ResolvesWithoutRegardToCaseExactMatchFirst) {
  TestInstallation inst;
  const std::string data = inst.driveC() + "/zelta/fms/data";
  WriteHostFile(data + "/NSTCONF.DAT", "upper");
  WriteHostFile(data + "/nstconf.dat", "lower");
  WriteHostFile(data + "/Mixed.Txt", "mixed");
  struct Case {
    const char* dos;
    std::string host;
  } cases[] = {
      {"C:\\ZELTA\\FMS\\DATA\\NSTCONF.DAT", data + "/NSTCONF.DAT"},  // exact match wins
      {"C:\\zelta\\fms\\data\\nstconf.dat", data + "/nstconf.dat"},
      {"C:\\Zelta\\Fms\\Data\\NstConf.Dat", data + "/NSTCONF.DAT"},  // first without regard to case
      {"c:\\ZELTA\\FMS\\DATA\\MIXED.TXT", data + "/Mixed.Txt"},
      // A missing file keeps the given case below the folders that exist.
      {"C:\\ZELTA\\FMS\\DATA\\NewFile.DAT", data + "/NewFile.DAT"},
      {"C:\\ZELTA\\NEW\\Deeper\\x", inst.driveC() + "/zelta/NEW/Deeper/x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dos);
    const HostPath host = Dos().Resolve(c.dos);
    ASSERT_TRUE(host.ok()) << host.reason;
    EXPECT_EQ(host.host, c.host);
  }
  const HostPath unmapped = Dos().Resolve("R:\\X");
  EXPECT_EQ(unmapped.error, ENODEV);
  EXPECT_NE(unmapped.reason.find("R:"), std::string::npos);
}

// The names found without regard to case follow every change of the folder, also one made
// by another program between two lookups, and many lookups in one folder read it once.
TEST(DosPath, CaseSearchFollowsChangesMadeByOtherPrograms) {
  TestInstallation inst;
  const std::string data = inst.driveC() + "/zelta/fms/data";
  WriteHostFile(data + "/part.gcd", "p");
  auto resolved = [](const char* dos) { return Dos().Resolve(dos).host; };
  auto shell = [](const std::string& command) {
    return testing::RunCommandLine(command).status;
  };
  EXPECT_EQ(resolved("C:\\ZELTA\\FMS\\DATA\\PART.GCD"), data + "/part.gcd");
  const int scans = Dos().folderScans();
  for (int i = 0; i < 50; ++i) Dos().Resolve("C:\\ZELTA\\FMS\\DATA\\NEW" + std::to_string(i));
  EXPECT_EQ(Dos().folderScans(), scans);

  // Made by another program: found at once, and the smallest in byte order of the variants.
  ASSERT_EQ(shell("echo n > '" + data + "/Fresh.Dat'"), 0);
  EXPECT_EQ(resolved("C:\\ZELTA\\FMS\\DATA\\FRESH.DAT"), data + "/Fresh.Dat");
  ASSERT_EQ(shell("echo n > '" + data + "/PART.GCD'"), 0);
  EXPECT_EQ(resolved("C:\\ZELTA\\FMS\\DATA\\Part.Gcd"), data + "/PART.GCD");

  // Deleted behind the program's back: the next variant, then missing (the case as given).
  ASSERT_EQ(shell("rm '" + data + "/PART.GCD'"), 0);
  EXPECT_EQ(resolved("C:\\ZELTA\\FMS\\DATA\\Part.Gcd"), data + "/part.gcd");
  ASSERT_EQ(shell("rm '" + data + "/part.gcd'"), 0);
  EXPECT_EQ(resolved("C:\\ZELTA\\FMS\\DATA\\Part.Gcd"), data + "/Part.Gcd");
  EXPECT_FALSE(Exists("C:\\ZELTA\\FMS\\DATA\\PART.GCD"));

  // Renamed, and the folder itself replaced by another of the same name.
  ASSERT_EQ(shell("mv '" + data + "/Fresh.Dat' '" + data + "/Moved.Dat'"), 0);
  EXPECT_FALSE(Exists("C:\\ZELTA\\FMS\\DATA\\FRESH.DAT"));
  EXPECT_EQ(resolved("C:\\ZELTA\\FMS\\DATA\\MOVED.DAT"), data + "/Moved.Dat");
  ASSERT_EQ(shell("mv '" + data + "' '" + data + ".old' && mkdir '" + data + "' && echo > '" + data + "/Other.Dat'"), 0);
  EXPECT_FALSE(Exists("C:\\ZELTA\\FMS\\DATA\\MOVED.DAT"));
  EXPECT_TRUE(Exists("C:\\ZELTA\\FMS\\DATA\\OTHER.DAT"));
  ASSERT_EQ(shell("mv '" + inst.driveC() + "/zelta/fms' '" + inst.driveC() + "/zelta/gone' && mkdir -p '" + data + "'"), 0);
  EXPECT_FALSE(Exists("C:\\ZELTA\\FMS\\DATA\\OTHER.DAT"));

  // Changes made through the DOS layer itself.
  ASSERT_TRUE(File::Open("C:\\ZELTA\\FMS\\DATA\\Made.Txt", "w"));
  EXPECT_TRUE(Exists("C:\\ZELTA\\FMS\\DATA\\MADE.TXT"));
  ASSERT_TRUE(RenameFile("C:\\ZELTA\\FMS\\DATA\\made.txt", "C:\\ZELTA\\FMS\\DATA\\Kept.Txt"));
  EXPECT_FALSE(Exists("C:\\ZELTA\\FMS\\DATA\\MADE.TXT"));
  ASSERT_TRUE(DeleteFile("C:\\ZELTA\\FMS\\DATA\\KEPT.TXT"));
  EXPECT_FALSE(Exists("C:\\ZELTA\\FMS\\DATA\\Kept.Txt"));
}

TEST(DosPath, CurrentFolderIsMirroredToTheHostWorkingFolder) {
  TestInstallation inst;
  ASSERT_TRUE(Dos().SetCurrentDrive('c'));
  ASSERT_TRUE(Dos().ChangeFolder("\\ZELTA\\FMS\\BIN"));
  EXPECT_EQ(Dos().CurrentFolder(), "C:\\ZELTA\\FMS\\BIN");
  char cwd[4096];
  ASSERT_TRUE(::getcwd(cwd, sizeof cwd));
  EXPECT_EQ(std::string(cwd), inst.driveC() + "/zelta/fms/bin");

  // A missing folder changes nothing.
  EXPECT_FALSE(Dos().ChangeFolder("C:\\NOWHERE"));
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(Dos().CurrentFolder(), "C:\\ZELTA\\FMS\\BIN");

  // Another drive keeps its own current folder; the host folder follows the current drive.
  Dos().MapDrive('D', inst.driveC() + "/zelta");
  ASSERT_TRUE(Dos().ChangeFolder("D:\\LINP"));
  EXPECT_EQ(Dos().CurrentFolder('D'), "D:\\LINP");
  ASSERT_TRUE(::getcwd(cwd, sizeof cwd));
  EXPECT_EQ(std::string(cwd), inst.driveC() + "/zelta/fms/bin");
  ASSERT_TRUE(Dos().SetCurrentDrive('D'));
  ASSERT_TRUE(::getcwd(cwd, sizeof cwd));
  EXPECT_EQ(std::string(cwd), inst.driveC() + "/zelta/linp");
  EXPECT_FALSE(Dos().SetCurrentDrive('K'));
  EXPECT_EQ(Dos().CurrentDrive(), 'D');
}

TEST(DosPath, HostPathsGetTheirDosForm) {
  TestInstallation inst;
  EXPECT_EQ(Dos().HostToDos(inst.driveC() + "/zelta/fms/data/NST.PR"), "C:\\zelta\\fms\\data\\NST.PR");
  EXPECT_EQ(Dos().HostToDos(inst.driveC()), "C:\\");
  EXPECT_EQ(Dos().HostToDos("/home/ann/parts/A"), "Z:\\home\\ann\\parts\\A");
  EXPECT_EQ(Dos().HostToDos("/home/ann/../bob/./B"), "Z:\\home\\bob\\B");
  // A folder beside drive C's, sharing its text as a prefix, is not on drive C.
  EXPECT_EQ(Dos().HostToDos(inst.driveC() + "x/A").substr(0, 3), "Z:\\");
}

}  // namespace
}  // namespace talmiro::platform
