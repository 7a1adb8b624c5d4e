// TurretEditLib: the suite's tool dialogs. The system passes the tool tables and uses only the
// results stated with each call; the stand-in shows the tables as grid dialogs.
#pragma once

#include <span>
#include <string_view>

#include "records/machine_records.h"

namespace talmiro::suite {

class TurretEditLib {
 public:
  virtual ~TurretEditLib() = default;
  // Shows the used tools of a part program (the table ends with a zero record). `salModel` is
  // 1 when the program's machine model begins with "SAL". The result is not used.
  virtual int PDEUsedToolSP(int parent, int option, std::span<const config::_tools> tools, int salModel,
                            std::string_view version, std::string_view gspPath) = 0;
  // Lets the operator put the used tools in order (the table ends with a zero record; its
  // records are reordered in place). 1 when the order was accepted.
  virtual int PDEToolPrioritySP(int parent, int option, std::span<config::_tools> tools, int salModel, int inch,
                                std::string_view version, const config::_machine& machine,
                                std::string_view pspPath) = 0;
  // Lets the operator change the turret's stations (`tools`, the machine's station array) in
  // place. 1 when the change was accepted.
  virtual int PDEToolChangeSP(int parent, int option, std::span<config::_tools> tools, int salModel, int inch,
                              std::string_view version, const config::_machine& machine,
                              std::string_view pspPath) = 0;
  // Changes the turret in memory for the multi-tool stations of the tool storage. The result
  // is handed on; without a library nothing changes.
  virtual int PDEToolMultiTool(std::span<config::_tools> /*turret*/, config::_machine& /*machine*/) { return 1; }
};

TurretEditLib& TurretEdit();
// nullptr: none, no dialog is shown.
void SetTurretEdit(TurretEditLib* library);

}  // namespace talmiro::suite
