/*
 * Runs the parts-entry form and joins the grid, the shared parts tables, the run controller and
 * the unloading modes. Construction registers the view with the mode code; OnInitialUpdate then
 * reads the configuration, loads the tables from the engine files and picks the input folder. From
 * then on the parts live in entry::Parts(), the cell texts in the grid and the labels in form_,
 * whose changes are passed on through FormChanged. The nesting, drawing, chooser and add commands
 * commit a pending cell edit before they use the rows. Closing writes both tables back.
 */
#include "app/pde_view.h"

#include "app/commands.h"
#include "app/profile.h"
#include "base/ascii.h"
#include "base/format.h"
#include "config/config_files.h"
#include "config/current_machine.h"
#include "config/file_utils.h"
#include "config/folder_paths.h"
#include "config/machine_class.h"
#include "config/machine_files.h"
#include "config/machine_select.h"
#include "config/mode_predicates.h"
#include "records/nest_config.h"
#include "config/nesting_mode.h"
#include "config/start_up.h"
#include "config/system_folders.h"
#include "config/material_file.h"
#include "entry/bin_size_dialog.h"
#include "entry/dialog_folder.h"
#include "entry/file_list.h"
#include "records/part_entry.h"
#include "entry/parts_entry.h"
#include "exchange/qdb_load_command.h"
#include "exchange/qdb_parts.h"
#include "platform/dos_path.h"
#include "platform/write_failures.h"
#include "run/engine_parts_file.h"
#include "run/extension_set.h"
#include "run/launcher.h"
#include "run/nesting_command.h"
#include "run/file_name_list.h"
#include "run/work_copies.h"
#include "run/work_names.h"
#include "suite/qdb_database_client.h"
#include "suite/sys_path_lib.h"
#include "tools/common_line_patterns.h"
#include "tools/klp_calls.h"
#include "ui/command_table.h"
#include "ui/ui.h"
#include "unload/kvl_bin_dialog.h"
#include "unload/production_modes.h"
#include "unload/unload_calls.h"
#include "unload/unloading_layout.h"

