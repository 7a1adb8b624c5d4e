/*
 * Checks the MZR mode, in which a layout file decides how many of each part a run nests while the
 * fillers are set aside. The calls go in the order enter, apply, restore, leave: applying changes
 * quantity and nested count in the parts table, and restoring puts the operator's values back.
 * Fillers and quantities are also saved on disk while they are changed, so a start after a killed
 * program can recover them. A restore after a run that nested the group ends the mode by itself.
 */
#include "unload/mzr_mode.h"

#include <gtest/gtest.h>

#include "base/format.h"
#include "platform/file_system.h"
#include "run/engine_parts_file.h"
#include "unload/unload_fixture.h"

namespace talmiro::unload {
namespace {

// Records each label in order, so a test can check both the first text and the empty one at the
// end.
struct RecordingModeView : ModeView {
  std::vector<std::string> labels;
  int refills = 0;
  void SetModeLabel(const std::string& text) override { labels.push_back(text); }
  void RefillGrid() override { ++refills; }
};

class MzrModeTest : public UnloadTest {
 protected:
  void SetUp() override {
    UnloadTest::SetUp();
    config::Configuration().set_unloaderKind(3);
    config::Configuration().set_machineKind(0);
    SetModeView(&view);
  }
  void TearDown() override {
    // The view is a member of the fixture, so the global pointer is cleared before it goes away.
    SetModeView(nullptr);
    UnloadTest::TearDown();
  }
  // Writes the number of records first and then one record a line. The first field is the order
  // number, which is the row counted from 1, and the fifth is the quantity.
  void Layout(const std::vector<std::string>& lines) {
    std::string text = Format("%zu\n", lines.size());
    for (const std::string& line : lines) text += line + "\n";
    WriteDos(KelpLayoutPath(), text);
  }
  static entry::PartsTable& Filler() { return entry::Parts().fillerTable(); }
  // Each filler gets its own path and quantity, 100, 101 and so on, so a row that comes back in
  // the wrong place is noticed.
  static void Fillers(int n) {
    Filler().Clear();
    for (int i = 0; i < n; ++i) {
      entry::PartEntry& row = Filler().rows[static_cast<size_t>(i)];
      row.filePath = Format("C:\\ZELTA\\INP\\FILL%d", i + 1);
      row.set_quantity(100 + i);
    }
    Filler().count = n;
  }
  static const entry::PartEntry& Regular(int i) { return entry::Parts().regularTable().rows[static_cast<size_t>(i)]; }

