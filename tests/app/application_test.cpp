/*
 * Drives the whole program without a window, on a fresh test installation: commands, grid edits
 * and tab changes go in, and the parts table, the messages and the written files are checked. The
 * fixture starts the program in its constructor, while answers, file choices and dialog scripts
 * are queued before the command that uses them up. The parts table behind entry::Parts() outlives
 * an Application, so the tests that start a second program on the same installation empty it by
 * hand first. Undo is checked on its own, per tab and across a reload, and the closing tests
 * follow a list from the table to disk and back.
 */
#include "app/application.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "app/close_rescue.h"
#include "app/commands.h"
#include "base/ascii.h"
#include "config/current_machine.h"
#include "config/folder_paths.h"
#include "entry/dialog_folder.h"
#include "entry/grid_columns.h"
#include "entry/mrp_file.h"
#include "entry/parts_entry.h"
#include "exchange/nc_file_conversion.h"
#include "platform/dos_path.h"
#include "platform/fault_injection.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/ini_file.h"
#include "tools/tool_data_file.h"
#include "support/test_installation.h"
#include "app/app_fixture.h"

namespace talmiro::app {
namespace {

// The 31 grid rows include row 0 with the headings, so parts begin at grid row 1 and part index i
// is shown in grid row i + 1.
TEST(Application, StartsTheViewOnTheInstallation) {
  AppFixture f;
  EXPECT_EQ(f.view().form().machineLabel, "QZ2510");
  EXPECT_EQ(f.view().form().folderLabel, "c:\\zelta\\inp");
  EXPECT_EQ(f.view().grid().rows(), 31);
  EXPECT_EQ(f.view().grid().Text(0, entry::kColFile), "File Name");
  EXPECT_TRUE(f.ui().messages.empty()) << f.ui().Texts()[0];

  // A second start on the same installation is refused while the first runs.
  Application second;
  // Home and lock folder are those of the running fixture, so both starts look for the lock in the
  // same place.
  StartOptions options;
  options.home = f.inst.root();
  options.lockFolder = f.lockDir.path();
  std::string error;
  EXPECT_EQ(second.Start(options, f.timer, error), StartResult::kSecondInstance);
}

// AppFixture cannot be used here, because its constructor expects the start to succeed.
TEST(Application, TheIntegratedSystemsMutexEndsTheStartWithItsMessage) {
  testing::TestInstallation inst;
  testing::TempDir lockDir;
  NullTimer timer;
  // The test plays the integrated system by holding its mutex itself. The local object must stay
  // alive until the start has been refused, and the test's own lock folder keeps programs
  // elsewhere on the host out of it.
  const platform::NamedMutex integrated = platform::NamedMutex::Create("NestingQuoris", lockDir.path());
  ASSERT_TRUE(integrated.owned());
  Application app;
  StartOptions options;
  options.home = inst.root();
  options.profile = lockDir.path() + "/profile.ini";
  options.lockFolder = lockDir.path();
  std::string error;
  EXPECT_EQ(app.Start(options, timer, error), StartResult::kIntegrated);
  EXPECT_EQ(inst.ui().Texts(), std::vector<std::string>{
      "Cannot execute Talmiro at this moment because another Talmiro is running as a part of Quoris. "});
}

// The blocks build on each other: each one starts from the list and the history that the block
// before it left behind.
TEST(Application, AddPartsUndoAndRedo) {
  AppFixture f;
  f.AddParts({"A1", "A2", "A3", "A4", "A5"}, 1);
  ASSERT_EQ(f.parts().count(), 5);
  EXPECT_EQ(f.parts().row(0).partsNo(), "PART A1");
  EXPECT_EQ(f.parts().row(0).machine(), "QZ2510");
  EXPECT_EQ(f.parts().row(0).thickness(), 1200);
  EXPECT_EQ(f.parts().row(0).cutSequence(), 'P');

  // Three parts at grid row 2 go to indices 1..3; one Undo removes all three.
  f.AddParts({"B1", "B2", "B3"}, 2);
  // New parts go in before the row under the cursor. Grid row 2 is index 1, so A1 stays in front
  // and A2 moves from index 1 to 4.
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"A1", "B1", "B2", "B3", "A2", "A3", "A4", "A5"}));
  f.app.RunCommand(kCmdUndo);
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"A1", "A2", "A3", "A4", "A5"}));
  f.app.RunCommand(kCmdRedo);
  EXPECT_EQ(f.parts().count(), 8);
  // Takes the B parts out again, which the deletion below counts on: grid rows 2 and 4 are then A2
  // and A4.
  f.app.RunCommand(kCmdUndo);

  // Deleting grid rows 2 and 4, Undo restores both in place, Redo deletes them again.
  f.view().grid().OperatorSelectRows({2, 4});
  f.app.RunCommand(kCmdDelete);
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"A1", "A3", "A5"}));
  f.app.RunCommand(kCmdUndo);
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"A1", "A2", "A3", "A4", "A5"}));
  f.app.RunCommand(kCmdRedo);
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"A1", "A3", "A5"}));

  // Seventeen cell changes leave sixteen steps to undo.
  for (int i = 1; i <= 17; ++i) f.view().grid().OperatorEdit(1, entry::kColQuantity, std::to_string(i));
  int undone = 0;
  // Runs until the command disables itself, so the count is what the history really held, not a
  // number the test assumed.
  while (f.app.commands().IsEnabled(kCmdUndo)) {
    f.app.RunCommand(kCmdUndo);
    ++undone;
  }
  EXPECT_EQ(undone, 16);
  // Sixteen undos lead from 17 back to 1. The step of the first edit was pushed out, so the
  // quantity before it cannot be reached, and neither can the earlier deletion.
  EXPECT_EQ(f.parts().row(0).quantity(), 1);
}

