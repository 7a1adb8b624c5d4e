/*
 * Lets the operator change the turret's tools or their priority through the suite library and
 * keeps the result. Both commands hand the library a working array, go on only when it answers 1,
 * and write the machine out after changing it in memory. Any other answer leaves the turret in
 * memory unchanged.
 */
#include "patterns/turret_commands.h"

#include <array>
#include <span>

#include "config/current_machine.h"
#include "config/machine_files.h"
#include "patterns/tool_information_dialog.h"
#include "patterns/used_tools.h"
#include "suite/turret_edit_lib.h"
#include "ui/ui.h"

namespace talmiro::patterns {
namespace {

int InchFlag() { return config::Machine().machine.unit() == 'E' ? 1 : 0; }

}  // namespace

void ToolChangeCommand() {
  config::CurrentMachine& m = config::Machine();
  std::array<config::_tools, config::kMaxStations> turret = m.tools;
  if (suite::TurretEdit().PDEToolChangeSP(0, 0, turret, LaserModelFlag(), InchFlag(), "", m.machine,
                                         SpecialToolFilePath()) != 1) {
    return;
  }
  m.tools = turret;
  config::NsWriteCurMachine();
}

void ToolPriorityCommand() {
  config::CurrentMachine& m = config::Machine();
  // The stations in slot order, ended by a zero record as the library expects.
  std::array<config::_tools, config::kMaxStations + 1> list{};
  // With a full turret n reaches kMaxStations, and the extra element is still there to end the
  // list.
  size_t n = 0;
  for (const config::_tools& t : m.tools) {
    if (t.station() > 0) list[n++] = t;
  }
  if (suite::TurretEdit().PDEToolPrioritySP(0, 0, std::span<config::_tools>(list.data(), n + 1), LaserModelFlag(),
                                           InchFlag(), "", m.machine, SpecialToolFilePath()) != 1) {
    return;
  }
  // The closing record is no tool, hence n without the 1. A refused rebuild returns before
  // anything is written.
  if (!RebuildTurretByPriority(std::span<const config::_tools>(list.data(), n))) return;
  config::NsWriteCurMachine();
}

}  // namespace talmiro::patterns
