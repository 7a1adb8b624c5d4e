// The stand-in of ConfDlgLib: the nesting configuration dialog over NSTCONF.DAT and the
// machine templates PERM\<name>.CNF.
#pragma once

#include <string>
#include <string_view>

#include "suite/conf_dlg_lib.h"

namespace talmiro::suite {

// The stand-in over the installation's files ("File Path" FMS_DATA and Zelta of SysPathLib).
class StandInConfDlgLib final : public ConfDlgLib {
 public:
  int CopyMacToConfExp(std::string_view machineName, bool overwrite) override;
  int DlgNstConf(int parent, int option) override;
  int DlgNstMacConf() override;
};

// The paths the stand-in works on; empty when SysPathLib lacks the folder.
std::string ConfigurationFilePath();
std::string MachineTemplatePath(std::string_view machineName);

}  // namespace talmiro::suite
