// The group manager mode: the results of the group library, the leave prompt, GenMode.txt and
// what a program that did not end the mode left behind.
#include <gtest/gtest.h>

#include "suite/group_gen_lib.h"
#include "suite/sys_path_lib.h"
#include "unload/group_mode.h"
#include "unload/unload_calls.h"
#include "unload_fixture.h"

namespace talmiro::unload {
namespace {

// Plays the group library. A test sets the result code, the row count and the storage path that
// GrpMake hands back; code 1 reports a built group, which turns the mode on.
class FakeGroupGen final : public suite::GroupGenLib {
 public:
  int code = 1;
  int countGiven = 0;
  std::string text = "C:\\QTC\\GROUP1.DB";
  // The incoming count is overwritten and the rows are left alone, so a negative or far too large
  // count reaches the caller unchanged.
  int GrpMake(std::span<entry::PartEntry>, int& count, std::string& out) override {
    count = countGiven;
    out = text;
    return code;
  }
};

class RecordingGroupView final : public GroupView {
 public:
  // Starts as a dash so that a label set to empty text can be told from one that was not set.
  std::string label = "-";
  int refills = 0;
  bool filler = false;
  int regularShown = 0;
  void SetGroupLabel(const std::string& text) override { label = text; }
  void RefillGrid() override { ++refills; }
  bool FillerTabShown() override { return filler; }
  void ShowRegularTab() override { ++regularShown; }
};

// Starts each test with two regular parts, one filler and a storage path in the registry. The last
// two are what the mode replaces and has to give back.
class GroupModeTest : public UnloadTest {
 protected:
  void SetUp() override {
    UnloadTest::SetUp();
    suite::SetGroupGen(&fake_);
    SetGroupView(&view_);
    entry::Parts().regularTable().count = 0;
    Row(0, "A");
    Row(1, "B");
    entry::PartsTable& filler = entry::Parts().fillerTable();
    filler.rows[0].Clear();
    filler.rows[0].filePath = "C:\\ZELTA\\INP\\WASHER";
    filler.rows[0].set_quantity(100);
    filler.count = 1;
    suite::SysPath().NstSetRegistryCharStrValue("QTC File Path", "Storage Database", "C:\\QTC\\STORAGE.DB");
  }
  void TearDown() override {
    // Library and view are members of the fixture, so the global pointers are cleared before these
    // objects go away.
    suite::SetGroupGen(nullptr);
    SetGroupView(nullptr);
    UnloadTest::TearDown();
  }
  std::string Storage() {
    std::string v;
    suite::SysPath().NstGetRegistryCharStrValue("QTC File Path", "Storage Database", v);
    return v;
  }