// One refused file does not stop the others: of the three, the comma name and the missing file
// each give a message, in the order they were chosen, and GOOD is still added.
TEST(Application, AddPartsChecksNames) {
  AppFixture f;
  testing::WritePartProgram(entry::DialogFolder() + "\\GOOD", "GOOD", "SPC", 1200, "QZ2510");
  f.ui().QueueFiles({entry::DialogFolder() + "\\BAD,NAME.GCD", entry::DialogFolder() + "\\GOOD.GCD",
                     entry::DialogFolder() + "\\MISSING.GCD"});
  f.app.RunCommand(kCmdContextAddPunch);
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"GOOD"}));
  const std::vector<std::string> texts = f.ui().Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].substr(0, 22), "Cannot load part file:");
  // The message names the .NC file although the .GCD was chosen in the dialog.
  EXPECT_EQ(texts[1], "File does not exist\n" + entry::DialogFolder() + "\\MISSING.NC");
}

// The Add Parts dialog: "Select" confirms; a dialog folder that is gone falls back to the
// input folder, then "C:\"; the folder chosen becomes the NC conversion's last input folder too.
TEST(Application, AddPartsDialogFoldersAndButton) {
  AppFixture f;
  // A copy is needed, because DialogFolder() gives access to the stored folder itself and the test
  // overwrites that below.
  const std::string input = entry::DialogFolder();
  ASSERT_TRUE(platform::MakeFolders(input + "\\SUB"));
  testing::WritePartProgram(input + "\\SUB\\S1", "S1", "SPC", 1200, "QZ2510");
  entry::DialogFolder() = "C:\\GONE";
  f.ui().QueueFiles({input + "\\SUB\\S1.GCD"});
  // The fixture's AddParts would not do here: it builds its paths from the dialog folder, which
  // now points to a folder that does not exist.
  f.app.RunCommand(kCmdContextAddPunch);
  ASSERT_FALSE(f.ui().fileDialogs.empty());
  const ui::FileDialogRequest& request = f.ui().fileDialogs.back();
  EXPECT_EQ(request.acceptLabel, "Select");
  EXPECT_EQ(ToLowerAscii(request.initialFolder), ToLowerAscii(config::NsInputPath("")));
  // The folder of the chosen file is remembered, not the one the dialog opened in.
  EXPECT_EQ(entry::DialogFolder(), input + "\\SUB");
  EXPECT_EQ(exchange::LastNcInputFolder(), input + "\\SUB");
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"S1"}));
  EXPECT_EQ(f.app.commands().Find(kCmdUndo)->keys, "Ctrl+Z, Alt+Backspace");
}

