#include "standins/turret_edit_lib.h"

#include "base/format.h"
#include "ui/dialog.h"
#include "ui/ui.h"

namespace talmiro::suite {
namespace {

std::string Thousandths(int32_t value) { return Format("%.3f", static_cast<double>(value) * 0.001); }

}  // namespace

int StandInTurretEditLib::PDEUsedToolSP(int, int, std::span<const config::_tools> tools, int,
                                        std::string_view version, std::string_view gspPath) {
  ui::Dialog dialog("Used Tool");
  dialog.AddLabel(1000, Format("%.*s", static_cast<int>(version.size()), version.data()));
  ui::Control& grid = dialog.AddGrid(1001, {"Station", "Key", "Size", "Shape", "X", "Y", "Angle", "AI", "Special"});
  for (const config::_tools& tool : tools) {
    if (tool.station() == 0 && tool.shape().empty()) break;  // the zero record after the last tool
    grid.cells.push_back({Format("%d", tool.station()), std::string(1, tool.keyLetter()),
                          std::string(1, tool.sizeLetter()), tool.shape(), Thousandths(tool.sizeX()),
                          Thousandths(tool.sizeY()), Thousandths(tool.angle()),
                          std::string(1, tool.autoIndex() ? tool.autoIndex() : ' '), tool.specialName()});
  }
  grid.readOnly = true;
  dialog.AddLabel(1002, std::string(gspPath));
  dialog.AddButton(ui::kIdOk, "OK", true);
  ui::CurrentUi().RunModal(dialog);
  return 1;
}

}  // namespace talmiro::suite