  FakeGroupGen fake_;
  RecordingGroupView view_;
};

TEST_F(GroupModeTest, BuildThenLeaveGivesEverythingBack) {
  fake_.countGiven = 2;
  // The two numbers come back in the label as Storage:12 and Nesting:2, followed by the file name
  // of the group database.
  WriteDos(GenModePath(), "12 2\n");
  NestingGroup();
  EXPECT_TRUE(Modes().groupMode);
  EXPECT_EQ(entry::Parts().fillerTable().count, 0) << "fillers aside";
  EXPECT_EQ(Storage(), "C:\\QTC\\GROUP1.DB");
  EXPECT_EQ(view_.label, "Group Manager Mode ... Storage:12 Nesting:2 GROUP1.DB");
  EXPECT_EQ(view_.refills, 1);

  // A second group keeps the first storage path to go back to and the fillers aside.
  fake_.text = "C:\\QTC\\GROUP2.DB";
  // With both numbers zero the label is the bare mode name, without counts or database.
  WriteDos(GenModePath(), "0 0\n");
  NestingGroup();
  EXPECT_EQ(view_.label, "Group Manager Mode");
  EXPECT_EQ(Storage(), "C:\\QTC\\GROUP2.DB");

  view_.filler = true;
  // Code 4 closes the group manager. The storage path goes from GROUP2.DB straight to the
  // operator's STORAGE.DB, the filler returns, the label is emptied and GenMode.txt is removed.
  ApplyGroupResult(4);
  EXPECT_EQ(view_.regularShown, 1) << "the close shows the Regular tab first";
  EXPECT_FALSE(Modes().groupMode);
  EXPECT_EQ(entry::Parts().fillerTable().count, 1);
  EXPECT_EQ(entry::Parts().fillerTable().rows[0].filePath, "C:\\ZELTA\\INP\\WASHER");
  EXPECT_EQ(Storage(), "C:\\QTC\\STORAGE.DB");
  EXPECT_EQ(view_.label, "");
  EXPECT_FALSE(testing::HostExists(Host(GenModePath())));
}

TEST_F(GroupModeTest, GenModeLineAndTheTableTheLibraryEdits) {
  config::Configuration().set_scheduleMode(1);
  suite::SysPath().NstSetRegistryCharStrValue("System data", "Schedule name", "week12");
  // In schedule mode "5 7" gets the schedule name in capitals as a second line. The file that
  // starts with 201 stays as it was, old second line included.
  struct Case {
    const char* before;
    const char* after;
  } cases[] = {{"5 7\n", "5 7\nWEEK12\n"}, {"201 7\nOLD\n", "201 7\nOLD\n"}};
  fake_.code = 3;  // nothing built
  for (const Case& c : cases) {
    WriteDos(GenModePath(), c.before);
    fake_.countGiven = 2;
    NestingGroup();
    EXPECT_EQ(ReadDos(GenModePath()), c.after) << c.before;
  }
  EXPECT_FALSE(Modes().groupMode);
  // The returned count is applied even when nothing was built. -4 becomes 0, 1 keeps the first
  // row, and 500 ends at 2 because only rows A and B hold a part.
  struct Count {
    int given;
    int kept;
  } counts[] = {{-4, 0}, {1, 1}, {500, 2}};
  for (const Count& c : counts) {
    Row(0, "A");
    Row(1, "B");
    // Each round rebuilds the table, since the round before may have dropped rows; leftovers
    // behind row B would otherwise be counted as parts.
    for (int i = 2; i < entry::kPartsCapacity; ++i) entry::Parts().regularTable().rows[static_cast<size_t>(i)].Clear();
    fake_.countGiven = c.given;
    NestingGroup();
    EXPECT_EQ(entry::Parts().regularTable().count, c.kept) << c.given << ": rows without a part are dropped";
  }
}

// The return value tells the caller whether to go on, not whether the mode ended. Cancel stops the
// caller, No goes on inside the mode, and Yes goes on after leaving it.
TEST_F(GroupModeTest, LeavePromptAnswers) {
  fake_.countGiven = 2;
  NestingGroup();
  ASSERT_TRUE(Modes().groupMode);
  inst.ui().QueueAnswer(ui::Answer::kCancel);
  EXPECT_FALSE(ConfirmLeaveGroupMode());
  EXPECT_TRUE(Modes().groupMode);
  inst.ui().QueueAnswer(ui::Answer::kNo);
  EXPECT_TRUE(ConfirmLeaveGroupMode());
  EXPECT_TRUE(Modes().groupMode);
  inst.ui().QueueAnswer(ui::Answer::kYes);
  EXPECT_TRUE(ConfirmLeaveGroupMode());
  EXPECT_FALSE(Modes().groupMode);
  EXPECT_EQ(entry::Parts().fillerTable().count, 1);
  EXPECT_TRUE(ConfirmLeaveGroupMode()) << "outside the mode nothing is asked";
  // Four calls but three prompts: the last call finds the mode already ended.
  EXPECT_EQ(inst.ui().Texts().size(), 3u);
}

TEST_F(GroupModeTest, AStartAfterACrashPutsTheStoragePathAndFillersBack) {
  fake_.countGiven = 2;
  WriteDos(GenModePath(), "1 1\n");
  NestingGroup();
  ASSERT_EQ(Storage(), "C:\\QTC\\GROUP1.DB");
  // The program is gone; the next start finds what it left.
  Modes() = ProductionModes();
  SetAsideFillers() = FillerAside();
  entry::Parts().fillerTable().count = 0;
  StartUp();
  EXPECT_EQ(Storage(), "C:\\QTC\\STORAGE.DB");
  EXPECT_EQ(entry::Parts().fillerTable().count, 1);
  EXPECT_FALSE(testing::HostExists(Host(GenModePath())));
  // The kept path is removed once it has been used, so a later start does not put it back a second
  // time.
  EXPECT_FALSE(testing::HostExists(Host(KeptStoragePathFile())));
}

// With an empty registry value there is no path to return to, yet a built group still switches the
// mode on.
TEST_F(GroupModeTest, AMissingStoragePathIsReportedAndTheModeEnteredAllTheSame) {
  suite::SysPath().NstSetRegistryCharStrValue("QTC File Path", "Storage Database", "");
  fake_.countGiven = 2;
  NestingGroup();
  EXPECT_TRUE(Modes().groupMode);
}

}  // namespace
}  // namespace talmiro::unload
