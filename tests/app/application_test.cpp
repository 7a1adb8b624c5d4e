#include "app/application.h"

#include <gtest/gtest.h>

#include "app/commands.h"
#include "base/ascii.h"
#include "config/current_machine.h"
#include "config/folder_paths.h"
#include "entry/dialog_folder.h"
#include "entry/grid_columns.h"
#include "entry/parts_entry.h"
#include "exchange/nc_file_conversion.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/ini_file.h"
#include "tools/tool_data_file.h"
#include "support/test_installation.h"

namespace talmiro::app {
namespace {

using testing::TestInstallation;

class NullTimer : public ui::Timer {
 public:
  void Start(int, std::function<void()>) override { running_ = true; }
  void Stop() override { running_ = false; }
  bool running() const override { return running_; }

 private:
  bool running_ = false;
};

struct AppFixture {
  TestInstallation inst;
  testing::TempDir lockDir;
  NullTimer timer;
  std::string profilePath = lockDir.path() + "/profile.ini";
  std::unique_ptr<Application> owner = std::make_unique<Application>();
  Application& app = *owner;

  AppFixture() { Start(app); }
  void Start(Application& application) {
    StartOptions options;
    options.home = inst.root();
    options.profile = profilePath;
    options.lockFolder = lockDir.path();
    std::string error;
    EXPECT_EQ(application.Start(options, timer, error), StartResult::kRunning) << error;
  }
  ui::RecordingUi& ui() { return inst.ui(); }
  CPDEView& view() { return app.view(); }
  entry::PartsEntry& parts() { return entry::Parts(); }
  // Five part programs P1..P5 in the dialog folder, added through the Add Parts dialog.
  void AddParts(std::vector<std::string> names, int atGridRow) {
    std::vector<std::string> paths;
    for (const std::string& name : names) {
      const std::string path = entry::DialogFolder() + "\\" + name;
      testing::WritePartProgram(path, "PART " + name, "SPC", 1200, "QZ2510");
      paths.push_back(path + ".GCD");
    }
    ui().QueueFiles(paths);
    view().grid().OperatorMoveTo(atGridRow, entry::kColFile);
    app.RunCommand(kCmdContextAddPunch);
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int i = 0; i < parts().count(); ++i) {
      const std::string& path = parts().row(i).filePath;
      names.push_back(path.substr(path.rfind('\\') + 1));
    }
    return names;
  }
};

TEST(Application, StartsTheViewOnTheInstallation) {
  AppFixture f;
  EXPECT_EQ(f.view().form().machineLabel, "QZ2510");
  EXPECT_EQ(f.view().form().folderLabel, "c:\\zelta\\inp");
  EXPECT_EQ(f.view().grid().rows(), 31);
  EXPECT_EQ(f.view().grid().Text(0, entry::kColFile), "File Name");
  EXPECT_TRUE(f.ui().messages.empty()) << f.ui().Texts()[0];

  // A second start on the same installation is refused while the first runs.
  Application second;
  StartOptions options;
  options.home = f.inst.root();
  options.lockFolder = f.lockDir.path();
  std::string error;
  EXPECT_EQ(second.Start(options, f.timer, error), StartResult::kSecondInstance);
}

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
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"A1", "B1", "B2", "B3", "A2", "A3", "A4", "A5"}));
  f.app.RunCommand(kCmdUndo);
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"A1", "A2", "A3", "A4", "A5"}));
  f.app.RunCommand(kCmdRedo);
  EXPECT_EQ(f.parts().count(), 8);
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
  while (f.app.commands().IsEnabled(kCmdUndo)) {
    f.app.RunCommand(kCmdUndo);
    ++undone;
  }
  EXPECT_EQ(undone, 16);
  EXPECT_EQ(f.parts().row(0).quantity(), 1);
}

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
  EXPECT_EQ(texts[1], "File does not exist\n" + entry::DialogFolder() + "\\MISSING.NC");
}

// The Add Parts dialog: "Select" confirms; a dialog folder that is gone falls back to the
// input folder, then "C:\"; the folder chosen becomes the NC conversion's last input folder too.
TEST(Application, AddPartsDialogFoldersAndButton) {
  AppFixture f;
  const std::string input = entry::DialogFolder();
  ASSERT_TRUE(platform::MakeFolders(input + "\\SUB"));
  testing::WritePartProgram(input + "\\SUB\\S1", "S1", "SPC", 1200, "QZ2510");
  entry::DialogFolder() = "C:\\GONE";
  f.ui().QueueFiles({input + "\\SUB\\S1.GCD"});
  f.app.RunCommand(kCmdContextAddPunch);
  ASSERT_FALSE(f.ui().fileDialogs.empty());
  const ui::FileDialogRequest& request = f.ui().fileDialogs.back();
  EXPECT_EQ(request.acceptLabel, "Select");
  EXPECT_EQ(ToLowerAscii(request.initialFolder), ToLowerAscii(config::NsInputPath("")));
  EXPECT_EQ(entry::DialogFolder(), input + "\\SUB");
  EXPECT_EQ(exchange::LastNcInputFolder(), input + "\\SUB");
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"S1"}));
  EXPECT_EQ(f.app.commands().Find(kCmdUndo)->keys, "Ctrl+Z, Alt+Backspace");
}

