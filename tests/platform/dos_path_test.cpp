#include "platform/dos_path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>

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
