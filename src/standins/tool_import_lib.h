// The special tool import stand-in: writes PERM\<name>.SPO from an outline text file (LINE and
// ARC lines in millimetres, see tools/outline_text.h) that the operator chooses. The "E" import
// takes its outline from the parts database client when there is one, and otherwise from a file
// as the "W" import does.
#pragma once

#include <string>
#include <string_view>

#include "suite/tool_import_lib.h"

namespace talmiro::suite {

class StandInToolImportLib final : public ToolImportLib {
 public:
  int SpoConv(int parent) override;
  int SpoConv_MirakoE_Dlg(QdbClient* client, std::string_view toolName, int parent) override;
};

// Imports the outline text file `outlinePath` (DOS path) as special tool `toolName` (empty =
// asked for, the file's name offered). 1 written; 0 refused, cancelled or failed (reported).
int ImportOutlineFile(const std::string& outlinePath, std::string toolName);

}  // namespace talmiro::suite
