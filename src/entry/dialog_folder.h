// The folder the MRP and part file dialogs open in (at most 255 characters): program state that
// the parts-entry view shows in its folder label and keeps in the profile.
#pragma once

#include <string>

namespace talmiro::entry {

constexpr size_t kDialogFolderMax = 255;

std::string& DialogFolder();

// Makes a folder the process's current folder, its drive included. False when it cannot be.
bool MakeFolderCurrent(const std::string& folder);

// Makes the `dialogFolder` the process's current folder before a file dialog opens; when that
// folder is gone, the input folder (FMS_INP) becomes the `dialogFolder`, and as the last
// resort "C:\".
void EnterDialogFolder();

}  // namespace talmiro::entry
