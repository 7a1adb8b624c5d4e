/*
 * Tests how a parameter file from the perm folder becomes the current machine, by the dialog
 * command, by a direct call and by the reload check. A selection touches several things together:
 * the global machine and configuration, NST.PR, NST.PSP and NSTCONF.DAT on disk, and the view that
 * is told of the change. The fixture sets all but NST.PSP and the view to a known machine OLD, and
 * the tests compare memory and files after each selection. Refused or cancelled selections must
 * leave them as they were.
 */
#include "config/machine_select.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "config/config_files.h"
#include "config/current_machine.h"
#include "config/folder_paths.h"
#include "config/machine_files.h"
#include "config/system_folders.h"
#include "config_fixtures.h"
#include "recording_config_view.h"
#include "records/nest_config.h"

namespace talmiro::config {
namespace {

using testing::DataHost;
using testing::MakeMachine;
using testing::ParFileBytes;
using testing::PermHost;
using testing::ReadHostFile;
using testing::Stations;
using testing::WriteHostFile;

// Everything but the machine kind keeps its default, so comparing whole files shows whose
// configuration is in place.
std::string ConfigBytes(uint8_t machineKind) {
  NestConfig config;
  config.set_machineKind(machineKind);
  return std::string(reinterpret_cast<const char*>(config.data()), config.size());
}

class MachineSelectTest : public ::testing::Test {
 protected:
  // Some tests call this again to get back to OLD, so it must rebuild everything it relies on. The
  // order matters: the folders and paths come before any file access, and the machine is complete
  // before it is written.
  void SetUp() override {
    // Emptying the folder removes machines that come with the installation or from an earlier
    // case, so OLD is the only one listed.
    std::filesystem::remove_all(inst.driveC() + "/zelta/perm");
    std::filesystem::create_directories(inst.driveC() + "/zelta/perm");
    NsLoadFolders();
    NsComputeDataFilePaths();
    // The current machine OLD, written to NST.PR, with the configuration of machine kind 1.
    WriteHostFile(DataHost(inst, "NSTCONF.DAT"), ConfigBytes(1));
    ASSERT_EQ(NsReadConfig(), 1);
    // A fresh object drops stations and classification left by a machine chosen earlier.
    Machine() = CurrentMachine();
    Machine().machine = MakeMachine("OLD", "TP300", "2.50", 72);
    Machine().name = "OLD";
    Machine().tools[0] = testing::MakeStation(1);
    ASSERT_EQ(NsWriteCurMachine(), 1);
    // The file carries the model ZW3015 while the machine in memory is a TP300, so the model tells
    // whether the parameter file was loaded.
    WritePar("OLD", "OLD", 72);
  }

  // The file name and the name inside the record are separate, so that a test can make them
  // disagree. Stations are numbered from 1 to the count given.
  void WritePar(const char* file, const char* inside, int16_t stations, const char* model = "ZW3015") {
    WriteHostFile(PermHost(inst, std::string(file) + ".PAR"),
                  ParFileBytes(MakeMachine(inside, model, "2.50", stations), Stations(stations)));
  }
  void WriteTemplate(const char* machine, uint8_t machineKind) {
    WriteHostFile(PermHost(inst, std::string(machine) + ".CNF"), ConfigBytes(machineKind));
  }
  // Runs the command choosing the list entry `name`.
  int Choose(const std::string& name) {
    // The script is queued before the command because the command opens the dialog and returns
    // only when it has ended. A name that is not in the list leaves the dialog's own selection in
    // place.
    inst.ui().QueueDialog("Machine Select", [name](ui::Dialog& d) {
      ui::Control& list = d.At(MachineSelectDialog::kMachineList);
      for (size_t i = 0; i < list.items.size(); ++i)
        if (list.items[i] == name) list.selected = static_cast<int>(i);
      // Setting the index alone tells the dialog nothing; this call reports the change as a user's
      // click would.
      d.Changed(MachineSelectDialog::kMachineList);
      d.Press(ui::kIdOk);
    });
    return SelectMachineCommand();
  }

