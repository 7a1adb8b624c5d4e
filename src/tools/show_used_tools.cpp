/*
 * Finds the tool data of one row of the parts table and shows it in the suite's dialog. The data
 * comes from a file beside the part, else from converting its NC file into the work folder; for a
 * common-line row, data extracted from its pattern takes precedence over both. NsReadUsedTools
 * must succeed before the table from UsedTools() is shown.
 */
#include "tools/show_used_tools.h"

#include "base/ascii.h"
#include "base/format.h"
#include "config/current_machine.h"
#include "config/folder_paths.h"
#include "config/nesting_mode.h"
#include "entry/parts_entry.h"
#include "exchange/nc_file_conversion.h"
#include "platform/file_system.h"
#include "records/nest_config.h"
#include "run/extension_set.h"
#include "run/work_names.h"
#include "suite/common_line_calls.h"
#include "suite/turret_edit_lib.h"
#include "tools/tool_data_file.h"
#include "ui/ui.h"

namespace talmiro::tools {

void ShowUsedTools(int index) {
  entry::PartsEntry& parts = entry::Parts();
  if (index < 0 || index >= parts.count()) return;
  const entry::PartEntry& row = parts.row(index);
  const config::ModeExtensions& ext = config::Extensions();
  std::string toolData = row.filePath + ext.geometryDot;
  if (!platform::Exists(toolData)) {
    const std::string nc = row.filePath + run::NcFileExtension();
    if (!platform::Exists(nc)) {
      ui::CurrentUi().Message(Format("File does not exist\n%s", nc.c_str()));
      return;
    }
    const std::string folder = run::WorkFolder(run::kNcFolder);
    if (exchange::ConvertNcFile(config::Machine().name, folder, nc) != 1) return;
    // Converted data lies in the work folder under the part's bare name, so "C:\PARTS\BRKT"
    // contributes just "BRKT".
    const size_t slash = row.filePath.rfind('\\');
    toolData = folder + "\\" + (slash == std::string::npos ? row.filePath : row.filePath.substr(slash + 1)) +
               ext.geometryDot;
  }
  const uint8_t pattern = row.commonLine();
  if (config::Configuration().machineKind() == 1 && pattern >= 1 && pattern <= 8 &&
      platform::Exists(row.filePath + ".KLP")) {
    const std::string extracted = config::NsTempPath("KlpTmp.gmt");
    // If the extraction fails, the path found above stays in use.
    if (suite::CommonLine().ExtractPatternToolData(row.filePath, pattern, extracted)) toolData = extracted;
  }
  std::string model, version;
  if (!NsReadUsedTools(toolData, model, version)) {
    ui::CurrentUi().Message("No Used Tool");
    return;
  }
  UsedToolTable& table = UsedTools();
  // Must come before the dialog call, whose span takes one entry more than `count`.
  table.Terminate();
  // The last extension is replaced, so "KlpTmp.gmt" leads to "KlpTmp.GSP".
  const size_t dot = toolData.rfind('.');
  const std::string gsp = (dot == std::string::npos ? toolData : toolData.substr(0, dot)) + ".GSP";
  const int sal = StartsWithNoCase(model, "SAL") ? 1 : 0;
  suite::TurretEdit().PDEUsedToolSP(0, 0, std::span<const config::_tools>(table.tools.data(), static_cast<size_t>(table.count) + 1),
                                    sal, version, gsp);
}

}  // namespace talmiro::tools
