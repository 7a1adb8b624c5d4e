// The special tool import the system opens: the two commands of "&Import Special Tool File..."
// and the import of one named tool for the parts database load.
#pragma once

#include <string_view>

namespace talmiro::tools {

// The suite's "E" import of `toolName` through the parts database client. Always 1: the caller
// learns the outcome from the special tool file.
int ImportSpecialTool(std::string_view toolName);

// Command 32826 "MirakoE...": the "E" import with the client, no name and no parent.
void ImportSpecialToolECommand();
// Command 32827 "MirakoW...": the "W" import with the parts view as parent.
void ImportSpecialToolWCommand();

}  // namespace talmiro::tools
