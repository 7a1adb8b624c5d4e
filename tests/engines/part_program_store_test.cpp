// The part programs of the input folder as the G-code manager lists them, and its copy, rename
// and delete of both files of a program, with the names it refuses.
#include "common/part_program_store.h"

#include <gtest/gtest.h>

#include "config/current_machine.h"
#include "config/folder_paths.h"
#include "config/system_folders.h"
#include "platform/file_system.h"
#include "support/test_installation.h"

namespace talmiro {
namespace {

using engines::PartProgramStore;

// Gives each test an input folder with one program at the top, one in a subfolder and one work
// copy that the store must not list.
class PartProgramStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folders have to be loaded and the data paths computed before NsInputPath is used below.
    config::NsLoadFolders();
    config::NsComputeDataFilePaths();
    ASSERT_TRUE(platform::MakeFolders(config::NsInputPath("SUB")) && platform::MakeFolders(config::NsInputPath("~NC")));
    testing::WritePartProgram(config::NsInputPath("A1"), "A1", "SPCC", 1200, "QZ2510");
    testing::WritePartProgram(config::NsInputPath("SUB\\B2"), "B2", "AL5052", 2000, "QZ2510");
    testing::WritePartProgram(config::NsInputPath("~NC\\A1"), "A1", "SPCC", 1200, "QZ2510");  // a work copy
  }
  // A program consists of a code file and a tool data file, and the store has to keep the two
  // together; a name counts as present only with both.
  bool Both(const std::string& name) {
    return platform::Exists(store_.CodePath(name)) && platform::Exists(store_.ToolDataPath(name));
  }

  // Declared before the store, so the installation exists when the store is built and outlives it.
  testing::TestInstallation inst_;
  PartProgramStore store_;
};

TEST_F(PartProgramStoreTest, ListsTheProgramsOfTheInputFolderAndItsFolders) {
  const auto programs = store_.List();
  // The copy under ~NC is left out, although it is a complete program too.
  ASSERT_EQ(programs.size(), 2u);
  EXPECT_EQ(programs[0].name, "A1");
  // Names are relative to the input folder and keep the subfolder, which is also the form that
  // copy, rename and delete take.
  EXPECT_EQ(programs[1].name, "SUB\\B2");
  EXPECT_EQ(programs[1].material, "AL5052");
  EXPECT_EQ(programs[1].thickness, 2000);
  EXPECT_GT(programs[0].codeSize, 0);
  const std::string text = PartProgramStore::ListText(programs);
  EXPECT_EQ(text.rfind("Name\tSize\tMaterial\tThickness\tPart X\tPart Y\tTools\nA1\t", 0), 0u) << text;
  // The thickness is held as 2000 thousandths and written as 2.000.
  EXPECT_NE(text.find("\nSUB\\B2\t" + std::to_string(programs[1].codeSize) + "\tAL5052\t2.000\t"), std::string::npos) << text;
}

TEST_F(PartProgramStoreTest, CopyRenameAndDeleteTakeBothFiles) {
  std::string error;
  ASSERT_TRUE(store_.Copy("A1", "A1COPY", error)) << error;
  EXPECT_TRUE(Both("A1") && Both("A1COPY"));
  // A new name with a folder in it moves the program there, so rename also serves as a move.
  ASSERT_TRUE(store_.Rename("A1COPY", "SUB\\A3", error)) << error;
  EXPECT_TRUE(Both("SUB\\A3"));
  EXPECT_FALSE(platform::Exists(store_.CodePath("A1COPY")) || platform::Exists(store_.ToolDataPath("A1COPY")));
  // A read-only code file keeps the whole program.
  ASSERT_TRUE(platform::MakeReadOnly(store_.CodePath("SUB\\A3")));
  EXPECT_FALSE(store_.Delete("SUB\\A3", error));
  EXPECT_EQ(error, store_.CodePath("SUB\\A3") + ": Permission denied");
  // The tool data file is writable, yet it must remain as well: a delete that fails on the code
  // file may not leave half a program behind.
  EXPECT_TRUE(Both("SUB\\A3"));
  ASSERT_TRUE(platform::MakeWritable(store_.CodePath("SUB\\A3")));
  ASSERT_TRUE(store_.Delete("SUB\\A3", error)) << error;
  EXPECT_FALSE(platform::Exists(store_.CodePath("SUB\\A3")) || platform::Exists(store_.ToolDataPath("SUB\\A3")));
  EXPECT_EQ(store_.List().size(), 2u);
}