// Tab 0 holds the regular parts and tab 1 the fillers, each with its own table and history. The
// fixture's parts() shows the table of the selected tab, so the same calls check a different list
// after each tab change.
TEST(Application, UndoFollowsTheTab) {
  AppFixture f;
  f.AddParts({"R1"}, 1);
  f.view().OnTabSelected(1);
  // R1 can still be undone, but only from its own tab; here the filler history is empty.
  EXPECT_FALSE(f.app.commands().IsEnabled(kCmdUndo));
  EXPECT_FALSE(f.app.commands().IsEnabled(kCmdMachineSelect));
  EXPECT_FALSE(f.app.commands().IsEnabled(kCmdReloadPartsEntry));
  EXPECT_FALSE(f.view().form().machineButtonEnabled);
  f.AddParts({"F1", "F2"}, 1);
  // The count is 2 and not 3, because R1 lies in the other table. Both fillers came from one
  // dialog, so the single Undo below removes them together.
  EXPECT_EQ(f.parts().count(), 2);
  f.app.RunCommand(kCmdUndo);
  EXPECT_EQ(f.parts().count(), 0);
  f.view().OnTabSelected(0);
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"R1"}));
  EXPECT_TRUE(f.app.commands().IsEnabled(kCmdUndo));
  EXPECT_FALSE(f.app.commands().IsEnabled(kCmdPrintSetup));
  EXPECT_FALSE(f.app.commands().IsEnabled(kCmdPrintPreview));
}

// A reload of the tables (a mode switch, Reload Parts Entry) leaves no history behind that
// could bring one table's rows into the other.
TEST(Application, ReloadingTheTablesClearsBothHistories) {
  // Each pass has a fixture of its own. Both histories are filled before the reload, the filler
  // one with an addition and a deletion, so a history that survived would show up on either tab.
  for (const bool modeSwitch : {true, false}) {
    SCOPED_TRACE(modeSwitch ? "mode switch" : "Reload Parts Entry");
    AppFixture f;
    f.AddParts({"R1"}, 1);
    f.view().OnTabSelected(1);
    f.AddParts({"F1", "F2"}, 1);
    f.view().grid().OperatorSelectRows({1});
    f.app.RunCommand(kCmdDelete);
    f.view().OnTabSelected(0);
    ASSERT_TRUE(f.app.commands().IsEnabled(kCmdUndo));
    if (modeSwitch) {
      f.view().ReloadPartsLists();
    } else {
      // The command asks before it reloads, so the answer has to be waiting when it runs.
      f.ui().QueueAnswer(ui::Answer::kYes);
      f.app.RunCommand(kCmdReloadPartsEntry);
    }
    EXPECT_FALSE(f.app.commands().IsEnabled(kCmdUndo));
    f.view().OnTabSelected(1);
    EXPECT_FALSE(f.app.commands().IsEnabled(kCmdUndo));
    // The count is taken after the reload, whatever that left in the table. Running Undo although
    // it is disabled must then change nothing.
    const int fillerRows = f.parts().count();
    f.app.RunCommand(kCmdUndo);
    EXPECT_EQ(f.parts().count(), fillerRows);
  }
}

TEST(Application, CloseWritesTheTablesAndTheProfile) {
  {
    AppFixture f;
    f.AddParts({"K1", "K2"}, 1);
    f.view().grid().OperatorEdit(1, entry::kColQuantity, "7");
    f.view().grid().SetColWidth(entry::kColFile, 2500);
    std::string error;
    ASSERT_TRUE(f.app.Close("0,1,-1,-1,-1,-1,10,20,810,620", "", error)) << error;
    platform::IniFile ini;
    ASSERT_TRUE(ini.Load(f.profilePath, error)) << error;
    EXPECT_EQ(ini.Get("Main Grid", "C01"), "2500");
    EXPECT_EQ(ini.Get("Settings", "WindowPos"), "0,1,-1,-1,-1,-1,10,20,810,620");
    EXPECT_EQ(ini.Get("Settings", "Punch Input Directory"), "c:\\zelta\\inp");

    // The next start reads the tables back from the engine parts files.
    f.owner.reset();
    // Empties the table that outlived the first program, so the names found below can only come
    // from the files. The fixture's app and view() refer to the destroyed program from here on;
    // use next instead.
    entry::Parts() = entry::PartsEntry();
    Application next;
    f.Start(next);
    EXPECT_EQ(f.Names(), (std::vector<std::string>{"K1", "K2"}));
    EXPECT_EQ(f.parts().row(0).quantity(), 7);
    EXPECT_EQ(next.view().grid().ColWidth(entry::kColFile), 2500);

    // A close without a window (talmiro-cli) leaves the desktop program's placement alone.
    ASSERT_TRUE(next.Close(std::nullopt, "", error)) << error;
    // Loads the profile again, since the object still holds the values read after the first close.
    ASSERT_TRUE(ini.Load(f.profilePath, error)) << error;
    EXPECT_EQ(ini.Get("Settings", "WindowPos"), "0,1,-1,-1,-1,-1,10,20,810,620");
  }
}

