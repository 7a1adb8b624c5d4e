/*
 * Adds, deletes, reloads, undoes and redoes rows of the parts table and redraws the grid after
 * each change. Adding starts from a file dialog or a typed path; both fill the shared file list
 * with names that have no extension and pass them to InsertFileList, which finds or makes the tool
 * data file of each name and fills a row from it. Table indexes count from 0 and grid rows from 1,
 * so the code converts between them throughout. The commands that change existing rows first
 * commit a pending cell edit, so that they work on what the operator sees.
 */
#include "entry/parts_editing.h"

#include <algorithm>

#include "base/ascii.h"
#include "base/format.h"
#include "config/current_machine.h"
#include "config/mode_predicates.h"
#include "config/nesting_mode.h"
#include "entry/dialog_folder.h"
#include "entry/file_list.h"
#include "entry/part_file_check.h"
#include "exchange/nc_file_conversion.h"
#include "platform/dos_path.h"
#include "platform/file_system.h"
#include "platform/finder.h"
#include "platform/wildcard.h"
#include "records/nest_config.h"
#include "run/engine_parts_file.h"
#include "run/extension_set.h"
#include "run/work_names.h"
#include "tools/tool_data_file.h"
#include "ui/ui.h"

namespace talmiro::entry {
namespace {

// The limit is tested after a name is stored, so the 1000th name is kept and the message comes
// with it.
constexpr size_t kAddDialogLimit = 1000;

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The name without its extension when the last '.' is followed by at most 3 characters.
std::string WithoutShortExtension(const std::string& path) {
  // A dot before the last backslash belongs to a folder: "C:\A.B\PART" is returned whole.
  const size_t dot = path.rfind('.');
  const size_t slash = path.rfind('\\');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
  // "PART.NC1" becomes "PART", while "PART.REV10" keeps its ending, since five characters after
  // the dot count as part of the name.
  return path.size() - dot - 1 <= 3 ? path.substr(0, dot) : path;
}

// Unlike WithoutShortExtension, this takes an ending of any length, without its dot; a name with
// none gives an empty string.
std::string ExtensionOf(const std::string& path) {
  const size_t dot = path.rfind('.');
  const size_t slash = path.rfind('\\');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  return path.substr(dot + 1);
}

}  // namespace

// The editor keeps references, so all four objects must outlive it.
PartsEditor::PartsEditor(PartsEntry& parts, PartsGrid& grid, ui::Grid& gridPort, PartsEditingHost& host)
    : parts_(parts), grid_(grid), gridPort_(gridPort), host_(host) {}

std::vector<std::string> PartsEditor::AddPartsDialog(int& selectionMode) {
  const config::ModeExtensions& ext = config::Extensions();
  const std::string& ncDot = run::NcFileExtension();
  const std::string ncBare = ncDot.size() > 1 ? ncDot.substr(1) : "";
  // A lone "." stands for NC files without an extension and gives the pattern "*"; ".NC" gives
  // "*.NC".
  const std::string ncPattern = ncDot == "." ? "*" : "*" + ncDot;
  const char* data = ext.code.c_str();

  EnterDialogFolder();
  ui::FileDialogRequest request;
  request.title = "Select Part File";
  request.acceptLabel = "Select";
  request.multiSelect = true;
  request.mustExist = true;
  request.initialFolder = DialogFolder();
  if (selectionMode == 0) {
    request.initialName = Format("*.%s", data);
    request.filter = Format("%s files (*.%s)|*.%s|NC Files (%s)|%s||", data, data, data,
                            ncPattern.c_str(), ncPattern.c_str());
    request.defaultExtension = ext.code;
  } else {
    request.initialName = "*." + ncBare;
    request.filter = Format("NC Files (%s)|%s|%s files (*.%s)|*.%s||", ncPattern.c_str(),
                            ncPattern.c_str(), data, data, data);
    request.defaultExtension = ncBare;
  }
  request.extraButton = "Draw G-code";
  request.onExtraButton = [this](const std::vector<std::string>& chosen) {
    ui::Ui& ui = ui::CurrentUi();
    // The name box starts with a pattern such as "*.NC", so a wildcard counts as nothing chosen
    // yet.
    if (chosen.size() > 1) {
      ui.Message("Please select single file to draw ");
    } else if (chosen.empty() || platform::HasWildcard(chosen[0])) {
      ui.Message("Please select a file to draw ");
    } else if (!platform::Exists(chosen[0])) {
      ui.Message("file does not exist ");
    } else {
      host_.DrawGcode("\"" + WithoutShortExtension(chosen[0]) + "\"");
    }
  };
  const ui::FileDialogResult result = ui::CurrentUi().ShowFileDialog(request);
  if (!result.accepted || result.paths.empty()) return {};

  DialogFolder() = FolderOf(result.paths.front());
  exchange::LastNcInputFolder() = DialogFolder();
  host_.ShowDialogFolder();
  FileList& files = Files();
  files.Clear();
  for (const std::string& chosen : result.paths) {
    const std::string name = WithoutShortExtension(chosen);
    // The comma-separated MRP rows hold the path unquoted, so a comma in it would shift every
    // later field when the list is read back. The other chosen files are still taken.
    if (name.find(',') != std::string::npos) {
      ui::CurrentUi().Message(
          Format("Cannot load part file: %s \nComma character is not allowed in the nesting part file name "
                 "or folder name. ",
                 name.c_str()));
      continue;
    }
    files.Add(name);
    if (files.size() >= kAddDialogLimit) {
      ui::CurrentUi().Message("Sorry !\nSelected too many files ! ");
      break;
    }
  }
  // The last chosen file decides the mode, whichever filter was active, and the caller's variable
  // carries it to the next dialog.
  selectionMode = EqualsNoCase(ExtensionOf(result.paths.back()), ext.code) ? 0 : 1;
  if (selectionMode == 1) {
    ArmPartFileQuestion();
    for (const std::string& name : files.names()) {
      // One failed check drops the whole selection, including names that already passed.
      if (!CheckPartFile(ToUpperAscii(name), false, 0)) {
        files.Clear();
        return {};
      }
    }
  }
  return files.names();
}

void PartsEditor::AddPartsCommand(int& selectionMode) {
  const std::vector<std::string> names = AddPartsDialog(selectionMode);
  if (!names.empty()) InsertFileList(names, gridPort_.row());
}

void PartsEditor::AddTypedFile(const std::string& path, int gridRow) {
  Files().Clear();
  Files().Add(path);
  InsertFileList(Files().names(), gridRow);
}

void PartsEditor::InsertFileList(const std::vector<std::string>& names, int gridRow) {
  // Cleared first, so that the report at the end concerns this insertion and not an earlier one.
  parts_.incompatible = false;
  if (names.empty()) return;
  // The whole list must fit before any row is inserted; names that would later be skipped count
  // too.
  if (parts_.count() + static_cast<int>(names.size()) > kPartsCapacity) {
    ui::CurrentUi().Message("Parts Entry Full !");
    grid_.Fill(gridRow);
    return;
  }
  const config::ModeExtensions& ext = config::Extensions();
  const config::NestConfig& nc = config::Configuration();
  const bool hwt = config::IsHwtMode();
  bool opened = false;
  int inserted = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    std::string toolFile = name + ext.geometryDot;
    if (!platform::Exists(toolFile)) {
      const std::string ncFile = name + run::NcFileExtension();
      if (!platform::Exists(ncFile)) {
        ui::CurrentUi().Message(Format("File does not exist\n%s", ncFile.c_str()));
        continue;
      }
      const std::string target = run::WorkFolder(run::kNcFolder);
      if (exchange::ConvertNcFile(config::Machine().name, target, ncFile) != 1) continue;
      const size_t slash = name.rfind('\\');
      // The converted file lies in the work folder under the bare name, so "C:\A\P1" is read from
      // there as "P1"; the row still stores the original path.
      toolFile = target + "\\" + (slash == std::string::npos ? name : name.substr(slash + 1)) + ext.geometryDot;
    }
    if (!tools::ReadGMTFile(toolFile)) continue;
    const tools::ToolDataBuffers& data = tools::CurrentToolData();

    // This equals gridRow - 1 + inserted, so skipped names leave no gap. With gridRow 4, i 2 and
    // one row inserted so far, it is 3 + 2 - 1 = 4.
    const int at = parts_.InsertAt(gridRow - 1 + static_cast<int>(i) - (static_cast<int>(i) - inserted));
    if (at < 0) continue;
    PartEntry& row = parts_.row(at);
    row.Clear();
    row.filePath = name;
    row.set_partsNo(data.header.partName().substr(0, 20));
    row.set_quantity(0);
    row.set_nested(0);
    // Both values mean no common line in a saved list, where MrpRowLine writes 0 as 'N'.
    row.set_commonLine(hwt ? 0 : 'N');
    row.set_bin(0);
    row.set_priority(0);
    row.set_rotation(nc.defaultRotation());
    row.set_cutSequence('P');
    row.set_material(data.header.material().substr(0, 6));
    row.set_thickness(data.header.thickness());
    row.set_machine(ToUpperAscii(data.machine.name().substr(0, 8)));
    // A new row 0 would be compared with itself, so the row it pushed down to index 1 is compared
    // instead.
    if (parts_.count() > 1) parts_.CheckCompatibilityWithFirst(at == 0 ? 1 : at);
    // Recorded once the row is complete; the flag is false for the first row of this call and true
    // for the following ones.
    history().RecordInsertedRow(at, row, opened);
    opened = true;
    ++inserted;
  }
  grid_.Fill(gridRow);
  parts_.ReportIncompatible();
}

