/*
 * Lets the operator browse the parts database and copies the chosen parts to disk. The client
 * object holds the state that counts (server, unit, folder, machine family, choice); the controls
 * show it, and OnChanged passes edits on to the client. OnInit applies the settings file, sets the
 * filter and unit and only then lists the parts, since RefreshBrowser works with what the client
 * has been told. Load reads the choice back from the client, fills the shared list behind
 * QdbParts() and lets OnCommand close the dialog; SaveSettings is called by the owner after that.
 */
#include "exchange/qdb_load_dialog.h"

#include <set>

#include "base/ascii.h"
#include "base/format.h"
#include "entry/thickness.h"
#include "exchange/qdb_load_command.h"
#include "exchange/qdb_parts.h"
#include "platform/file_system.h"
#include "platform/postgres_connection.h"
#include "suite/err_box_lib.h"
#include "ui/ui.h"

namespace talmiro::exchange {
namespace {

// Entry 0 of the folder list. The code tells it from database folders by its index, not by its
// text.
constexpr const char* kAllFolders = "(All folders)";

void Tell(const std::string& text) { ui::CurrentUi().Message(text, ui::Buttons::kOk, ui::Icon::kWarning, "QDB Load"); }

// The machine type filter of a "Machine type" entry; 0 for a text that is none.
int FamilyOf(std::string_view entry) {
  if (entry == "Fenora") return suite::kQdbFenora;
  if (entry == "Punch") return suite::kQdbPunch;
  if (entry == "Laser") return suite::kQdbLaser;
  return 0;
}

std::string ThicknessText(int32_t thousandths, int inch) {
  // Thickness is held in thousandths of a millimetre and an inch is 25400 of them: 1500 shows as
  // "1.500" in metric and "0.0591" in inch.
  return inch != 0 ? Format("%.4f", static_cast<double>(thousandths) / 25400.0)
                   : Format("%.3f", static_cast<double>(thousandths) / 1000.0);
}

}  // namespace

// The client is held by reference and has to outlive the dialog. The machine type list starts
// empty because its entries depend on the mode and model, which OnInit works through.
QdbLoadDialog::QdbLoadDialog(suite::QdbClient& client, bool laserMode, std::string machineModel,
                             std::string localCopyFolder)
    : ui::Dialog("QDB Load", 1537),
      client_(client),
      laserMode_(laserMode),
      machineModel_(std::move(machineModel)),
      localCopyFolder_(std::move(localCopyFolder)) {
  // The browser.
  AddLabel(kIdServerLabel, "Server :");
  AddEdit(kIdServer, {}, 259);
  AddButton(kIdConnect, "&Connect");
  AddLabel(kIdFolderLabel, "Folder :");
  AddCombo(kIdFolder, {kAllFolders}, 0);
  ui::Control& parts = AddGrid(kIdParts, {"Folder", "Name", "Material", "Thickness", "Machine"});
  parts.multiSelect = true;
  AddLabel(kIdCopyFolderLabel, "Local copy folder :");
  AddEdit(kIdCopyFolder, {}, 259);
  // The dialog's own group below it.
  AddGroup(kIdGroup, "");
  AddLabel(kIdUnitLabel, "Display Unit").group = kIdGroup;
  AddCombo(kIdDisplayUnit, {"Metric", "Inch"}, 1).group = kIdGroup;
  AddLabel(kIdMachineTypeLabel, "Machine type").group = kIdGroup;
  AddCombo(kIdMachineType, {}, -1).group = kIdGroup;
  AddLabel(kIdCommentLabel, "QDB Comment").group = kIdGroup;
  ui::Control& comment = AddEdit(kIdComment);
  comment.readOnly = true;
  comment.group = kIdGroup;
  AddLabel(kIdPartsNameLabel, "&Parts Name").group = kIdGroup;
  ui::Control& name = AddEdit(kIdPartsName);
  name.readOnly = true;
  name.group = kIdGroup;
  AddCheckBox(kIdRestoreServer, "Restore Server Next Time", true).group = kIdGroup;
  ui::Control& families = AddList(kIdFamilies, {});
  families.visible = false;
  AddButton(ui::kIdOk, "Load", true);
  AddButton(ui::kIdCancel, "Cancel");
}

void QdbLoadDialog::OnInit() {
  // Without settings of its own the browser opens on the database its installation names.
  if (!ApplySettingsFile()) {
    At(kIdServer).text = platform::WithoutPassword(client_.server());
    if (!client_.IsConnected() && !TrimAscii(client_.server()).empty()) {
      if (client_.Connect()) {
        FillFolders();
      } else {
        Tell(Format("Cannot connect to the parts database:\n%s", client_.lastError().c_str()));
      }
    }
  }
  // Read after the settings have been applied, as they may have replaced the client's value.
  At(kIdCopyFolder).text = client_.secondSetting();
  std::vector<std::string> types;
  if (laserMode_) {
    types = {"Laser"};
  } else {
    // A punch machine whose model starts with either prefix gets both types, with Fenora first and
    // so preselected; other models get Punch alone.
    if (StartsWithNoCase(machineModel_, "SALFEN") || StartsWithNoCase(machineModel_, "FEN")) types.push_back("Fenora");
    types.push_back("Punch");
  }
  ui::Control& machineType = At(kIdMachineType);
  machineType.items = types;
  machineType.selected = 0;
  machineType.text = types.front();
  ApplyMachineType();
  // The display unit opens in inch, whatever the settings file said.
  displayUnit_ = 1;
  At(kIdDisplayUnit).selected = 1;
  // This replaces the unit from the settings file that was given to the client for connecting, and
  // it has to come before the listing, whose thickness texts follow the client's unit.
  client_.SetUnit(1);
  RefreshBrowser();
}

// True means that a settings file was read, even if connecting failed, so OnInit does not make a
// second attempt.
bool QdbLoadDialog::ApplySettingsFile() {
  QdbManagerSettings settings;
  if (!ReadQdbManagerIni(QdbManagerIniPath(), settings)) return false;
  if (settings.unit >= 0) QdbSettingsUnit() = settings.unit;
  At(kIdRestoreServer).checked = settings.relocate;
  client_.SetFolders(settings.folders);
  client_.SetNumbers(settings.numbers);
  At(kIdServer).text = settings.server;
  if (TrimAscii(settings.server).empty() || !settings.relocate) return true;
  client_.SetUnit(QdbSettingsUnit());
  client_.SetServer(settings.server);
  if (client_.Connect()) {
    if (!settings.secondSetting.empty()) client_.SetSecondSetting(settings.secondSetting);
    At(kIdCopyFolder).text = client_.secondSetting();
    FillFolders();
  } else {
    Tell(Format("Cannot connect to the parts database:\n%s", client_.lastError().c_str()));
  }
  return true;
}

void QdbLoadDialog::SaveSettings() const {
  QdbManagerSettings settings;
  // Taken from the client and not from the edit field: a server that was typed but never used with
  // Connect is not stored.
  settings.server = client_.server();
  settings.secondSetting = client_.secondSetting();
  settings.numbers = client_.numbers();
  settings.folders = client_.folders();
  settings.relocate = Find(kIdRestoreServer)->checked;
  const std::string path = QdbManagerIniPath();
  // The unit written is the settings unit, so switching the display unit in the dialog does not
  // change the file's unit.
  if (!WriteQdbManagerIni(path, settings, QdbSettingsUnit())) suite::disp_error(platform::RtlErrorText(path));
}

void QdbLoadDialog::ConnectToServer() {
  // The field shows a server's URL without its password; unchanged, it still means the
  // client's own setting.
  const std::string server(TrimAscii(At(kIdServer).text));
  if (server != platform::WithoutPassword(client_.server())) client_.SetServer(server);
  // A password typed into the field reaches the client first and is then removed from view.
  At(kIdServer).text = platform::WithoutPassword(server);
  if (!client_.Connect()) {
    Tell(Format("Cannot connect to the parts database:\n%s", client_.lastError().c_str()));
  }
  FillFolders();
  RefreshBrowser();
}

void QdbLoadDialog::FillFolders() {
  ui::Control& folder = At(kIdFolder);
  folder.items = {kAllFolders};
  for (std::string& name : client_.DatabaseFolders()) folder.items.push_back(std::move(name));
  // The client's current folder stays chosen if the new list has it, ignoring case. Otherwise
  // entry 0 is shown and the client's folder is cleared, so the listing matches what the field
  // says.
  folder.selected = 0;
  for (size_t i = 1; i < folder.items.size(); ++i) {
    if (EqualsNoCase(folder.items[i], client_.currentFolder())) folder.selected = static_cast<int>(i);
  }
  folder.text = folder.items[static_cast<size_t>(folder.selected)];
  if (folder.selected == 0) client_.SetCurrentFolder({});
}

void QdbLoadDialog::ApplyMachineType() {
  const ui::Control& machineType = At(kIdMachineType);
  const std::string entry = machineType.selected >= 0 ? machineType.items[static_cast<size_t>(machineType.selected)] : "";
  const int family = FamilyOf(entry);
  // An empty or unknown entry leaves the client's previous filter in force.
  if (family == 0) {
    ui::CurrentUi().Message("Internal Error \nNot Match ComboType ");
    return;
  }
  client_.SetFamilyFilter(family);
}

void QdbLoadDialog::RefreshBrowser() {
  client_.Refresh();
  ShowListing();
  ReportFamilies(true);
}

void QdbLoadDialog::ShowListing() {
  ui::Control& grid = At(kIdParts);
  grid.cells.clear();
  grid.items.clear();
  // Row numbers belong to one listing, so the selection is dropped here and the client's choice is
  // emptied below; old rows could otherwise point at other parts.
  grid.selection.clear();
  grid.selected = -1;
  const int unit = client_.unit();
  for (const suite::QdbListedPart& part : client_.Listing()) {
    grid.cells.push_back({part.folder, part.name, part.material, ThicknessText(part.thickness, unit), part.machine});
    grid.items.push_back(part.name);
  }
  client_.Choose({});
  ShowChoice();
}

void QdbLoadDialog::ReportFamilies(bool retry) {
  const int families = client_.Families();
  if (families == suite::kQdbFamiliesError) {
    ui::CurrentUi().Message("");
    // The second call passes false, which limits the retry to one and ends the recursion.
    if (retry) {
      client_.Refresh();
      ShowListing();
      ReportFamilies(false);
    }
    return;
  }
  if (families == suite::kQdbNothingToReport) return;
  At(kIdComment).text = client_.comment();
  At(kIdPartsName).text.clear();
  ui::Control& list = At(kIdFamilies);
  list.items.clear();
  if (families & suite::kQdbHasLaser) list.items.push_back("Laser");
  if (families & suite::kQdbHasFenora) list.items.push_back("Fenora");
  if (families & suite::kQdbHasPunch) list.items.push_back("Punch");
}

void QdbLoadDialog::ShowChoice() {
  At(kIdComment).text = client_.comment();
  int64_t id = 0;
  std::string name;
  // A name is shown for exactly one chosen part; with none or several the field is empty.
  At(kIdPartsName).text = client_.ChosenCount() == 1 && client_.Chosen(0, id, name) ? name : "";
}

void QdbLoadDialog::OnChanged(int id) {
  switch (id) {
    case kIdDisplayUnit:
      displayUnit_ = At(kIdDisplayUnit).selected == 0 ? 0 : 1;
      client_.SetUnit(displayUnit_);
      RefreshBrowser();
      break;
    case kIdMachineType:
      ApplyMachineType();
      RefreshBrowser();
      break;
    case kIdFolder: {
      const ui::Control& folder = At(kIdFolder);
      client_.SetCurrentFolder(folder.selected > 0 ? folder.items[static_cast<size_t>(folder.selected)] : "");
      RefreshBrowser();
      break;
    }
    case kIdParts: {
      ui::Control& grid = At(kIdParts);
      std::vector<int> rows = grid.selection;
      // A grid that reports a current row but no multiple selection still counts as one chosen
      // part.
      if (rows.empty() && grid.selected >= 0) rows.push_back(grid.selected);
      client_.Choose(rows);
      ShowChoice();
      break;
    }
    case kIdCopyFolder:
      // Stored at each change, so Load and SaveSettings can both read it from the client.
      client_.SetSecondSetting(TrimAscii(At(kIdCopyFolder).text));
      break;
    default:
      break;
  }
}

bool QdbLoadDialog::OnCommand(int id) {
  if (id == kIdConnect) {
    ConnectToServer();
    return true;
  }
  if (id == ui::kIdOk) {
    if (Load()) End(1);
    return true;
  }
  return ui::Dialog::OnCommand(id);
}

bool QdbLoadDialog::Load() {
  const int chosen = client_.ChosenCount();
  if (chosen <= 0) return false;
  if (chosen > kMaxQdbLoad) {
    Tell(Format("No more than %d parts can be loaded at once.\n%d parts are chosen.", kMaxQdbLoad, chosen));
    return false;
  }
  client_.SetComment(At(kIdComment).text);
  std::string base = client_.secondSetting();
  if (TrimAscii(base).empty()) base = localCopyFolder_;
  while (!base.empty() && base.back() == '\\') base.pop_back();
  if (!base.empty()) base = QdbExactCase(base);
  std::vector<QdbPart>& parts = QdbParts();
  parts.clear();
  std::set<std::string> names;
  ui::CurrentUi().SetWaitCursor(true);
  for (int i = 0; i < chosen && parts.size() < kMaxQdbParts; ++i) {
    int64_t partId = 0;
    std::string name;
    if (!client_.Chosen(i, partId, name)) continue;
    suite::QdbPartData data;
    if (!client_.PartData(partId, data)) {
      Tell(Format("The part %s cannot be read from the parts database:\n%s", name.c_str(), client_.lastError().c_str()));
      continue;
    }
    // Names from the database become file and folder names: only plain ones are taken.
    if (!suite::IsSafeQdbName(data.name) || !suite::IsSafeQdbName(data.folder)) {
      Tell(Format("The part \"%s\\%s\" cannot be loaded: its name cannot be a file name.", data.folder.c_str(),
                  data.name.c_str()));
      continue;
    }
    // Sheets of one load share a single folder and are named by part alone, so "A1" and "a1" from
    // different database folders would clash there.
    if (!names.insert(ToUpperAscii(data.name)).second) {
      Tell(Format("Two chosen parts are named %s: only the first one is loaded.", data.name.c_str()));
      continue;
    }
    // For a base "c:\jobs\~nc", database folder "Doors" and part "A1" the copy is looked for later
    // as "c:\jobs\~nc\Doors\A1.ncd".
    const std::string folder = base.empty() ? data.folder : base + "\\" + data.folder;
    if (!client_.MakeLocalCopy(partId, folder)) {
      Tell(Format("Couldn't get local copy of file(s) from QDB! \n%s", client_.lastError().c_str()));
      continue;
    }
    // Added only after the copy has succeeded, so ProduceQdbSetupSheets is not handed parts that
    // were refused.
    QdbPart& part = parts.emplace_back();
    part.name = data.name;
    part.material = data.material;
    part.machine = data.machine;
    ParseSheetSize(data.sheetSize, part.sheetX, part.sheetY);
    part.thickness = data.thickness;
    part.copyFolder = folder;
  }
  ui::CurrentUi().SetWaitCursor(false);
  return true;
}

}  // namespace talmiro::exchange
