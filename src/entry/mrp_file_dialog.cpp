#include "entry/mrp_file_dialog.h"

#include "entry/dialog_folder.h"
#include "entry/file_list.h"
#include "platform/dos_path.h"
#include "ui/ui.h"

namespace talmiro::entry {
namespace {

// The folder part of a chosen path: "C:\A\B.MRP" gives "C:\A", "C:\B.MRP" gives "C:\".
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  if (slash == std::string::npos) return {};
  if (slash == 2 && path[1] == ':') return path.substr(0, 3);
  return path.substr(0, slash);
}

// As the standard dialog does, the process stays in the folder the operator went to.
void LeaveDialogFolder(const ui::FileDialogResult& result) {
  if (result.accepted && !result.paths.empty()) MakeFolderCurrent(FolderOf(result.paths.front()));
  std::string current = platform::Dos().CurrentFolder();
  if (current.size() <= kDialogFolderMax) DialogFolder() = std::move(current);
}

}  // namespace

std::vector<std::string> MrpFileDialog(MrpDialogKind kind) {
  EnterDialogFolder();

  ui::FileDialogRequest request;
  request.save = kind == MrpDialogKind::kSave;
  request.title = "MRP File";
  request.filter = "MRP Files (*.mrp)|*.mrp|All Files (*.*)|*.*||";
  request.initialFolder = DialogFolder();
  request.defaultExtension = "mrp";
  request.multiSelect = false;
  request.mustExist = kind == MrpDialogKind::kOpen;
  const ui::FileDialogResult result = ui::CurrentUi().ShowFileDialog(request);

  LeaveDialogFolder(result);
  if (!result.accepted) return {};
  FileList& files = Files();
  files.Clear();
  for (const std::string& path : result.paths)
    if (!files.AddUnique(path)) break;
  return files.names();
}

}  // namespace talmiro::entry