void PartsEditor::DeleteSelected() {
  gridPort_.CommitPendingEdit();
  if (!host_.RunEditingGuards()) return;
  const std::vector<int> selected = gridPort_.SelectedRows();
  int deleted = 0;
  int lowest = -1;
  // Going from the bottom up keeps the indexes still to be visited valid, because a deletion
  // shifts just the rows below it. With grid rows 2 and 5 selected, indexes 4 and 1 go, and the
  // grid is refilled from row 2.
  for (int index = parts_.count() - 1; index >= 0; --index) {
    if (!gridPort_.RowSelected(index + 1)) continue;
    // The row is recorded before DeleteAt, while its content is still at this index.
    history().RecordDeletedRow(index, parts_.row(index), deleted > 0);
    parts_.DeleteAt(index);
    ++deleted;
    lowest = index;
  }
  if (deleted != static_cast<int>(selected.size())) ui::CurrentUi().Message("Internal Error\nDEL 1");
  if (deleted > 0) {
    grid_.Clear();
    grid_.Fill(lowest + 1);
  }
}

void PartsEditor::DeleteAll() {
  gridPort_.CommitPendingEdit();
  if (!host_.RunEditingGuards()) return;
  if (ui::CurrentUi().Message("Clear All Data ?", ui::Buttons::kYesNo) != ui::Answer::kYes) return;
  grid_.Clear();
  // The recorded steps refer to rows that are about to go, so clearing all cannot be undone.
  history().Clear();
  parts_.ClearActive();
  host_.ClearProductionModes();
}