// Goes through both halves of a rescue: the close that fails and saves the lists elsewhere, and
// the next start that offers them. The quantity 9 set in the second row tells the rescued list
// from any other.
TEST(Application, AFailedWriteBackLeavesARescueFileThatTheNextStartOffers) {
  AppFixture f;
  f.AddParts({"R1", "R2"}, 1);
  f.view().grid().OperatorEdit(2, entry::kColQuantity, "9");
  f.ui().messages.clear();
  // The disk is full when the regular parts file is written back.
  platform::Faults().FailNth(platform::FaultOp::kOpen, 1, ENOSPC, "NSTPARTS");
  std::string error;
  EXPECT_FALSE(f.app.Close("", "", error));
  // The faults are shared by the whole process, so they are cleared before the test and the next
  // start open files themselves.
  platform::Faults().Reset();
  const std::vector<std::string> texts = f.ui().Texts();
  ASSERT_FALSE(texts.empty());
  // Only the last message is looked at, and only in part, because the text goes on with the folder
  // of the rescue.
  EXPECT_NE(texts.back().find("The parts list could not be written back.\nIt was saved in\n"), std::string::npos)
      << texts.back();
  std::vector<std::filesystem::path> saved;
  for (const auto& entry : std::filesystem::directory_iterator(RescueFolder(f.inst.root()))) saved.push_back(entry.path());
  ASSERT_EQ(saved.size(), 1u);
  // Both lists are saved, even though only the regular file failed and there are no fillers.
  EXPECT_TRUE(std::filesystem::exists(saved[0] / "FILLER.MRP"));
  // Read into a table of its own, so the check does not depend on what entry::Parts() still holds.
  entry::PartsEntry rescued;
  ASSERT_EQ(entry::ReadMrpFile(platform::Dos().HostToDos((saved[0] / "REGULAR.MRP").string()), rescued), 0);
  ASSERT_EQ(rescued.count(), 2);
  EXPECT_EQ(rescued.row(1).quantity(), 9);

  // The next start finds the engine parts file of an earlier list and offers the rescued one.
  f.owner.reset();
  // Without this the old rows would still be there, and the test could not tell whether the rescue
  // brought them back.
  entry::Parts() = entry::PartsEntry();
  f.ui().messages.clear();
  f.ui().QueueAnswer(ui::Answer::kYes);
  Application next;
  f.Start(next);
  ASSERT_EQ(f.ui().Texts().size(), 1u);
  EXPECT_NE(f.ui().Texts()[0].find("could not be written back.\nIt was saved in\n"), std::string::npos);
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"r1", "r2"})) << "parts list files keep names in lower case";
  EXPECT_EQ(f.parts().row(1).quantity(), 9);
  EXPECT_EQ(next.view().grid().Text(2, entry::kColQuantity), "9");
  // Offered once; the files stay.
  EXPECT_TRUE(std::filesystem::exists(saved[0].string() + ".DONE/REGULAR.MRP"));
}

