// The MRP file dialog: one parts list file to open or to save, starting in the `dialogFolder`,
// which afterwards follows the folder the operator went to.
#pragma once

#include <string>
#include <vector>

namespace talmiro::entry {

enum class MrpDialogKind { kOpen, kSave };

// Shows the dialog and returns the chosen paths (empty when cancelled); they are also the
// program's file list. Confirmed or not, `DialogFolder()` is then the process's current folder,
// which the caller shows in the view's folder label.
std::vector<std::string> MrpFileDialog(MrpDialogKind kind);

}  // namespace talmiro::entry
