/*
 * Sets the current folder and drive for file dialogs, trying the remembered folder, the input
 * folder and the drive root in turn.
 */
#include "entry/dialog_folder.h"

#include "config/folder_paths.h"
#include "platform/dos_path.h"

namespace talmiro::entry {

bool MakeFolderCurrent(const std::string& folder) {
  platform::DosFileSystem& dos = platform::Dos();
  std::string full;
  int error = 0;
  if (folder.empty() || !dos.FullPath(folder, full, error)) return false;
  return dos.ChangeFolder(full) && dos.SetCurrentDrive(full[0]);
}

std::string& DialogFolder() {
  static std::string folder;
  return folder;
}

void EnterDialogFolder() {
  // A reference, so a fallback assigned below stays the remembered folder for later calls.
  std::string& folder = DialogFolder();
  if (MakeFolderCurrent(folder)) return;
  folder = config::NsInputPath("");
  if (MakeFolderCurrent(folder)) return;
  folder = "C:\\";
  MakeFolderCurrent(folder);
}

}  // namespace talmiro::entry