  RecordingModeView view;
};

TEST_F(MzrModeTest, TheLayoutGivesEachPartItsSumAndTheModeSetsTheFillersAside) {
  Row(0, "A", 20);
  Row(1, "B", 8);
  Row(2, "C", 5);
  Fillers(3);
  // A has two records, 6 + 4 = 10. Order number 9 has no row in the table and is reported, while
  // the other records still count.
  Layout({"1,A,G,0,6,0,0,1", "1,A,G,0,4,0,0,2", "2,B,G,0,8,0,0,3", "9,X,G,0,1,0,0,4"});
  EnterMzrMode();
  EXPECT_TRUE(InMzrMode());
  EXPECT_EQ(view.labels, std::vector<std::string>{"<<< MZR Mode >>>"});
  EXPECT_EQ(MzrQuantityText(0), "10");
  EXPECT_EQ(MzrQuantityText(1), "8");
  EXPECT_EQ(MzrQuantityText(2), "") << "no layout record";
  EXPECT_EQ(inst.ui().Texts(), std::vector<std::string>{"Internal Error\nLayout order_number data is incorrect"});
  EXPECT_EQ(Filler().count, 0);
  EXPECT_TRUE(platform::Exists(FillerAsidePath()));

  // A second layout while the mode lasts keeps the operator's list aside, not the empty table.
  EnterMzrMode();
  LeaveMzrMode();
  EXPECT_EQ(Filler().count, 3);
  EXPECT_EQ(Filler().rows[2].filePath, "C:\\ZELTA\\INP\\FILL3");
  EXPECT_FALSE(platform::Exists(FillerAsidePath()));
  EXPECT_EQ(view.labels.back(), "");
  EXPECT_EQ(MzrQuantityText(0), "");
}

// A run nests quantity minus nested. A has 2 nested and should get 6 more, so its quantity becomes
// 8; B has no MZR quantity and its nested count is raised to its quantity of 8, which leaves
// nothing to do.
TEST_F(MzrModeTest, ARunNestsExactlyTheMzrQuantities) {
  Row(0, "A", 20, 2);
  Row(1, "B", 8, 1);
  Layout({"1,A,G,0,6,0,0,1"});
  EnterMzrMode();
  ApplyMzrQuantities();
  EXPECT_EQ(Regular(0).quantity(), 8) << "nested 2 + MZR 6";
  EXPECT_EQ(Regular(1).nested(), 8) << "nothing left of a part without an MZR quantity";
  EXPECT_TRUE(platform::Exists(MzrSavedQuantitiesPath()));

  // The run stopped before anything was nested: the mode stays and every value comes back.
  RestoreMzrQuantities();
  EXPECT_TRUE(InMzrMode());
  EXPECT_EQ(Regular(0).quantity(), 20);
  EXPECT_EQ(Regular(0).nested(), 2);
  EXPECT_EQ(Regular(1).quantity(), 8);
  EXPECT_EQ(Regular(1).nested(), 1);
  EXPECT_FALSE(platform::Exists(MzrSavedQuantitiesPath()));
  // The saved file is already gone, so there is nothing left to put back.
  RestoreMzrQuantities();  // a second restore changes nothing
  EXPECT_EQ(Regular(0).quantity(), 20);

  // A run that nested the group ends the mode; the nested counts of the group stay.
  ApplyMzrQuantities();
  // Six more of A have been nested, from 2 to 8, which is how the restore can tell that the run
  // did its work. The 8 of B was only set to keep it out of the run, so B goes back to 1.
  entry::Parts().regularTable().rows[0].set_nested(8);
  entry::Parts().regularTable().rows[1].set_nested(8);
  RestoreMzrQuantities();
  EXPECT_FALSE(InMzrMode());
  EXPECT_EQ(Regular(0).quantity(), 20);
  EXPECT_EQ(Regular(0).nested(), 8);
  EXPECT_EQ(Regular(1).nested(), 1);
  // The layout quantity is used up, so it cannot be applied to another run.
  EXPECT_EQ(MzrQuantities()[0].mzrQuantity, 0);
}

TEST_F(MzrModeTest, TheLeavePrompt) {
  struct Case {
    ui::Answer answer;
    bool goOn;
    bool stays;
  } cases[] = {{ui::Answer::kYes, true, false}, {ui::Answer::kNo, true, true}, {ui::Answer::kCancel, false, true}};
  Row(0, "A", 5);
  Layout({"1,A,G,0,5,0,0,1"});
  for (const Case& c : cases) {
    Fillers(2);
    // Starts each round without fillers set aside, so that entering the mode stores the two rows
    // just made.
    SetAsideFillers() = FillerAside();
    EnterMzrMode();
    inst.ui().Clear();
    inst.ui().QueueAnswer(c.answer);
    EXPECT_EQ(ConfirmLeaveMzrMode(), c.goOn);
    EXPECT_EQ(InMzrMode(), c.stays);
    EXPECT_EQ(Filler().count, c.stays ? 0 : 2);
    // No and Cancel leave the mode on, so it is ended here before the next answer is tried.
    LeaveMzrMode();
  }
  EXPECT_TRUE(ConfirmLeaveMzrMode()) << "outside the mode nothing is asked";
}

TEST_F(MzrModeTest, AKilledProgramLosesNeitherFillersNorQuantities) {
  Row(0, "A", 20, 2);
  Row(1, "B", 8, 1);
  Fillers(3);
  run::WriteRegularParts();
  Layout({"1,A,G,0,6,0,0,1"});
  EnterMzrMode();
  ApplyMzrQuantities();
  run::WriteEngineParts(0);  // the run's engine parts file with the applied quantities

  // The next start: the tables come back from the engine parts files.
  Modes() = ProductionModes();
  SetAsideFillers() = FillerAside();
  entry::Parts() = entry::PartsEntry();
  ASSERT_EQ(run::ReadEngineParts(0), 1);
  run::RestoreFilePaths(0);
  run::ReloadFillerParts();
  // Reading the engine file brings back the applied 8 instead of the operator's 20, and no
  // fillers. The recovery has to follow this read, as it corrects the loaded tables.
  EXPECT_EQ(Regular(0).quantity(), 8);
  EXPECT_EQ(Filler().count, 0);
  RecoverMzrLeftOvers();
  EXPECT_EQ(Regular(0).quantity(), 20);
  EXPECT_EQ(Regular(0).nested(), 2);
  EXPECT_EQ(Regular(1).nested(), 1);
  EXPECT_EQ(Filler().count, 3);
  EXPECT_EQ(Filler().rows[0].filePath, "C:\\ZELTA\\INP\\FILL1");
  EXPECT_EQ(Filler().rows[1].quantity(), 101);
  EXPECT_FALSE(platform::Exists(FillerAsidePath()));
  EXPECT_FALSE(platform::Exists(MzrSavedQuantitiesPath()));
  // ... and in their engine files.
  entry::Parts() = entry::PartsEntry();
  run::ReadEngineParts(0);
  run::ReloadFillerParts();
  EXPECT_EQ(Regular(0).quantity(), 20);
  EXPECT_EQ(Filler().count, 3);
}

TEST_F(MzrModeTest, TheStoreFileIsReadWithItsBounds) {
  Fillers(2);
  std::vector<uint8_t> bytes = EncodeFillerTable(Filler());
  entry::PartsTable table;
  EXPECT_TRUE(DecodeFillerTable(bytes.data(), bytes.size(), table));
  EXPECT_EQ(table.count, 2);
  EXPECT_EQ(table.rows[1].filePath, "C:\\ZELTA\\INP\\FILL2");
  // A single missing byte is enough to refuse the store as a whole.
  EXPECT_FALSE(DecodeFillerTable(bytes.data(), bytes.size() - 1, table));
  // The count is checked as well as the length: with 201 in its first byte the store is refused
  // although its size is unchanged.
  bytes[0] = 201;
  EXPECT_FALSE(DecodeFillerTable(bytes.data(), bytes.size(), table));
}

}  // namespace
}  // namespace talmiro::unload
