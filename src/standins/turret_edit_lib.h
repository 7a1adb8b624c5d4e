// The stand-in of TurretEditLib: the tool tables as grid dialogs.
#pragma once

#include <span>
#include <string_view>

#include "records/machine_records.h"
#include "suite/turret_edit_lib.h"

namespace talmiro::suite {

// Puts tool tables before the operator, each call running one modal dialog. The used-tool view
// changes nothing and returns 1. The priority and change dialogs edit the caller's span in place,
// but only on OK, which returns 1; a cancel returns 0.
class StandInTurretEditLib final : public TurretEditLib {
 public:
  int PDEUsedToolSP(int parent, int option, std::span<const config::_tools> tools, int salModel,
                    std::string_view version, std::string_view gspPath) override;
  int PDEToolPrioritySP(int parent, int option, std::span<config::_tools> tools, int salModel, int inch,
                        std::string_view version, const config::_machine& machine, std::string_view pspPath) override;
  int PDEToolChangeSP(int parent, int option, std::span<config::_tools> tools, int salModel, int inch,
                      std::string_view version, const config::_machine& machine, std::string_view pspPath) override;
};

}  // namespace talmiro::suite
