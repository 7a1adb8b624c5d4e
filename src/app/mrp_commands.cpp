/*
 * Moves parts lists between MRP files and the shared parts table. Loading asks the editing guards
 * first, adds the rows of each chosen file behind those already present, and offers a machine
 * switch after each file. The grid, the undo history and the report on incompatible parts follow
 * once, after the last file. Saving writes the same table to each chosen path.
 */
#include "app/mrp_commands.h"

#include "app/pde_view.h"
#include "base/ascii.h"
#include "base/format.h"
#include "config/config_files.h"
#include "config/current_machine.h"
#include "config/folder_paths.h"
#include "config/machine_class.h"
#include "config/machine_files.h"
#include "config/machine_select.h"
#include "entry/mrp_file.h"
#include "entry/mrp_file_dialog.h"
#include "entry/parts_entry.h"
#include "suite/conf_dlg_lib.h"
#include "ui/ui.h"

namespace talmiro::app {
namespace {

// Offers the machine of a loaded list when it is not the current one, and switches to it as
// Machine Select does.
void OfferMachineOf(CPDEView& view, int firstNewRow) {
  entry::PartsEntry& parts = entry::Parts();
  if (firstNewRow >= parts.count()) return;
  // The first new row speaks for the whole list; machines named in later rows are not looked at.
  const std::string fileMachine = parts.row(firstNewRow).machine();
  const std::string current = config::Machine().name;
  if (fileMachine.empty() || EqualsNoCase(fileMachine, current)) return;
  if (ui::CurrentUi().Message(Format("Do you want to change current machine ?\n%s --> %s", current.c_str(),
                                     fileMachine.c_str()),
                              ui::Buttons::kYesNo) != ui::Answer::kYes) {
    return;
  }
  // A failed selection ends here, before the configuration is read again. After a successful one
  // the configuration is read before it is classified, and the grid columns are set after both.
  if (!config::NsSelectMachine(fileMachine)) return;
  suite::ConfDlg().CopyMacToConfExp(fileMachine, true);
  config::NsReadConfig();
  config::NsClassifyCurrentMachine();
  config::NsCheckOutputFolder();
  view.partsGrid().ApplyVisibility();
  config::NsWriteCurMachine();
  view.ShowMachineLabel();
}

}  // namespace

bool LoadFromMrpFileCommand(CPDEView& view) {
  if (!view.RunEditingGuards()) return true;
  view.CommitPendingEdit();
  entry::PartsEntry& parts = entry::Parts();
  const int before = parts.count();
  parts.incompatible = false;
  const std::vector<std::string> paths = entry::MrpFileDialog(entry::MrpDialogKind::kOpen);
  view.ShowFolderLabel();
  if (paths.empty()) return true;
  bool allWhole = true;
  for (const std::string& path : paths) {
    // With 10 parts present and files of 3 and 4 rows, firstNew is 10 and then 13, while before
    // stays 10 and the grid is filled from row 11, grid rows being counted from 1.
    const int firstNew = parts.count();
    bool whole = true;
    entry::ReadMrpFile(path, parts, &whole);
    allWhole = allWhole && whole;
    OfferMachineOf(view, firstNew);
  }
  view.partsGrid().Fill(before + 1);
  view.ClearUndoHistory();
  parts.ReportIncompatible();
  return allWhole;
}

void SaveIntoMrpFileCommand(CPDEView& view) {
  view.CommitPendingEdit();
  const std::vector<std::string> paths = entry::MrpFileDialog(entry::MrpDialogKind::kSave);
  view.ShowFolderLabel();
  for (const std::string& path : paths) entry::WriteMrpFile(path, entry::Parts());
}

}  // namespace talmiro::app
