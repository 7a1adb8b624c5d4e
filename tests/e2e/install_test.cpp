// `cmake --install` of the build, as run.sh does it into ~/.local: the programs on the PATH, the
// stand-in engines where the installed talmiro-cli finds them, the desktop entry and the icon.
#include <gtest/gtest.h>

#include "support/test_installation.h"

namespace talmiro {
namespace {

TEST(Install, PutsProgramsEnginesDesktopEntryAndIconUnderThePrefix) {
  testing::TempDir dir;
  const std::string prefix = dir.path() + "/local";
  const testing::CommandRun install =
      testing::RunCommandLine(std::string(TALMIRO_CMAKE) + " --install " TALMIRO_BUILD_DIR " --prefix " + prefix);
  ASSERT_EQ(install.status, 0) << install.out;
  for (const char* file : {"bin/talmiro-cli", "lib/talmiro/engines/NSPREPRO", "lib/talmiro/engines/NSTNEST",
                           "lib/talmiro/engines/printtext"}) {
    EXPECT_TRUE(testing::HostExists(prefix + "/" + file)) << file;
  }
  if (TALMIRO_GUI_BUILT) {
    EXPECT_TRUE(testing::HostExists(prefix + "/bin/talmiro"));
    EXPECT_TRUE(testing::HostExists(prefix + "/share/icons/hicolor/scalable/apps/talmiro.svg"));
    const std::string entry = testing::ReadHostFile(prefix + "/share/applications/talmiro.desktop");
    EXPECT_NE(entry.find("\nExec=" + prefix + "/bin/talmiro\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=talmiro\n"), std::string::npos) << entry;
  }

  // A new installation made by the installed talmiro-cli runs the installed engines.
  const std::string home = dir.path() + "/home";
  const testing::CommandRun init =
      testing::RunCommandLine("env -u TALMIRO_ENGINES " + prefix + "/bin/talmiro-cli --home " + home + " init");
  ASSERT_EQ(init.status, 0) << init.out;
  std::string dosEngines = "Z:" + prefix + "/lib/talmiro/engines/";
  for (char& c : dosEngines)
    if (c == '/') c = '\\';
  EXPECT_NE(testing::ReadHostFile(home + "/suite.ini").find("FMS_BIN = " + dosEngines), std::string::npos);
}

}  // namespace
}  // namespace talmiro
