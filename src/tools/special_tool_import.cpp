#include "tools/special_tool_import.h"

#include "exchange/qdb_parts.h"
#include "suite/tool_import_lib.h"

namespace talmiro::tools {

int ImportSpecialTool(std::string_view toolName) {
  suite::ToolImport().SpoConv_MirakoE_Dlg(exchange::QdbClientObject(), toolName, 0);
  return 1;
}

void ImportSpecialToolECommand() { suite::ToolImport().SpoConv_MirakoE_Dlg(exchange::QdbClientObject(), {}, 0); }

void ImportSpecialToolWCommand() { suite::ToolImport().SpoConv(1); }

}  // namespace talmiro::tools