TEST(Application, ContextMenuAndUsedTools) {
  AppFixture f;
  f.AddParts({"U1"}, 1);
  // The part program lists two tools.
  const std::string gmt = entry::DialogFolder() + "\\U1.GMT";
  platform::File file = platform::File::Open(gmt, "r+b");
  ASSERT_TRUE(file);
  tools::ToolDataHeader header;
  // Reads the existing header first, so that only the tool count changes when it is written back.
  ASSERT_TRUE(file.ReadExact(header.data(), header.size()));
  header.set_usedToolCount(2);
  config::_tools round, square;
  round.set_station(101);
  round.set_shape("RO");
  round.set_sizeX(10000);
  square.set_station(102);
  square.set_shape("SQ");
  // The read left the position behind the header; going back to 0 overwrites it in place.
  ASSERT_TRUE(file.Seek(0, SEEK_SET));
  file.WriteExact(header.data(), header.size());
  // The tool records follow each other from this offset, as many as the header counts. The round
  // tool is written first and so appears in row 0 of the dialog.
  ASSERT_TRUE(file.Seek(686, SEEK_SET));
  file.WriteExact(round.data(), round.size());
  file.WriteExact(square.data(), square.size());
  ASSERT_TRUE(file.Close());

  std::vector<std::vector<std::string>> shown;
  // The cells are copied out because the dialog exists only while the script runs. The script
  // itself runs inside the right click below, which opens the menu and carries out the queued
  // choice.
  f.ui().QueueDialog("Used Tool", [&](ui::Dialog& dialog) { shown = dialog.At(1001).cells; });
  f.ui().QueuePopupChoice(kCmdContextUsedTool);
  f.view().grid().OperatorRightClick(1, entry::kColFile);
  ASSERT_EQ(f.ui().popupsShown.size(), 1u);
  EXPECT_EQ(f.ui().popupsShown[0], (std::vector<int>{kCmdContextUsedTool, kCmdContextDrawingPunch, kCmdContextAddPunch}));
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0][0], "101");
  EXPECT_EQ(shown[0][3], "RO");
  // Sizes are stored in thousandths: 10000 is shown as 10.000.
  EXPECT_EQ(shown[0][4], "10.000");

  // Over an empty row the part commands are offered disabled.
  f.ui().popupsShown.clear();
  f.view().grid().OperatorRightClick(5, entry::kColPartsNo);
  // A disabled entry is recorded as its negated id, so adding parts stays the only command on
  // offer.
  EXPECT_EQ(f.ui().popupsShown[0], (std::vector<int>{-kCmdContextUsedTool, -kCmdContextDrawingPunch, kCmdContextAddPunch}));

  // A program without used tools says so.
  f.AddParts({"U2"}, 2);
  // The menu command works on the part under the cursor, so the cursor has to be on U2.
  f.view().grid().OperatorMoveTo(2, entry::kColFile);
  f.ui().messages.clear();
  f.app.RunCommand(kCmdUsedTool);
  EXPECT_EQ(f.ui().Texts(), (std::vector<std::string>{"No Used Tool"}));
}

// A dialog script has to do what the operator's click does: set the selection, report the change
// and press OK. Setting the selection alone tells the program nothing.
TEST(Application, ChoosersFillTheirCells) {
  AppFixture f;
  f.AddParts({"C1", "C2"}, 1);
  f.ui().QueueDialog("Bin Size Select", [](ui::Dialog& dialog) {
    ui::Control& list = dialog.At(1000);
    ASSERT_FALSE(list.items.empty());
    list.selected = static_cast<int>(list.items.size()) - 1;
    dialog.Changed(1000);
    dialog.Press(ui::kIdOk);
  });
  f.view().grid().OperatorMoveTo(2, entry::kColBin);
  f.app.RunCommand(kCmdChooser);
  EXPECT_GT(f.parts().row(1).bin(), 0);
  // Material and thickness are chosen for the first row only.
  f.view().ChooserCommandAt(2, entry::kColMaterial);
  // Still the one dialog from the bin cell, so the call on row 2 opened none.
  EXPECT_TRUE(f.ui().dialogsShown.size() == 1u);
  f.ui().QueueDialog("Material Select", [](ui::Dialog& dialog) {
    ui::Control& list = dialog.At(1001);
    for (size_t i = 0; i < list.items.size(); ++i) {
      // An entry must carry both the material and the thickness, since the same material may be
      // listed with several thicknesses.
      if (list.items[i].find("AL5052") != std::string::npos && list.items[i].find("2.000") != std::string::npos) {
        list.selected = static_cast<int>(i);
      }
    }
    dialog.Changed(1001);
    dialog.Press(ui::kIdOk);
  });
  f.view().ChooserCommandAt(1, entry::kColThick);
  // The chooser was opened on the thickness cell and fills the material as well. The listed 2.000
  // is stored as 2000.
  EXPECT_EQ(f.parts().row(0).material(), "AL5052");
  EXPECT_EQ(f.parts().row(0).thickness(), 2000);
}

}  // namespace
}  // namespace talmiro::app
