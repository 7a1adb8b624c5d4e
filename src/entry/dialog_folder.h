// The folder the MRP and part file dialogs open in (at most 255 characters): program state that
// the parts-entry view shows in its folder label and keeps in the profile.
#pragma once

#include <string>

namespace talmiro::entry {

constexpr size_t kDialogFolderMax = 255;

std::string& DialogFolder();

}  // namespace talmiro::entry