void PartsEditor::ReloadPartsEntry() {
  gridPort_.CommitPendingEdit();
  if (!host_.RunEditingGuards()) return;
  if (parts_.count() > 0 &&
      ui::CurrentUi().Message("Re-Load Parts Entry Data ?", ui::Buttons::kYesNo) != ui::Answer::kYes) {
    return;
  }
  ClearHistories();
  // Emptied before reading, so a failed read does not leave the old rows counted.
  parts_.set_count(0);
  if (run::ReadEngineParts(0)) run::RestoreFilePaths(0);
  grid_.Clear();
  grid_.Fill(1);
}

void PartsEditor::Undo() {
  gridPort_.CommitPendingEdit();
  const int cursor = history().Undo(parts_);
  // 0 means there is nothing to redraw, a positive value is the grid row to show, and a negative
  // one redraws at the current row without clearing the grid.
  if (cursor == 0) return;
  if (cursor > 0) grid_.Clear();
  grid_.Fill(cursor > 0 ? cursor : gridPort_.row());
}

void PartsEditor::Redo() {
  gridPort_.CommitPendingEdit();
  // The result is read by the same rule as in Undo.
  const int cursor = history().Redo(parts_);
  if (cursor == 0) return;
  if (cursor > 0) grid_.Clear();
  grid_.Fill(cursor > 0 ? cursor : gridPort_.row());
}

int ListFiles(const std::string& pattern) {
  FileList& files = Files();
  files.Clear();
  platform::Finder finder;
  platform::FindData entry;
  if (!finder.First(pattern, entry)) return 0;
  const size_t slash = pattern.rfind('\\');
  const std::string folder = slash == std::string::npos ? std::string() : pattern.substr(0, slash + 1);
  do {
    if (entry.folder || entry.hidden) continue;
    // Tested after folders and hidden files are passed over, so the message appears when a further
    // usable file really exists.
    if (files.full()) {
      ui::CurrentUi().Message(Format("Sorry !!\nNo more than %d files in folder ", static_cast<int>(kFileListCapacity)));
      break;
    }
    const size_t dot = entry.name.rfind('.');
    // The extension is cut whatever its length, so "P.REV10" is listed as "P", and the pattern's
    // folder is put back in front because the finder's name is joined to it to form the path.
    files.Add(folder + (dot == std::string::npos ? entry.name : entry.name.substr(0, dot)));
  } while (finder.Next(entry));
  return static_cast<int>(files.size());
}

}  // namespace talmiro::entry