namespace talmiro::app {
namespace {

ui::Ui& Screen() { return ui::CurrentUi(); }

}  // namespace

// Members are built in the order the class declares them, which matters here: the controller takes
// runCalls_, the parts grid takes grid_, and the editor takes both grids. Moving a declaration
// would hand out a reference to an object not yet built.
CPDEView::CPDEView(Profile& profile, ui::Timer& timer)
    : profile_(profile),
      runCalls_(*this),
      controller_(timer, runCalls_),
      partsGrid_(grid_, entry::Parts(), *this),
      editor_(entry::Parts(), partsGrid_, grid_, *this) {
  unload::SetModeView(this);
  unload::SetGroupView(&groupView_);
  // Without an installed client qdbClient_ stays null and nothing is registered. The view owns the
  // client; the exchange code gets a plain pointer, which the destructor has to withdraw.
  if (std::string server; QdbClientInstalled(&server)) {
    auto client = std::make_unique<suite::QdbDatabaseClient>();
    client->SetServer(server);
    qdbClient_ = std::move(client);
    exchange::SetQdbClientObject(qdbClient_.get());
  }
}

bool CPDEView::GroupViewAdapter::FillerTabShown() { return entry::Parts().currentTab() == entry::Tab::kFiller; }

// Each registration is withdrawn only if it still points to this view, so one that has since been
// replaced by another object stays in force. This body runs before the members are destroyed, so
// the pointers are gone before the group view and the client are.
CPDEView::~CPDEView() {
  if (&config::View() == this) config::SetConfigView(nullptr);
  if (&unload::CurrentModeView() == this) unload::SetModeView(nullptr);
  if (&unload::CurrentGroupView() == &groupView_) unload::SetGroupView(nullptr);
  if (exchange::QdbClientObject() == qdbClient_.get()) exchange::SetQdbClientObject(nullptr);
}

void CPDEView::FormChanged() {
  if (onFormChanged) onFormChanged();
}

void CPDEView::OnInitialUpdate() {
  config::SetConfigView(this);
  if (!suite::SysPath().NstRegistryCopyFilePathToCUSER()) {
    Screen().Message("Internal Error:\nNstRegistryCopyFilePathToCUSER");
  }
  // When this fails the rest of the start-up is skipped: no tables are loaded, no grid columns are
  // set up and the labels stay empty.
  if (!config::NsStartUpConfiguration()) return;
  run::SetNcFileExtension(profile_.storedNcExtension);

  std::string klp;
  if (!suite::SysPath().NstGetRegistryCharStrValue("File Path", "Klp_bin", klp)) {
    Screen().Message(Format("ERROR: Registry Not Found \n%s\n%s", "File Path", "Klp_bin"));
    klp = "c:\\zelta\\klp\\bin";
  }
  klpLibrary_ = klp + "\\KlpLib.dll";
  tools::KlpLibrary().folder = klp;

  partsGrid_.Setup(profile_.columnWidths);
  partsGrid_.ApplyVisibility();

  unload::InstallUnloadCalls();
  form_.modeLabel.clear();
  ReloadFromEngineFiles();
  unload::StartUp();
  form_.tab = 0;
  form_.machineButtonEnabled = true;

  config::NsCheckBrokenStationCount();

  // The work folders are ensured before the two are emptied. The pattern *.* takes in whatever a
  // previous session left there.
  run::EnsureWorkFolders();
  config::NsDeleteFiles(run::WorkFolder(run::kNcFolder) + "\\*.*");
  config::NsDeleteFiles(run::WorkFolder(run::kSysFolder) + "\\*.*");
  exchange::QdbStartUpCheck(entry::Parts());
  entry::Files().Clear();

  // Punch is the preset, and stands if the call stores no mode. An empty folder in the profile for
  // the mode falls back to FMS_INP, and the result is cut to kDialogFolderMax characters before it
  // becomes the dialog folder.
  int mode = config::kPunchMode;
  suite::SysPath().NstRegistryGetNestingMode(mode);
  std::string folder = mode == config::kPunchMode ? profile_.punchInputDirectory : profile_.laserInputDirectory;
  if (folder.empty()) suite::SysPath().NstRegi_getenv("FMS_INP", folder);
  entry::DialogFolder() = folder.substr(0, entry::kDialogFolderMax);
  config::InputFolders().punch = profile_.punchInputDirectory;
  config::InputFolders().laser = profile_.laserInputDirectory;
  platform::Dos().ChangeFolder(entry::DialogFolder());
  ShowFolderLabel();
  ShowMachineLabel();
}

// The regular table is brought to the front first, so that set_count empties that one and not the
// fillers. File paths are restored only after a successful read. The histories are cleared because
// their entries refer to rows by index, and those rows have just been replaced.
void CPDEView::ReloadFromEngineFiles() {
  entry::PartsEntry& parts = entry::Parts();
  parts.EnsureRegularActive();
  parts.set_count(0);
  if (run::ReadEngineParts(0)) run::RestoreFilePaths(0);
  run::ReloadFillerParts();
  editor_.ClearHistories();
  partsGrid_.Clear();
  partsGrid_.Fill(1);
  form_.tab = 0;
  form_.machineButtonEnabled = true;
  FormChanged();
}

void CPDEView::ShowFolderLabel() {
  form_.folderLabel = entry::DialogFolder();
  FormChanged();
}

void CPDEView::ShowMachineLabel() {
  form_.machineLabel = ToUpperAscii(config::Machine().name);
  FormChanged();
}

void CPDEView::SetModeLabel(const std::string& text) {
  form_.modeLabel = text;
  FormChanged();
}

void CPDEView::OnTabSelected(int index) {
  grid_.CommitPendingEdit();
  entry::PartsEntry& parts = entry::Parts();
  // Selecting the tab already in front does nothing, so ShowRegularTab can be called at any time
  // without refilling the grid.
  if (index == (parts.currentTab() == entry::Tab::kFiller ? 1 : 0)) return;
  if (index == 1 && unload::Modes().groupMode) {
    Screen().Message("Filler parts are not available in the Group Manager mode. ");
    // The tab control has already moved when this is called; setting tab 0 and announcing the
    // change puts it back on the regular parts. The MZR refusal below does the same.
    form_.tab = 0;
    FormChanged();
    return;
  }
  if (index == 1 && config::IsMzrUnloaderPresent() && parts.currentTab() == entry::Tab::kRegular) {
    Screen().Message("Filler parts are not available in the MZR Nesting mode. ");
    form_.tab = 0;
    FormChanged();
    return;
  }
  const bool switched = index == 1 ? parts.SwitchToFiller() : parts.SwitchToRegular();
  if (switched) {
    partsGrid_.Clear();
    partsGrid_.Fill(1);
  }
  // The tab is taken from the table now in front and not from index, so a switch that was refused
  // shows the tab that is really active. The machine button is enabled on the regular tab alone.
  form_.tab = parts.currentTab() == entry::Tab::kFiller ? 1 : 0;
  form_.machineButtonEnabled = form_.tab == 0;
  FormChanged();
}

void CPDEView::OnMachineButton() {
  if (form_.machineButtonEnabled) MachineSelect();
}

void CPDEView::MachineSelect() {
  grid_.CommitPendingEdit();
  config::SelectMachineCommand();
  partsGrid_.ApplyVisibility();
  ShowMachineLabel();
}

bool CPDEView::WritePartsTablesForClose() {
  entry::Parts().EnsureRegularActive();
  // The operator's fillers and quantities go back before the tables are kept.
  if (unload::Modes().groupMode) unload::ApplyGroupResult(4);
  unload::LeaveMzrMode();
  // The writers report their own failures and carry on; a failed write of any of their files
  // (engine parts files, file name lists) is what tells that the tables did not get home.
  const int failedBefore = platform::WriteFailures().count;
  // Both results are stored before they are combined, so a failed regular table does not keep the
  // filler table from being written.
  const bool regular = run::WriteRegularParts() != 0;
  const bool filler = run::WriteFillerParts() != 0;
  return regular && filler && platform::WriteFailures().count == failedBefore;
}

// Group mode is asked about first, and a refusal there ends the matter without the MZR question.
// False means the caller must drop its edit.
bool CPDEView::RunEditingGuards() {
  if (!unload::ConfirmLeaveGroupMode()) return false;
  return unload::ConfirmLeaveMzrMode();
}

void CPDEView::AddTypedFile(const std::string& path, int gridRow) {
  if (!RunEditingGuards()) return;
  editor_.AddTypedFile(path, gridRow);
}

void CPDEView::AddPartsCommand() {
  grid_.CommitPendingEdit();
  if (!RunEditingGuards()) return;
  editor_.AddPartsCommand(profile_.partsSelectionMode);
}

void CPDEView::ChooserCommand() { ChooserCommandAt(grid_.row(), grid_.col()); }

void CPDEView::ChooserCommandAt(int row, int col) {
  grid_.CommitPendingEdit();
  entry::PartsEntry& parts = entry::Parts();
  // From the quantity column on, a cell needs an existing part: with 5 parts, row 6 is turned away
  // there. Row 0 and below are refused in each column.
  if (row < 1 || (col >= entry::kColQuantity && row > parts.count())) return;
  if (col == entry::kColBin) {
    const std::string& cell = grid_.Text(row, col);
    // In KVL mode 98 and 99 open the bins of the row instead of the size list. On the filler tab
    // such a cell does nothing.
    if (config::IsKvlMode() && (cell == "98" || cell == "99")) {
      if (parts.currentTab() == entry::Tab::kRegular) unload::ShowKvlBins(row);
      return;
    }
    const std::optional<int> bin = entry::ChooseBinSize(false);
    if (!bin) return;
    // The cell text is set first because Apply is given just the row number and so has to find the
    // new value in the grid.
    grid_.SetText(row, col, std::to_string(*bin));
    partsGrid_.Apply(row);
    return;
  }
  if (col == entry::kColMaterial || col == entry::kColThick) {
    // Regular parts take their material from row 1 alone, while a filler may have its own on each
    // row.
    if (parts.currentTab() != entry::Tab::kFiller && row != 1) return;
    std::string material, thickness;
    if (!config::SelectMaterial(material, thickness)) return;
    grid_.SetText(row, entry::kColMaterial, material);
    grid_.SetText(row, entry::kColThick, thickness);
    partsGrid_.Apply(row);
  }
}

void CPDEView::DeleteCommand() { editor_.DeleteSelected(); }

void CPDEView::RecordCellChange(int index, const entry::PartEntry& before, const entry::PartEntry& after) {
  editor_.history().RecordCellChange(index, before, after);
}

void CPDEView::ClearUndoHistory() { editor_.history().Clear(); }

std::optional<int> CPDEView::ChooseBinForBulkChange() { return entry::ChooseBinSize(true); }

// Gives 1 for punch first and 2 for the original sequence; the OK id counts as punch first.
int CPDEView::ChooseCuttingSequence() {
  ui::Dialog dialog("Nesting", 164);
  dialog.AddLabel(1000, "Change cutting sequence of highlighted parts");
  dialog.AddButton(1001, "&Punch First", true);
  dialog.AddButton(1002, "Keep &Original");
  dialog.AddButton(ui::kIdCancel, "Cancel");
  dialog.OnPress(1001, [&dialog] { dialog.End(1); });
  dialog.OnPress(1002, [&dialog] { dialog.End(2); });
  dialog.OnPress(ui::kIdOk, [&dialog] { dialog.End(1); });
  return Screen().RunModal(dialog);
}

std::string CPDEView::CommonLinePatternList(int index) {
  std::string list;
  int count = 0;
  tools::GetPatternList(index, list, count);
  return list;
}

std::string CPDEView::MzrQuantityText(int index) { return unload::MzrQuantityText(index); }

// Reading the mark clears it: after one MarkMzrColumnForRefresh the first call gives true and the
// next gives false.
bool CPDEView::TakeMzrRefreshMark() {
  const bool mark = mzrRefreshMark_;
  mzrRefreshMark_ = false;
  return mark;
}

void CPDEView::ShowContextMenu(int, int) {
  int mode = config::kPunchMode;
  suite::SysPath().NstRegistryGetNestingMode(mode);
  std::vector<ui::MenuEntry> entries;
  const auto item = [](int id) {
    ui::MenuEntry e;
    e.commandId = id;
    return e;
  };
  if (mode == config::kPunchMode) {
    entries = {item(kCmdContextUsedTool), item(kCmdContextDrawingPunch), item(kCmdContextAddPunch)};
  } else {
    entries = {item(kCmdContextDrawingLaser), item(kCmdContextAddLaser)};
  }
  const int count = entry::Parts().count();
  // Adding is possible on an empty list; the other entries need the current row to hold a part, so
  // with 5 parts row 5 passes and row 6 does not. The same test is applied again to the chosen id
  // before it is run.
  const auto enabled = [&](int id) {
    if (id == kCmdContextAddPunch || id == kCmdContextAddLaser) return true;
    return count != 0 && grid_.row() <= count;
  };
  const int chosen = Screen().ShowPopupMenu(entries, enabled);
  if (chosen != 0 && enabled(chosen) && runCommand) runCommand(chosen);
}

// Also drops the KVL layout mark, which ResetMzrResults and LeaveProductionModes leave as it is.
// Group mode is not touched by any of the three.
void CPDEView::ClearProductionModes() {
  unload::LeaveMzrMode();
  unload::Modes().kvlLayoutDone = false;
}

void CPDEView::ResetMzrResults() { unload::LeaveMzrMode(); }

void CPDEView::LeaveProductionModes() { unload::LeaveMzrMode(); }

void CPDEView::RefillGrid() {
  partsGrid_.Clear();
  partsGrid_.Fill(1);
}

void CPDEView::UnloadingLayoutCommand() {
  unload::UnloadingLayout(controller_, [this] { grid_.CommitPendingEdit(); }, [this] { partsGrid_.Fill(1); });
}

void CPDEView::DrawGcode(const std::string& quotedPath) { run::StartGcodeSim(quotedPath); }

// The run code knows nothing of the grid and is given two hooks: one to commit the open edit, one
// to draw the rows again from the first. Both capture this view, so it must outlive their use.
void CPDEView::NestingCommand() {
  run::NestingCommandView hooks;
  hooks.commitEdit = [this] { grid_.CommitPendingEdit(); };
  hooks.refill = [this] { partsGrid_.Fill(1); };
  run::NestingCommand(controller_, hooks);
}

void CPDEView::BlankPartsNestingCommand() {
  run::NestingCommandView hooks;
  hooks.commitEdit = [this] { grid_.CommitPendingEdit(); };
  hooks.refill = [this] { partsGrid_.Fill(1); };
  run::BlankPartsNestingCommand(controller_, hooks);
}

void CPDEView::DrawingCommand() {
  grid_.CommitPendingEdit();
  // Grid rows count from 1 and parts from 0: row 3 is part 2, and row 0 gives -1, which is refused
  // below.
  const int index = grid_.row() - 1;
  entry::PartsEntry& parts = entry::Parts();
  if (index < 0 || index >= parts.count()) return;
  std::string path = parts.row(index).filePath;
  // Quotes keep a path with spaces together as one argument: c:\inp\my part.nc is passed on as
  // "c:\inp\my part.nc".
  if (path.find(' ') != std::string::npos) path = "\"" + path + "\"";
  run::EnsureWorkFolders();
  controller_.SetApplicationProgram("GcodeSim", ToLowerAscii(path));
  controller_.StartApplication(105);
}

std::string CPDEView::CurrentInputFolder() { return entry::DialogFolder(); }

void CPDEView::SetCurrentInputFolder(const std::string& folder) {
  entry::DialogFolder() = folder.substr(0, entry::kDialogFolderMax);
}

// Changes the label alone. The dialog folder stays as it is, and the next ShowFolderLabel puts its
// name back.
void CPDEView::ShowInputFolder(const std::string& folder) {
  form_.folderLabel = folder;
  FormChanged();
}

// Shows the name as given, whereas ShowMachineLabel takes the current machine's and turns it to
// upper case.
void CPDEView::ShowMachineName(const std::string& name) {
  form_.machineLabel = name;
  FormChanged();
}

void CPDEView::WritePartsLists() {
  grid_.CommitPendingEdit();
  run::WriteRegularParts();
  run::WriteFillerParts();
}

void CPDEView::ReloadPartsLists() { ReloadFromEngineFiles(); }

// Sets the bin to 0 in both tables, whichever is in front. The grid is not redrawn here, so a
// caller that wants the change seen has to fill it afterwards.
void CPDEView::ClearKvlBins() {
  entry::PartsEntry& parts = entry::Parts();
  for (entry::PartsTable* table : {&parts.regularTable(), &parts.fillerTableAnywhere()}) {
    for (int i = 0; i < table->count; ++i) table->rows[static_cast<size_t>(i)].set_bin(0);
  }
}

}  // namespace talmiro::app
