// ToolImportLib: the suite's import of special tool files from the CAD/CAM application. The
// system only opens its two operations and uses no result; whoever needs the imported file
// checks afterwards whether it exists.
#pragma once

#include <string_view>

namespace talmiro::suite {

class QdbClient;

class ToolImportLib {
 public:
  virtual ~ToolImportLib() = default;
  // The import of the application's "W" tools, with the parts view as parent.
  virtual int SpoConv(int parent) = 0;
  // The import of the "E" tools through the parts database client (nullptr when there is none):
  // of `toolName`, or of a tool the operator chooses when it is empty.
  virtual int SpoConv_MirakoE_Dlg(QdbClient* client, std::string_view toolName, int parent) = 0;
};

// The library of the running program; until one is installed nothing is imported.
ToolImportLib& ToolImport();
void SetToolImport(ToolImportLib* library);

}  // namespace talmiro::suite