TEST(Application, UndoFollowsTheTab) {
  AppFixture f;
  f.AddParts({"R1"}, 1);
  f.view().OnTabSelected(1);
  EXPECT_FALSE(f.app.commands().IsEnabled(kCmdUndo));
  EXPECT_FALSE(f.app.commands().IsEnabled(kCmdMachineSelect));
  EXPECT_FALSE(f.app.commands().IsEnabled(kCmdReloadPartsEntry));
  EXPECT_FALSE(f.view().form().machineButtonEnabled);
  f.AddParts({"F1", "F2"}, 1);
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
      f.ui().QueueAnswer(ui::Answer::kYes);
      f.app.RunCommand(kCmdReloadPartsEntry);
    }
    EXPECT_FALSE(f.app.commands().IsEnabled(kCmdUndo));
    f.view().OnTabSelected(1);
    EXPECT_FALSE(f.app.commands().IsEnabled(kCmdUndo));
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
    entry::Parts() = entry::PartsEntry();
    Application next;
    f.Start(next);
    EXPECT_EQ(f.Names(), (std::vector<std::string>{"K1", "K2"}));
    EXPECT_EQ(f.parts().row(0).quantity(), 7);
    EXPECT_EQ(next.view().grid().ColWidth(entry::kColFile), 2500);

    // A close without a window (talmiro-cli) leaves the desktop program's placement alone.
    ASSERT_TRUE(next.Close(std::nullopt, "", error)) << error;
    ASSERT_TRUE(ini.Load(f.profilePath, error)) << error;
    EXPECT_EQ(ini.Get("Settings", "WindowPos"), "0,1,-1,-1,-1,-1,10,20,810,620");
  }
}

TEST(Application, ContextMenuAndUsedTools) {
  AppFixture f;
  f.AddParts({"U1"}, 1);
  // The part program lists two tools.
  const std::string gmt = entry::DialogFolder() + "\\U1.GMT";
  platform::File file = platform::File::Open(gmt, "r+b");
  ASSERT_TRUE(file);
  tools::ToolDataHeader header;
  ASSERT_TRUE(file.ReadExact(header.data(), header.size()));
  header.set_usedToolCount(2);
  config::_tools round, square;
  round.set_station(101);
  round.set_shape("RO");
  round.set_sizeX(10000);
  square.set_station(102);
  square.set_shape("SQ");
  ASSERT_TRUE(file.Seek(0, SEEK_SET));
  file.WriteExact(header.data(), header.size());
  ASSERT_TRUE(file.Seek(686, SEEK_SET));
  file.WriteExact(round.data(), round.size());
  file.WriteExact(square.data(), square.size());
  ASSERT_TRUE(file.Close());

  std::vector<std::vector<std::string>> shown;
  f.ui().QueueDialog("Used Tool", [&](ui::Dialog& dialog) { shown = dialog.At(1001).cells; });
  f.ui().QueuePopupChoice(kCmdContextUsedTool);
  f.view().grid().OperatorRightClick(1, entry::kColFile);
  ASSERT_EQ(f.ui().popupsShown.size(), 1u);
  EXPECT_EQ(f.ui().popupsShown[0], (std::vector<int>{kCmdContextUsedTool, kCmdContextDrawingPunch, kCmdContextAddPunch}));
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0][0], "101");
  EXPECT_EQ(shown[0][3], "RO");
  EXPECT_EQ(shown[0][4], "10.000");

  // Over an empty row the part commands are offered disabled.
  f.ui().popupsShown.clear();
  f.view().grid().OperatorRightClick(5, entry::kColPartsNo);
  EXPECT_EQ(f.ui().popupsShown[0], (std::vector<int>{-kCmdContextUsedTool, -kCmdContextDrawingPunch, kCmdContextAddPunch}));

  // A program without used tools says so.
  f.AddParts({"U2"}, 2);
  f.view().grid().OperatorMoveTo(2, entry::kColFile);
  f.ui().messages.clear();
  f.app.RunCommand(kCmdUsedTool);
  EXPECT_EQ(f.ui().Texts(), (std::vector<std::string>{"No Used Tool"}));
}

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
  EXPECT_TRUE(f.ui().dialogsShown.size() == 1u);
  f.ui().QueueDialog("Material Select", [](ui::Dialog& dialog) {
    ui::Control& list = dialog.At(1001);
    for (size_t i = 0; i < list.items.size(); ++i) {
      if (list.items[i].find("AL5052") != std::string::npos && list.items[i].find("2.000") != std::string::npos) {
        list.selected = static_cast<int>(i);
      }
    }
    dialog.Changed(1001);
    dialog.Press(ui::kIdOk);
  });
  f.view().ChooserCommandAt(1, entry::kColThick);
  EXPECT_EQ(f.parts().row(0).material(), "AL5052");
  EXPECT_EQ(f.parts().row(0).thickness(), 2000);
}

}  // namespace
}  // namespace talmiro::app
