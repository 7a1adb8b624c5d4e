/*
 * Checks how suite settings are read and written, how a settings file is opened or refused, and
 * how the installation's root folder is chosen. The settings tests each build a TestInstallation,
 * so SysPath() works on a temporary suite.ini and a write in one test cannot reach another. The
 * root test needs no installation, because it only weighs an option against environment variables.
 * Environment variables belong to the whole process, so the tests that change them put them back
 * at the end.
 */
#include "suite/sys_path_lib.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/dos_path.h"
#include "platform/ini_file.h"
#include "suite/installation.h"
#include "support/test_installation.h"

namespace talmiro::suite {
namespace {

using testing::ReadHostFile;
using testing::TestInstallation;
using testing::WriteHostFile;

TEST(SysPathLib, FolderValuesModeAndNamedValues) {
  TestInstallation inst;
  SysPathLib& lib = SysPath();
  std::string value;
  ASSERT_TRUE(lib.NstGetRegistryCharStrValue("File Path", "FMS_DATA", value));
  EXPECT_EQ(value, "c:\\zelta\\fms\\data\\");
  EXPECT_FALSE(lib.NstGetRegistryCharStrValue("File Path", "NOT_THERE", value));

  // The host file itself is searched, so a setter that changed only the values in memory would
  // fail here.
  ASSERT_TRUE(lib.NstSetRegistryCharStrValue("System data", "Schedule name", "WEEK51"));
  EXPECT_NE(ReadHostFile(SuiteIniPath(inst.root())).find("Schedule name = WEEK51"), std::string::npos);

  ASSERT_TRUE(lib.NstRegistryGetOutputDir(value));
  EXPECT_EQ(value, "c:\\zelta\\fms\\out");
  ASSERT_TRUE(lib.NstRegistryGetBatchDir(value));
  EXPECT_EQ(value, "c:\\zelta\\fms\\batch");
  ASSERT_TRUE(lib.NstRegistryMakeBatchPath("LIST1", value));
  EXPECT_EQ(value, "c:\\zelta\\fms\\batch\\LIST1");
  ASSERT_TRUE(lib.NstRegistryMakeSchedulePath("S1", value));
  EXPECT_EQ(value, "c:\\zelta\\fms\\schedule\\S1");
  ASSERT_TRUE(lib.NstRegistrySetBatchDir("D:\\JOBS\\"));
  // The folder just stored ends in a backslash, while the default one was returned without it.
  // Both must give one separator, so "D:\\JOBS\\" and LIST1 join to D:\JOBS\LIST1.
  ASSERT_TRUE(lib.NstRegistryMakeBatchPath("LIST1", value));
  EXPECT_EQ(value, "D:\\JOBS\\LIST1");

  int mode = 0;
  ASSERT_TRUE(lib.NstRegistryGetNestingMode(mode));
  EXPECT_EQ(mode, 1);
  ASSERT_TRUE(lib.NstRegistrySetNestingModeToLaser());
  ASSERT_TRUE(lib.NstRegistryGetNestingMode(mode));
  EXPECT_EQ(mode, 2);
  ASSERT_TRUE(lib.NstRegistryCopyFilePathToCUSER());

  // The folder sets: laser, then punch again.
  ASSERT_TRUE(lib.NstRegistryChangePathToLaser());
  lib.NstGetRegistryCharStrValue("File Path", "FMS_INP", value);
  EXPECT_EQ(value, "c:\\zelta\\linp");
  ASSERT_TRUE(lib.NstRegistryChangePathToPunch());
  lib.NstGetRegistryCharStrValue("File Path", "FMS_INP", value);
  EXPECT_EQ(value, "c:\\zelta\\inp");

  // Everything was written through: a reopened installation sees it.
  inst.Reopen();
  // SysPath() is asked again instead of using lib, because Reopen destroys the installation under
  // which lib was obtained.
  SysPath().NstRegistryGetNestingMode(mode);
  EXPECT_EQ(mode, 2);
}

TEST(SysPathLib, SuiteVariablesAreOverriddenByTheProcessEnvironment) {
  TestInstallation inst;
  std::string value;
  ASSERT_TRUE(SysPath().NstRegi_getenv("Zelta", value));
  EXPECT_EQ(value, "c:\\zelta");
  ::setenv("Zelta", "D:\\OTHER", 1);
  // The process variable wins while it is set; the value of the suite stays in place underneath.
  ASSERT_TRUE(SysPath().NstRegi_getenv("Zelta", value));
  EXPECT_EQ(value, "D:\\OTHER");
  ::unsetenv("Zelta");
  EXPECT_FALSE(SysPath().NstRegi_getenv("KLP_BIN_MISSING", value));
}

TEST(Installation, BadSettingsFilesAreRefusedAndChangeNothing) {
  TestInstallation inst;
  // The drive map and the address of the library are noted first, so the loop can prove that a
  // refused file left the open installation in force.
  const auto drivesBefore = platform::Dos().Drives();
  SysPathLib* before = &SysPath();
  const std::string ini = SuiteIniPath(inst.root());
  struct Case {
    const char* content;
    const char* error;
  } cases[] = {
      {"[Drives\nC=/x\n", "cannot be parsed"},
      {"[File Path]\nFMS_DATA=c:\\x\\\n", "maps no drive C"},
      {"[Drives]\nC=/x\nCD=/y\n", "CD is not a drive letter"},
      {"[Drives]\nC=\n", "names no folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    WriteHostFile(ini, c.content);
    std::string error;
    // Open returns null and puts the reason in error; each case checks a fragment of that text.
    EXPECT_EQ(Installation::Open(inst.root(), error), nullptr);
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_EQ(platform::Dos().Drives(), drivesBefore);
    EXPECT_EQ(&SysPath(), before);
  }
  std::string error;
  EXPECT_EQ(Installation::Open(inst.root() + "/nowhere", error), nullptr);
  EXPECT_NE(error.find("No such file"), std::string::npos);
}

TEST(Installation, RootFromOptionEnvironmentOrHome) {
  ::setenv("TALMIRO_HOME", "/srv/talmiro", 1);
  // An option given explicitly wins even though TALMIRO_HOME is set; the variable counts only
  // without one.
  EXPECT_EQ(InstallationRoot(std::string("/opt/t")), "/opt/t");
  EXPECT_EQ(InstallationRoot(std::nullopt), "/srv/talmiro");
  ::unsetenv("TALMIRO_HOME");
  // The value is copied into a string because setenv may invalidate the pointer that getenv
  // returned.
  const std::string home = getenv("HOME") ? getenv("HOME") : "";
  ::setenv("HOME", "/home/ann", 1);
  EXPECT_EQ(InstallationRoot(std::nullopt), "/home/ann/.local/share/talmiro");
  ::setenv("HOME", home.c_str(), 1);
}

}  // namespace
}  // namespace talmiro::suite
