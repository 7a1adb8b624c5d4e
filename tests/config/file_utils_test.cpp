#include "config/file_utils.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/file_system.h"
#include "support/test_installation.h"

namespace talmiro::config {
namespace {

// The backslash or closing brace at the cut is dropped, while a drive colon stays with the folder:
// "C:A.MRP" gives "C:" and "A.MRP".
TEST(NsSplitPath, Cases) {
  struct Case {
    const char* path;
    const char* folder;
    const char* name;
  } cases[] = {
      {"C:\\JOBS\\A.MRP", "C:\\JOBS", "A.MRP"}, {"C:A.MRP", "C:", "A.MRP"},
      {"{SET}PART", "{SET", "PART"},          {"PART", "", "PART"},
      {"\\ROOT", "", "ROOT"},                 {"A}B\\C", "A}B", "C"},
  };
  for (const Case& c : cases) {
    // The junk values prove that both outputs are overwritten, even when the folder part is empty.
    std::string folder = "junk", name = "junk";
    NsSplitPath(c.path, folder, name);
    EXPECT_EQ(folder, c.folder) << c.path;
    EXPECT_EQ(name, c.name) << c.path;
  }
}

// A backslash is inserted only after a non-empty folder that does not end in a colon.
TEST(NsJoinPath, Cases) {
  EXPECT_EQ(NsJoinPath("C:", "A.MRP"), "C:A.MRP");
  EXPECT_EQ(NsJoinPath("C:\\JOBS", "A.MRP"), "C:\\JOBS\\A.MRP");
  EXPECT_EQ(NsJoinPath("JOBS", "A.MRP"), "JOBS\\A.MRP");
  EXPECT_EQ(NsJoinPath("", "A.MRP"), "A.MRP");
}

TEST(NsDeleteFiles, DeletesMatchesAndReportsAReadOnlyOne) {
  testing::TestInstallation inst;
  const std::string temp = inst.driveC() + "/zelta/fms/temp/";
  for (const char* name : {"~N001.GCD", "~N002.GCD", "~N003.GCD", "KEEP.GMT"}) {
    testing::WriteHostFile(temp + name, "x");
  }
  EXPECT_EQ(NsDeleteFiles("C:\\ZELTA\\FMS\\TEMP\\*.XYZ"), 1);  // nothing matches
  ASSERT_TRUE(platform::MakeReadOnly("C:\\ZELTA\\FMS\\TEMP\\~N002.GCD"));
  // One undeletable match makes the result 0 but does not stop the run: ~N003 is removed although
  // ~N002 failed. The lower-case pattern also matches upper-case names.
  EXPECT_EQ(NsDeleteFiles("C:\\ZELTA\\FMS\\TEMP\\~N*.gcd"), 0);
  EXPECT_FALSE(platform::Exists("C:\\ZELTA\\FMS\\TEMP\\~N001.GCD"));
  EXPECT_TRUE(platform::Exists("C:\\ZELTA\\FMS\\TEMP\\~N002.GCD"));
  EXPECT_FALSE(platform::Exists("C:\\ZELTA\\FMS\\TEMP\\~N003.GCD"));
  EXPECT_TRUE(platform::Exists("C:\\ZELTA\\FMS\\TEMP\\KEEP.GMT"));
  platform::MakeWritable("C:\\ZELTA\\FMS\\TEMP\\~N002.GCD");
  EXPECT_EQ(NsDeleteFiles("C:\\ZELTA\\FMS\\TEMP\\*.*"), 1);
  EXPECT_FALSE(platform::Exists("C:\\ZELTA\\FMS\\TEMP\\KEEP.GMT"));
}

// Each listed name is deleted as the DOS path folder + name names it: both case variants go,
// and a host name with a '\\' (a folder on the DOS side) is not taken for the file it is.
TEST(NsDeleteFiles, DeletesWhatTheDosNamesName) {
  testing::TestInstallation inst;
  const std::string temp = inst.driveC() + "/zelta/fms/temp/";
  for (const char* name : {"~N004.GCD", "~n004.gcd", "A\\B.GCD"}) testing::WriteHostFile(temp + name, "x");
  EXPECT_EQ(NsDeleteFiles("C:\\ZELTA\\FMS\\TEMP\\*.GCD"), 0);
  EXPECT_FALSE(platform::Exists("C:\\ZELTA\\FMS\\TEMP\\~N004.GCD"));
  EXPECT_TRUE(testing::HostExists(temp + "A\\B.GCD"));
}

// A link is judged by what it points to and only the link goes; a folder is never deleted as
// a file.
TEST(NsDeleteFiles, LinksAndFolders) {
  testing::TestInstallation inst;
  const std::string temp = inst.driveC() + "/zelta/fms/temp/";
  testing::WriteHostFile(temp + "TARGET.DAT", "x");
  testing::WriteHostFile(temp + "LOCKED.DAT", "x");
  ASSERT_EQ(::symlink("TARGET.DAT", (temp + "~L1.GCD").c_str()), 0);
  ASSERT_EQ(::symlink("LOCKED.DAT", (temp + "~L2.GCD").c_str()), 0);
  ASSERT_TRUE(platform::MakeReadOnly("C:\\ZELTA\\FMS\\TEMP\\LOCKED.DAT"));
  ASSERT_TRUE(platform::MakeFolder("C:\\ZELTA\\FMS\\TEMP\\~F.GCD"));
  EXPECT_EQ(NsDeleteFiles("C:\\ZELTA\\FMS\\TEMP\\~*.GCD"), 0);
  EXPECT_FALSE(testing::HostExists(temp + "~L1.GCD"));
  EXPECT_TRUE(testing::HostExists(temp + "TARGET.DAT"));
  EXPECT_TRUE(testing::HostExists(temp + "~L2.GCD"));
  EXPECT_TRUE(platform::IsFolder("C:\\ZELTA\\FMS\\TEMP\\~F.GCD"));
}

}  // namespace
}  // namespace talmiro::config
