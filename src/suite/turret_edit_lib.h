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
};

TurretEditLib& TurretEdit();
// nullptr: none, no dialog is shown.
void SetTurretEdit(TurretEditLib* library);

}  // namespace talmiro::suite
