// The stand-in of NcImportLib over the current machine and its turret.
#pragma once

#include <string>
#include <string_view>

#include "suite/nc_import_lib.h"

namespace talmiro::suite {

// The stand-in: the machine is the current machine (its record goes into the tool data file);
// each distinct T number becomes one used tool, copied from the turret station of that number
// (a seven-digit T code names the station of its first three digits).
class StandInNcImportLib final : public NcImportLib {
 public:
  int NcConversion_C(std::string_view ncPath, std::string_view outputFolder,
                     std::string_view machineName, int option, std::string& work1,
                     std::string& work2, int& dynamicToolChange, int reserved,
                     int laser) override;
};

}  // namespace talmiro::suite
