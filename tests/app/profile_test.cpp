/*
 * Checks which stored profile values are accepted, which fall back to defaults, and what a save
 * leaves in the file. Read writes a short INI text to a temporary folder and loads it into a new
 * Profile; Grid supplies the text for the column widths. The used NC extension is state outside
 * the profile, so the test that changes it also resets it.
 */
#include "app/profile.h"

#include <gtest/gtest.h>

#include "run/extension_set.h"
#include "support/test_installation.h"

namespace talmiro::app {
namespace {

Profile Read(const std::string& content) {
  testing::TempDir dir;
  testing::WriteHostFile(dir.path() + "/profile.ini", content);
  Profile profile;
  std::string error;
  EXPECT_TRUE(profile.Load(dir.path() + "/profile.ini", error)) << error;
  return profile;
}

std::string Grid(int c00) {
  std::string text = "[Main Grid]\nC00=" + std::to_string(c00) + "\n";
  // Pads the number to two digits, C01 to C09 and then C10. The fixed 900 leaves C00 to decide the
  // result.
  for (int c = 1; c < kGridColumns; ++c) text += "C" + std::string(c < 10 ? "0" : "") + std::to_string(c) + "=900\n";
  return text;
}

TEST(Profile, ValuesAndTheirRules) {
  EXPECT_FALSE(WindowPlacement::Parse("0,1,-1,-1,-1,-1,10,20,810"));  // nine numbers: ignored
  const auto placement = WindowPlacement::Parse("2,3,-1,-1,-1,-1,10,20,810,620");
  ASSERT_TRUE(placement);
  EXPECT_EQ(placement->showCmd, 3u);
  EXPECT_EQ(placement->Format(), "2,3,-1,-1,-1,-1,10,20,810,620");

  // Just the exact value 1 switches the mode on; other numbers, an empty value and text give 0.
  for (auto [stored, mode] : {std::pair{"1", 1}, {"0", 0}, {"2", 0}, {"-1", 0}, {"", 0}, {"x", 0}}) {
    EXPECT_EQ(Read(std::string("[Settings]\nPartsSelectionMode=") + stored + "\n").partsSelectionMode, mode) << stored;
  }
  EXPECT_EQ(Read(Grid(150)).columnWidths[0], 0);  // below 200: all defaults
  EXPECT_EQ(Read(Grid(600)).columnWidths[0], 600);
  EXPECT_EQ(Read(Grid(600) + "C07=0\n").columnWidths[0], 0);  // a zero width: all defaults
  EXPECT_EQ(Read("").columnWidths[0], 0);

  for (auto [stored, used] : {std::pair{".DNC", ".DNC"}, {".NCFIL", ".NC"}, {"NC", ".NC"}, {"", ".NC"}, {".", "."}}) {
    // The extension rule is checked through the load and SetNcFileExtension together.
    run::SetNcFileExtension(Read(std::string("[Configuration]\nNC file extension=") + stored + "\n").storedNcExtension);
    EXPECT_EQ(run::NcFileExtension(), used) << stored;
  }
  // Otherwise the "." of the last case would stay in force for later tests.
  run::SetNcFileExtension("");
}

TEST(Profile, SaveKeepsWhatOthersStored) {
  testing::TempDir dir;
  const std::string path = dir.path() + "/sub/profile.ini";
  testing::WriteHostFile(path, "[Configuration]\nNC file extension=.DNC\n");
  Profile profile;
  std::string error;
  ASSERT_TRUE(profile.Load(path, error));
  profile.partsSelectionMode = 1;
  profile.laserInputDirectory = "c:\\zelta\\linp\\job";
  ASSERT_TRUE(profile.Save(error)) << error;
  // A new object, so the values checked below must come from the file.
  Profile again;
  ASSERT_TRUE(again.Load(path, error));
  EXPECT_EQ(again.partsSelectionMode, 1);
  EXPECT_EQ(again.laserInputDirectory, "c:\\zelta\\linp\\job");
  EXPECT_EQ(again.storedNcExtension, ".DNC");

  // A section header without its closing bracket makes the load fail with a message.
  testing::WriteHostFile(path, "[Settings\n");
  Profile broken;
  EXPECT_FALSE(broken.Load(path, error));
  EXPECT_NE(error.find("cannot be parsed"), std::string::npos);
}

}  // namespace
}  // namespace talmiro::app