TEST_F(PartProgramStoreTest, RefusedNamesChangeNothing) {
  // In turn: a target that is taken, an empty name, a drive letter in the name, and a source that
  // does not exist.
  const struct {
    const char* from;
    const char* to;
    const char* reason;
  } kCases[] = {
      {"A1", "SUB\\B2", "A part program SUB\\B2 exists already."},
      {"A1", "", "Type the new name of the part program."},
      {"A1", "C:X", "Error:\nContains illegal character !"},
      {"NONE", "X", "There is no part program NONE."},
  };
  for (const auto& c : kCases) {
    // Copy and rename have to refuse the same names with the same words.
    for (bool rename : {false, true}) {
      std::string error;
      EXPECT_FALSE(rename ? store_.Rename(c.from, c.to, error) : store_.Copy(c.from, c.to, error)) << c.to;
      EXPECT_EQ(error, c.reason) << c.to;
    }
  }
  std::string error;
  EXPECT_FALSE(store_.Rename("A1", "BAD|NAME", error));
  // Only the presence of a message is checked here, not its wording.
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(Both("A1") && Both("SUB\\B2"));
  EXPECT_EQ(store_.List().size(), 2u);
}

// An NC file converted through the system's NC conversion becomes a program of the folder
// chosen, for the current machine; a program of that name is replaced only when asked.
TEST_F(PartProgramStoreTest, NcFilesConvertIntoAFolderOfTheList) {
  // The empty entry is the input folder itself. The others end in a backslash, so a program name
  // can be appended directly, and ~NC is not offered.
  EXPECT_EQ(store_.Folders(), (std::vector<std::string>{"", "SUB\\"}));
  // The current machine of the conversion, put back afterwards for the other tests.
  struct Restore {
    config::CurrentMachine saved = config::Machine();
    // Runs on every way out of the test, including the early return of a failed ASSERT, so the
    // changed machine cannot leak into other tests.
    ~Restore() { config::Machine() = saved; }
  } restore;
  config::CurrentMachine& machine = config::Machine();
  machine.name = "M1";
  machine.machine.set_name("M1");
  // The station has to match T101 in the NC file; a T word without a station on the current
  // machine is refused, as the T999 case below shows.
  machine.tools[0].set_station(101);
  machine.tools[0].set_shape("SQ");
  machine.tools[0].set_sizeX(10000);
  machine.tools[0].set_sizeY(10000);
  const std::string nc = "C:\\NCIN\\PART9.NC";
  ASSERT_TRUE(platform::MakeFolders("C:\\NCIN"));
  ::talmiro::testing::WriteHostFile(inst_.driveC() + "/NCIN/PART9.NC", "(MATERIAL AL5052 2.0)\nT101\nX10Y10\nX60Y30\n");
  std::string error;
  ASSERT_TRUE(store_.ConvertNc(nc, "SUB\\", false, error)) << error;
  // The program takes its name from the NC file and its place from the folder passed in.
  EXPECT_TRUE(Both("SUB\\PART9"));
  const auto programs = store_.List();
  const auto converted = std::find_if(programs.begin(), programs.end(), [](const auto& p) { return p.name == "SUB\\PART9"; });
  ASSERT_NE(converted, programs.end());
  EXPECT_EQ(converted->material, "AL5052");
  // Taken from the MATERIAL comment of the NC file, where 2.0 mm becomes 2000.
  EXPECT_EQ(converted->thickness, 2000);

  // The first case repeats the conversion that has just succeeded, so it depends on the program
  // made above. The others are a missing file and an unknown station.
  const struct {
    std::string nc;
    const char* folder;
    std::string reason;
  } kCases[] = {
      {nc, "SUB\\", "A part program SUB\\PART9 exists already."},
      {"C:\\NCIN\\NONE.NC", "", "C:\\NCIN\\NONE.NC: No such file or directory"},
      {"C:\\NCIN\\BAD.NC", "", "NC conversion: T999 is not a station of machine M1\nC:\\NCIN\\BAD.NC"},
  };
  ::talmiro::testing::WriteHostFile(inst_.driveC() + "/NCIN/BAD.NC", "T999\nX10Y10\n");
  for (const auto& c : kCases) {
    EXPECT_FALSE(store_.ConvertNc(c.nc, c.folder, false, error)) << c.nc;
    EXPECT_EQ(error, c.reason) << c.nc;
  }
  // The same call that was refused in the first case succeeds once replacing is allowed.
  EXPECT_TRUE(store_.ConvertNc(nc, "SUB\\", true, error)) << error;
}

}  // namespace
}  // namespace talmiro