  testing::TestInstallation inst;
  testing::RecordingConfigView view;
};

// One selection and the state expected after it. The file name and the inside name are given
// apart, and the result is 1 for a selection that stands and 0 for a refused one.
struct SelectCase {
  const char* what;
  const char* fileName;
  const char* insideName;
  int16_t stations;
  int result;
  const char* currentName;    // afterwards
  uint8_t machineKind;        // of NSTCONF.DAT afterwards (the template of XYZ has 2)
  std::vector<std::string> texts;
};

TEST_F(MachineSelectTest, SelectionResults) {
  // A name mismatch only warns: the machine is taken under its file name XYZ, while its record
  // keeps ABC. A count of 120 is over the limit of 99 and refuses the file, so OLD and machine
  // kind 1 remain.
  const SelectCase cases[] = {
      {"another machine", "XYZ", "XYZ", 80, 1, "XYZ", 2, {}},
      {"name mismatch", "XYZ", "ABC", 72, 1, "XYZ", 2,
       {"File name does not much between inside name !\nXYZ ... File name\nABC ... Inside name"}},
      {"120 stations", "XYZ", "XYZ", 120, 0, "OLD", 1,
       {"This PAR File is broken !!! \nnum_of_station > 99 \nthis module will be crash ! "}},
      {"the current machine", "OLD", "OLD", 72, 1, "OLD", 1, {}},
  };
  for (const SelectCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The case before may have left XYZ as the current machine, so the start state is built again;
    // the reference copy of NST.PR is read only after that.
    SetUp();
    const std::string prBefore = ReadHostFile(DataHost(inst, "NST.PR"));
    WritePar(c.fileName, c.insideName, c.stations);
    WriteTemplate("XYZ", 2);
    WriteTemplate("OLD", 3);  // never copied: the machine did not change
    // SetUp does not empty the messages or the recorded view calls, so this is done here, right
    // before the selection.
    inst.ui().Clear();
    view.calls.clear();
    EXPECT_EQ(Choose(c.fileName), c.result);
    EXPECT_EQ(inst.ui().Texts(), c.texts);
    EXPECT_EQ(Machine().name, c.currentName);
    EXPECT_EQ(Configuration().machineKind(), c.machineKind);
    EXPECT_EQ(ReadHostFile(DataHost(inst, "NSTCONF.DAT")), ConfigBytes(c.machineKind));
    if (c.result == 1) {
      // NST.PR holds the selected machine.
      ASSERT_EQ(NsReadCurMachine(), 1);
      // The machine has just been read back from NST.PR, so these two checks speak of the file and
      // not of what the selection left in memory.
      EXPECT_EQ(Machine().machine.stationCount(), c.stations);
      EXPECT_EQ(Machine().machine.name(), c.insideName);
      // The special tools are reported before the machine itself.
      EXPECT_EQ(view.calls.front(), "special tools");
      EXPECT_EQ(view.calls[1], std::string("machine ") + c.fileName);
    } else {
      // Comparing inside EXPECT_TRUE keeps a failure from printing two binary files.
      EXPECT_TRUE(ReadHostFile(DataHost(inst, "NST.PR")) == prBefore);
      EXPECT_EQ(Machine().tools[0].station(), 1);
      EXPECT_EQ(Machine().machine.model(), "TP300");
      EXPECT_TRUE(view.calls.empty());
    }
  }
}

TEST_F(MachineSelectTest, AChangedMachineTakesItsConfigurationAndClassification) {
  WritePar("XYZ", "XYZ", 72, "ZW3015");
  WriteTemplate("XYZ", 2);
  EXPECT_EQ(Choose("XYZ"), 1);
  EXPECT_EQ(Machine().classification.machineKind, 2);
  EXPECT_EQ(Machine().classification.machineType, 2);
  // Here the whole sequence is fixed, including the two calls that follow the machine's own.
  EXPECT_EQ(view.calls, (std::vector<std::string>{"special tools", "machine XYZ", "reset mzr",
                                                  "refresh columns"}));
}

// The chosen machine's special tool file becomes NST.PSP; a machine without one leaves an
// empty NST.PSP, never the previous machine's.
TEST_F(MachineSelectTest, TheMachinesSpecialToolFileComesIntoUse) {
  const std::string xyzPsp = "1.00\n001\n012*XYZ-SPECIAL-12\n";
  WriteHostFile(DataHost(inst, "NST.PSP"), "1.00\n001\n005*OLD-TOOL\n");
  WriteHostFile(PermHost(inst, "XYZ.PSP"), xyzPsp);
  WritePar("XYZ", "XYZ", 72);
  ASSERT_EQ(Choose("XYZ"), 1);
  EXPECT_EQ(ReadHostFile(DataHost(inst, "NST.PSP")), xyzPsp);
  // OLD has no .PSP in the perm folder, since SetUp emptied it, so XYZ's tools must give way to a
  // file with the count 000 and no entries.
  ASSERT_EQ(Choose("OLD"), 1);
  EXPECT_EQ(ReadHostFile(DataHost(inst, "NST.PSP")), "1.00\n000\n");
}

// A selection whose files are left to the caller makes the machine current and writes neither
// NST.PR nor NST.PSP; what NsWriteCurMachine then writes is what the selection would have.
TEST_F(MachineSelectTest, ASelectionCanLeaveTheMachineFilesToTheCaller) {
  WriteHostFile(DataHost(inst, "NST.PSP"), "1.00\n001\n005*OLD-TOOL\n");
  WriteHostFile(PermHost(inst, "XYZ.PSP"), "1.00\n001\n012*XYZ-SPECIAL-12\n");
  WritePar("XYZ", "XYZ", 80);
  const std::string prBefore = ReadHostFile(DataHost(inst, "NST.PR"));
  ASSERT_EQ(NsSelectMachine("XYZ", MachineFiles::kLeftToCaller), 1);
  EXPECT_EQ(Machine().name, "XYZ");
  EXPECT_EQ(Machine().machine.stationCount(), 80);
  EXPECT_TRUE(ReadHostFile(DataHost(inst, "NST.PR")) == prBefore);
  EXPECT_EQ(ReadHostFile(DataHost(inst, "NST.PSP")), "1.00\n001\n005*OLD-TOOL\n");
  // The view hears of the machine only; there is no special tools call, as NST.PSP was not
  // changed.
  EXPECT_EQ(view.calls, std::vector<std::string>{"machine XYZ"});

  ASSERT_EQ(NsWriteCurMachine(), 1);
  // These bytes are kept as the reference, then the start state is restored and the same machine
  // is selected with its files written at once. Both ways must give the same NST.PR.
  const std::string deferred = ReadHostFile(DataHost(inst, "NST.PR"));
  SetUp();
  // SetUp has emptied the perm folder, so the parameter file is needed again.
  WritePar("XYZ", "XYZ", 80);
  ASSERT_EQ(NsSelectMachine("XYZ"), 1);
  EXPECT_TRUE(ReadHostFile(DataHost(inst, "NST.PR")) == deferred);
}

TEST_F(MachineSelectTest, DialogListsTheMachinesAndSelectsTheCurrentOne) {
  // The lower-case file name must appear in the list as ABC. The hidden file and the folder with a
  // .PAR name made next must not appear at all.
  WritePar("abc", "ABC", 72);
  WriteHostFile(PermHost(inst, ".HIDDEN.PAR"), "x");
  std::filesystem::create_directories(inst.driveC() + "/zelta/perm/DIR.PAR");
  // In lower case, the name must still find the entry OLD at index 0.
  Machine().name = "old";
  MachineSelectDialog dialog(ListMachineNames(), Machine().name);
  dialog.Init();
  const ui::Control& list = dialog.At(MachineSelectDialog::kMachineList);
  EXPECT_EQ(list.items, (std::vector<std::string>{"OLD", "ABC"}));  // in the order found
  EXPECT_EQ(list.selected, 0);
  EXPECT_EQ(dialog.At(MachineSelectDialog::kNameLabel).caption, "OLD");
  EXPECT_TRUE(inst.ui().Texts().empty());
  // A double click on an entry chooses it.
  dialog.At(MachineSelectDialog::kMachineList).selected = 1;
  dialog.Press(MachineSelectDialog::kMachineList);
  EXPECT_EQ(dialog.result(), 1);
  EXPECT_EQ(dialog.chosen(), "ABC");
}

TEST_F(MachineSelectTest, EmptyFolderAndCancelChangeNothing) {
  // The list is now empty although OLD is still the current machine in memory and in NST.PR.
  std::filesystem::remove(PermHost(inst, "OLD.PAR"));
  const std::string prBefore = ReadHostFile(DataHost(inst, "NST.PR"));
  // The command returns 1 here and after a cancel as well, so the result does not tell whether a
  // machine was chosen; the checks on the name, NST.PR and the view do.
  EXPECT_EQ(SelectMachineCommand(), 1);  // the recording Ui presses OK on the empty list
  EXPECT_EQ(inst.ui().Texts(), std::vector<std::string>{"Current machine does not exist. "});

  WritePar("XYZ", "XYZ", 72);
  inst.ui().QueueDialog("Machine Select", [](ui::Dialog& d) { d.Press(ui::kIdCancel); });
  EXPECT_EQ(SelectMachineCommand(), 1);
  EXPECT_EQ(Machine().name, "OLD");
  EXPECT_TRUE(ReadHostFile(DataHost(inst, "NST.PR")) == prBefore);
  EXPECT_TRUE(view.calls.empty());
}

TEST_F(MachineSelectTest, UnreadableParameterFiles) {
  inst.ui().Clear();
  EXPECT_EQ(NsSelectMachine("NONE"), 0);
  EXPECT_EQ(inst.ui().Texts(),
            std::vector<std::string>{"Machine parameter file does not exist\nNONE"});
  // At 200 bytes the file ends inside the machine record, which takes 434.
  WriteHostFile(PermHost(inst, "BAD.PAR"), std::string(200, 'x'));
  inst.ui().Clear();
  EXPECT_EQ(NsSelectMachine("BAD"), 0);
  // Two messages are expected, but only the first is compared as text.
  ASSERT_EQ(inst.ui().Texts().size(), 2u);
  EXPECT_EQ(inst.ui().Texts()[0], "PLXLIB:machine read error : " + NsPermPath("BAD.PAR"));
  EXPECT_EQ(Machine().name, "OLD");
}

// Moves a file's time by whole minutes or so against now, which puts it clearly before or after an
// NST.PR written moments ago, whatever the clock's resolution.
void SetTime(const std::string& host, int secondsFromNow) {
  std::filesystem::last_write_time(
      host, std::filesystem::file_time_type::clock::now() + std::chrono::seconds(secondsFromNow));
}

TEST_F(MachineSelectTest, ReloadCheckAfterTheMachineManager) {
  const std::string par = PermHost(inst, "OLD.PAR");
  const std::string pr = DataHost(inst, "NST.PR");
  const std::string question =
      "The original file of nesting machine has been changed\nDo you want to reload nesting "
      "machine?";
  // Not newer: no question.
  SetTime(par, -100);
  EXPECT_EQ(NsCheckMachineChanged(), 1);
  EXPECT_TRUE(inst.ui().Texts().empty());

  // Newer, answered No: NST.PR keeps the old machine data.
  WriteHostFile(par, ParFileBytes(MakeMachine("OLD", "ZW3015", "2.50", 80), Stations(80)));
  SetTime(par, 100);
  const std::string prBefore = ReadHostFile(pr);
  // Refusing the reload is a normal outcome with result 1, not a failure.
  inst.ui().QueueAnswer(ui::Answer::kNo);
  EXPECT_EQ(NsCheckMachineChanged(), 1);
  EXPECT_EQ(inst.ui().Texts(), std::vector<std::string>{question});
  EXPECT_TRUE(ReadHostFile(pr) == prBefore);

  // Yes: reloaded, the template brought in.
  WriteTemplate("OLD", 2);
  inst.ui().Clear();
  // The parameter file is still 100 seconds ahead of NST.PR, so the same question comes up again
  // without another change.
  inst.ui().QueueAnswer(ui::Answer::kYes);
  EXPECT_EQ(NsCheckMachineChanged(), 1);
  EXPECT_EQ(Machine().machine.stationCount(), 80);
  EXPECT_EQ(Configuration().machineKind(), 2);
  // Header 64, machine record 434, 80 stations of 64 bytes and 1024 bytes of offset data: 6642
  // bytes, so the file holds the new station count and not the former 72.
  EXPECT_EQ(ReadHostFile(pr).size(), 64u + 434u + 80u * 64u + 1024u);

  // A missing parameter file.
  std::filesystem::remove(par);
  inst.ui().Clear();
  // Without the parameter file there is nothing to compare and the result is 0. The message gives
  // the full path, unlike the bare name shown when a selection finds no file.
  EXPECT_EQ(NsCheckMachineChanged(), 0);
  EXPECT_EQ(inst.ui().Texts(), std::vector<std::string>{"Machine parameter file does not exist\n" +
                                                        NsPermPath("OLD.PAR")});
}

}  // namespace
}  // namespace talmiro::config
