// The Batch Nesting dialog as a model: its button rules, the sorted list with its duplicate and
// capacity checks, the Run button's checks, the per-machine batch folder of the views, and the
// batch run's steps that must not lose or mix up an entry.
#include <gtest/gtest.h>

#include "batch/batch_dialog.h"
#include "batch/batch_run.h"
#include "config/current_machine.h"
#include "config/folder_paths.h"
#include "entry/mrp_file.h"
#include "entry/parts_entry.h"
#include "batch/batch_messages.h"
#include "platform/fault_injection.h"
#include "run/work_copies.h"
#include "suite/sys_path_lib.h"
#include "suite/unloader_calls.h"
#include "support/batch_files.h"

namespace talmiro::batch {
namespace {

using Strings = std::vector<std::string>;

class BatchDialogTest : public testing::BatchFiles {
 protected:
  // The callbacks capture the fixture, so a later change of `running` reaches a dialog already
  // built from this host. Starting a run only copies the entries and sets the flag; no engine is
  // called.
  BatchRunHost Host() {
    BatchRunHost host;
    host.mayStart = [] { return true; };
    host.running = [this] { return running; };
    host.start = [this](BatchList& list) {
      started = list.entries;
      running = true;
    };
    return host;
  }
  // A parts list of one row for `machine` (none: a list without rows) at the DOS path.
  void WriteList(const std::string& dosPath, const std::string& machine, int rows = 1) {
    entry::PartsEntry list;
    for (int i = 0; i < rows; ++i) {
      entry::PartEntry& row = list.active().rows[static_cast<size_t>(i)];
      // Row i names PARTi in the same folder whatever the list, so lists written by this helper
      // share their parts. The Run check test depends on that overlap.
      row.filePath = "C:\\ZELTA\\INP\\JOB1\\PART" + std::to_string(i);
      row.set_material("SPCC");
      row.set_thickness(1200);
      row.set_quantity(1);
    }
    list.active().count = rows;
    // WriteMrpFile takes no machine argument; the name comes from the current machine. It is
    // swapped in just for the write and then put back, so the test's own current machine stays as
    // it was.
    std::string& current = config::Machine().name;
    const std::string saved = std::exchange(current, machine);
    ASSERT_EQ(entry::WriteMrpFile(dosPath, list), 0);
    current = saved;
  }
  bool running = false;
  Strings started;
};

// One state of the dialog with the enabled flag expected of each button. The flags stand in the
// order of the `ids` array in ButtonRules, so the two must be changed together.
struct RuleCase {
  const char* name;
  int entries;
  std::vector<int> selected;
  bool results;  // the selected entry's .RES and .BER are there
  bool running;
  // Expected: Files, Delete, MRP, Parts, Pattern, Run, Close.
  std::array<bool, 7> enabled;
};

TEST_F(BatchDialogTest, ButtonRules) {
  const RuleCase cases[] = {
      {"empty list", 0, {}, false, false, {true, false, false, false, false, false, true}},
      {"entries, none selected", 2, {}, false, false, {true, false, false, false, false, true, true}},
      {"one selected with results", 2, {0}, true, false, {true, true, true, true, true, true, true}},
      {"one selected without results", 2, {0}, false, false, {true, true, true, false, false, true, true}},
      {"several selected", 2, {0, 1}, true, false, {true, true, false, false, false, true, true}},
      {"a batch runs", 2, {0}, true, true, {false, false, false, false, false, false, true}},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    running = c.running;
    // The batch folder is shared by all rows of the table. The row with results leaves JOB1.RES
    // and JOB1.BER behind, and the row after it needs them gone.
    std::filesystem::remove(BatchHost("JOB1.RES"));
    std::filesystem::remove(BatchHost("JOB1.BER"));
    if (c.results) {
      WriteBatch("JOB1.RES", "6.00\n");
      WriteBatch("JOB1.BER", "5.00\n");
    }
    BatchDialog dialog(Host());
    dialog.Init();
    Strings paths;
    // The names start at JOB1 and are already in sorted order, so index 0 is the entry whose
    // result files were written above.
    for (int i = 0; i < c.entries; ++i) paths.push_back("C:\\ZELTA\\INP\\JOB" + std::to_string(i + 1));
    dialog.AddEntries(paths);
    ui::Control& list = dialog.At(BatchDialog::kList);
    list.selection = c.selected;
    // `selection` lists every chosen row, while `selected` is a single index, -1 for none. Both
    // have to agree before Changed is called, which makes the dialog work out its buttons again.
    list.selected = c.selected.empty() ? -1 : c.selected.front();
    dialog.Changed(BatchDialog::kList);
    const int ids[] = {BatchDialog::kFiles, BatchDialog::kDelete, BatchDialog::kMrp, BatchDialog::kParts,
                       BatchDialog::kPattern, BatchDialog::kRun, BatchDialog::kClose};
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(dialog.At(ids[i]).enabled, c.enabled[i]) << dialog.At(ids[i]).caption;
  }
}

TEST_F(BatchDialogTest, ListIsSortedWithoutCaseAndRefusesDuplicatesAndOverflow) {
  BatchDialog dialog(Host());
  dialog.Init();
  // The third path differs from the first only in case, so it is refused with a message and the
  // first spelling stays. Sorting without case puts a before B; by byte value B (0x42) would come
  // before a (0x61).
  dialog.AddEntries({"C:\\JOBS\\B", "C:\\JOBS\\a", "c:\\jobs\\b"});
  EXPECT_EQ(dialog.entries(), (Strings{"C:\\JOBS\\a", "C:\\JOBS\\B"}));
  EXPECT_EQ(Texts(), (Strings{"Duiplicate Name \nc:\\jobs\\b "}));

  Strings many;
  // Two entries are in the list already, so i runs from 2 and adds kBatchCapacity - 2 names. That
  // fills the list exactly without a new message, and the next single name is the first to
  // overflow.
  for (size_t i = dialog.entries().size(); i < kBatchCapacity; ++i) many.push_back("C:\\M\\E" + std::to_string(i));
  dialog.AddEntries(many);
  EXPECT_EQ(dialog.entries().size(), kBatchCapacity);  // the last one taken
  EXPECT_EQ(Texts().size(), 1u);
  dialog.AddEntries({"C:\\M\\ONE-TOO-MANY"});
  EXPECT_EQ(dialog.entries().size(), kBatchCapacity);
  EXPECT_EQ(Texts().back(), "Sorry !\nSelected too many files ! ");
}

TEST_F(BatchDialogTest, RunRefusesTwoEntriesOfOneBaseNameAndStartsNothing) {
  BatchDialog dialog(Host());
  dialog.Init();
  // The full paths differ, so the list accepts both. Their base names are equal without case, and
  // since result files are named by base name alone, as in JOB1.RES, the two entries would share
  // theirs.
  dialog.AddEntries({"C:\\A\\JOB1", "D:\\B\\job1"});
  dialog.Press(BatchDialog::kRun);
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(Texts(), (Strings{"Duiplicate Name ... JOB1  "}));
}

// The Run checks resolve a part that several entries share once, and still check every other
// part of every entry.
TEST_F(BatchDialogTest, RunChecksEveryPartOfEveryEntry) {
  run::EnsureWorkFolders();
  config::Machine().name = "M1";
  // Only PART0 gets its two files. Lists A and B therefore resolve completely, while C fails on
  // its second row, PART1.
  for (const char* ext : {".GCD", ".GMT"}) ::talmiro::testing::WriteHostFile(InputHost(std::string("PART0") + ext), "N1\n");
  WriteList("C:\\ZELTA\\INP\\JOB1\\A.mrp", "M1", 1);
  WriteList("C:\\ZELTA\\INP\\JOB1\\B.mrp", "M1", 1);
  WriteList("C:\\ZELTA\\INP\\JOB1\\C.mrp", "M1", 2);  // PART0 and PART1, which is missing
  const Strings shared = {"C:\\ZELTA\\INP\\JOB1\\A", "C:\\ZELTA\\INP\\JOB1\\B"};
  for (const bool withMissing : {false, true}) {
    SCOPED_TRACE(withMissing);
    // Each pass starts without messages, without a recorded start and not running. If `running`
    // stayed true from the first pass, Run would be disabled in the second dialog.
    inst.ui().Clear();
    started.clear();
    running = false;
    BatchDialog dialog(Host());
    dialog.Init();
    Strings entries = shared;
    if (withMissing) entries.push_back("C:\\ZELTA\\INP\\JOB1\\C");
    dialog.AddEntries(entries);
    dialog.Press(BatchDialog::kRun);
    EXPECT_EQ(started, withMissing ? Strings{} : entries);
    // PART0 occurs in all three lists and gives no message. The single message names PART1, with
    // its path in lower case, and one missing part keeps the whole batch from starting, not just
    // its own entry.
    EXPECT_EQ(Texts(), withMissing ? Strings{"File Not Found !\nc:\\zelta\\inp\\job1\\part1"} : Strings{});
  }
}

// Close while the batch runs stops it after the entry being nested, and the dialog closes once
// the batch has ended; every other button stays refused meanwhile.
TEST_F(BatchDialogTest, CloseDuringTheRunStopsAfterTheEntry) {
  BatchRunHost host = Host();
  // Points at the list handed to `start`, so that the test can play the part of the running batch:
  // it moves the index and asks for the next entry itself.
  BatchList* run = nullptr;
  host.start = [&](BatchList& list) {
    run = &list;
    running = true;
  };
  // Lists without rows name no parts, so the Run checks find nothing missing and no part files are
  // needed here.
  WriteList("C:\\ZELTA\\INP\\JOB1\\A.mrp", "M1", 0);
  WriteList("C:\\ZELTA\\INP\\JOB1\\B.mrp", "M1", 0);
  BatchDialog dialog(std::move(host));
  dialog.Init();
  dialog.AddEntries({"C:\\ZELTA\\INP\\JOB1\\A", "C:\\ZELTA\\INP\\JOB1\\B"});
  dialog.Press(BatchDialog::kRun);
  ASSERT_TRUE(run);
  // `index` counts the entries already taken. At 1 the entry at position 0 is in work and the one
  // at position 1 is still to come.
  run->index = 1;  // the first entry is being nested
  dialog.Press(BatchDialog::kDelete);
  EXPECT_EQ(dialog.entries().size(), 2u);
  dialog.Press(BatchDialog::kClose);
  EXPECT_FALSE(dialog.ended());
  EXPECT_FALSE(dialog.At(BatchDialog::kClose).enabled);
  // One entry is still left at this point, so -1 comes from the stop that Close asked for and not
  // from the end of the list. The index stays where it was.
  EXPECT_EQ(NextBatchEntry(*run), -1);  // no further entry is taken
  EXPECT_EQ(run->index, 1u);
  // Close only asks for the stop; the dialog ends in a later Refresh that finds the host no longer
  // running. Hence the two calls, one before and one after `running` is cleared.
  dialog.Refresh();
  EXPECT_FALSE(dialog.ended());  // still running
  running = false;
  dialog.Refresh();
  EXPECT_TRUE(dialog.ended());
  EXPECT_EQ(dialog.result(), 1);
}

TEST(BatchEntryNames, ExtensionOnlyAfterTheLastBackslash) {
  // A dot in a folder name does not count, a lone trailing dot is dropped, and the five-letter
  // suffix .LONGX stays part of the name. The case of the extension does not matter.
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\A\\J.MRP", "C:\\A\\J"},   {"C:\\A.B\\J", "C:\\A.B\\J"}, {"C:\\A\\J.LONGX", "C:\\A\\J.LONGX"},
      {"J.mrp", "J"},                 {"C:\\A\\J.", "C:\\A\\J"},     {"C:\\A.MRP\\J", "C:\\A.MRP\\J"},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(WithoutExtension(path), expected) << path;
  EXPECT_EQ(EntryFolder("C:\\A\\JOB1"), "C:\\A");
  EXPECT_EQ(EntryBaseName("C:\\A\\JOB1"), "JOB1");
  // A name without a backslash has an empty folder, not the name itself.
  EXPECT_EQ(EntryFolder("JOB1"), "");
}

TEST_F(BatchDialogTest, ViewsUseTheMachinesBatchFolderAndLeaveTheStoredOneAlone) {
  std::string stored;
  ASSERT_TRUE(suite::SysPath().NstRegistryGetBatchDir(stored));
  ::talmiro::testing::WriteHostFile(inst.driveC() + "/zelta/perm/M1.Pcnf", "settings\n\nC:\\ZELTA\\FMS\\BATCH\\M1\n");
  WriteList("C:\\ZELTA\\INP\\JOB1\\JOB1.mrp", "M1");
  WriteList("C:\\ZELTA\\INP\\JOB1\\JOB2.mrp", "M2");
  // The list names machine M1, and the third line of M1.Pcnf is the batch folder returned here.
  EXPECT_EQ(BatchFolderOf("C:\\ZELTA\\INP\\JOB1\\JOB1.mrp"), "C:\\ZELTA\\FMS\\BATCH\\M1");
  EXPECT_EQ(BatchFolderOf("C:\\ZELTA\\INP\\JOB1\\JOB2.mrp"), stored);  // no .Pcnf: the stored folder
  {
    // While this object lives, NsBatchPath answers with the machine's folder. The stored folder is
    // read again after the scope to show that the override was never written to it.
    const config::BatchFolderOverride folder("C:\\ZELTA\\FMS\\BATCH\\M1");
    EXPECT_EQ(config::NsBatchPath("JOB1.RES"), "C:\\ZELTA\\FMS\\BATCH\\M1\\JOB1.RES");
  }
  std::string after;
  ASSERT_TRUE(suite::SysPath().NstRegistryGetBatchDir(after));
  EXPECT_EQ(after, stored);
  EXPECT_NE(config::NsBatchPath("JOB1.RES").find(stored), std::string::npos);
}

// An entry without rows is never nested under the previous entry's name: it gets an empty result
// of its own, and its part status tells the operator why.
TEST_F(BatchDialogTest, AnEntryWithoutRowsRecordsAnEmptyResultThatSaysWhy) {
  ::talmiro::testing::WriteHostFile(inst.driveC() + "/zelta/fms/bin/BATERROR.MSG", DefaultBatchMessages());
  WriteList("C:\\ZELTA\\INP\\JOB1\\EMPTY.mrp", "M1", 0);
  BatchList list;
  list.entries = {"C:\\ZELTA\\INP\\JOB1\\EMPTY"};
  Strings shown;
  // The callback is made for an entry that is passed over too, so a display that follows the run
  // misses none.
  list.onEntry = [&](size_t i) { shown.push_back(list.entries[i]); };
  EXPECT_EQ(NextBatchEntry(list), -1);  // nothing is left to nest: no engine run for it
  EXPECT_EQ(shown, list.entries);
  EXPECT_EQ(list.index, 1u);
  EXPECT_EQ(::talmiro::testing::ReadHostFile(BatchHost("EMPTY.RES")), "6.00\nC:\\ZELTA\\INP\\JOB1,EMPTY.MRP,0.000,0,0,0,0\n");
  EXPECT_EQ(::talmiro::testing::ReadHostFile(BatchHost("EMPTY.BER")), "5.00\nC:\\ZELTA\\INP\\JOB1,EMPTY.MRP,1,0,0\n0,3\n");

  BatchDialog dialog(Host());
  dialog.Init();
  dialog.AddEntries(list.entries);
  ui::Control& entries = dialog.At(BatchDialog::kList);
  entries.selection = {0};
  entries.selected = 0;
  dialog.Changed(BatchDialog::kList);
  ASSERT_TRUE(dialog.At(BatchDialog::kParts).enabled);
  dialog.Press(BatchDialog::kParts);
  EXPECT_EQ(Texts(), (Strings{"The parts list of this entry has no parts.\nThe entry was passed over; nothing was "
                              "nested for it."}));
  // Parts answers with the message alone; no view is opened for an entry that has nothing to list.
  EXPECT_TRUE(inst.ui().dialogsShown.empty());
}

TEST_F(BatchDialogTest, AnEmptyResultThatCannotBeWrittenEndsTheBatch) {
  WriteList("C:\\ZELTA\\INP\\JOB1\\EMPTY.mrp", "M1", 0);
  BatchList list;
  list.entries = {"C:\\ZELTA\\INP\\JOB1\\EMPTY", "C:\\ZELTA\\INP\\JOB1\\NEXT"};
  // The fault is tied to EMPTY.BER and hits its first write, so writes to other files, such as
  // EMPTY.RES, go through.
  platform::Faults().FailNth(platform::FaultOp::kWrite, 1, 28 /* ENOSPC */, "EMPTY.BER");
  // -2 ends the batch on an error, whereas -1 means that no entry is left to nest. The unfinished
  // .BER is removed, and the index shows that the failed entry was taken and NEXT was not.
  EXPECT_EQ(NextBatchEntry(list), -2);
  platform::Faults().Reset();
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_NE(Texts().front().find("EMPTY.BER: No space left on device"), std::string::npos) << Texts().front();
  EXPECT_FALSE(std::filesystem::exists(BatchHost("EMPTY.BER")));
  EXPECT_EQ(list.index, 1u);
}

TEST_F(BatchDialogTest, AnEntryWithoutMachineEndsTheBatch) {
  // The list has one row, so it is not passed over as empty; the missing machine name is what
  // stops the batch.
  WriteList("C:\\ZELTA\\INP\\JOB1\\NOMAC.mrp", "");
  BatchList list;
  list.entries = {"C:\\ZELTA\\INP\\JOB1\\NOMAC", "C:\\ZELTA\\INP\\JOB1\\NEXT"};
  EXPECT_EQ(NextBatchEntry(list), -2);
  EXPECT_EQ(Texts(), (Strings{"No machine name in MRP file\nC:\\ZELTA\\INP\\JOB1\\NOMAC.mrp"}));
}

TEST_F(BatchDialogTest, FilesSelectionTakesNamesWithoutExtensionAndRefusesCommas) {
  // The three paths cover a normal name, a comma in the name, and a dot in the folder with no
  // extension. A refused path does not cancel the selection: the other two are still returned.
  inst.ui().QueueFiles({"C:\\ZELTA\\INP\\JOB1\\A.MRP", "C:\\ZELTA\\INP\\JOB1\\B,C.MRP", "C:\\ZELTA\\INP\\X.Y\\JOB"});
  const std::optional<Strings> chosen = SelectPartsLists();
  ASSERT_TRUE(chosen);
  EXPECT_EQ(*chosen, (Strings{"C:\\ZELTA\\INP\\JOB1\\A", "C:\\ZELTA\\INP\\X.Y\\JOB"}));
  EXPECT_EQ(Texts(), (Strings{"Cannot load part file: C:\\ZELTA\\INP\\JOB1\\B,C \nComma character is not allowed in "
                              "the nesting part file name or folder name. "}));
  const ui::FileDialogRequest& request = inst.ui().fileDialogs.back();
  EXPECT_EQ(request.title, "Select");
  EXPECT_EQ(request.filter, "MRP files (*.mrp)|*.mrp||");
  EXPECT_TRUE(request.multiSelect);
  EXPECT_EQ(request.extraButton, "MRP");

  inst.ui().QueueFiles({});  // cancelled
  // A cancelled dialog gives no value at all, which the caller can tell from a selection that came
  // out empty.
  EXPECT_FALSE(SelectPartsLists());
}

TEST_F(BatchDialogTest, FilesSelectionTakesAThousandNames) {
  for (const size_t n : {size_t{1000}, size_t{1001}}) {
    Strings paths;
    for (size_t i = 0; i < n; ++i) paths.push_back("C:\\ZELTA\\INP\\JOB1\\P" + std::to_string(i) + ".MRP");
    inst.ui().Clear();
    inst.ui().QueueFiles(paths);
    const std::optional<Strings> chosen = SelectPartsLists();
    ASSERT_TRUE(chosen);
    // With 1001 names the selection still succeeds: 1000 are kept and a single message tells of
    // the one left out.
    EXPECT_EQ(chosen->size(), 1000u);
    EXPECT_EQ(Texts().size(), n == 1000 ? 0u : 1u) << n;  // the 1001st: "Sorry !\nSelected too many files ! "
  }
}

TEST_F(BatchDialogTest, SelectionsMrpButton) {
  // This selection is cancelled and serves only to obtain the request, whose extra button handler
  // is then called directly with the names the dialog would pass.
  inst.ui().QueueFiles({});
  SelectPartsLists();
  const auto& extra = inst.ui().fileDialogs.back().onExtraButton;
  ASSERT_TRUE(extra);
  extra({"C:\\A.MRP", "C:\\B.MRP"});
  extra({"C:\\ZELTA\\INP\\*.MRP"});
  extra({"C:\\ZELTA\\INP\\MISSING.MRP"});
  EXPECT_EQ(Texts(), (Strings{"Please select single file to draw ", "Please select a file to draw ", "file does not exist "}));
}

TEST(BatchBins, NoBinUpkeepWhileTheScopeLasts) {
  suite::UnloaderCalls& before = suite::Unloader();
  {
    const NoBinUpkeep none;
    // The scope object replaces the calls that suite::Unloader() hands out and puts the earlier
    // ones back at its end. Comparing addresses shows that the very same object returns.
    EXPECT_NE(&suite::Unloader(), &before);
  }
  EXPECT_EQ(&suite::Unloader(), &before);
}

}  // namespace
}  // namespace talmiro::batch
