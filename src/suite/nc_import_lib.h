// NcImportLib: converts an NC file of the CAD/CAM application into a part program (code file
// and tool data file) for a machine. The stand-in reads plain G-code style lines: "T<n>"
// selects a tool, "X"/"Y" give coordinates in millimetres, a comment "(MATERIAL <code>
// <thickness>)" names the sheet, and "M268" opens a dynamic tool change that "M269" closes.
#pragma once

#include <string>
#include <string_view>

namespace talmiro::suite {

class NcImportLib {
 public:
  virtual ~NcImportLib() = default;
  // Converts `ncPath` into <outputFolder>\<base>.GCD/.GMT (laser 1: .LCD/.LMT) for
  // `machineName`. Result 1 converted, 0 failed (the reason shown through disp_error), other
  // values: not converted. `dynamicToolChange` is set to 1 when the NC file holds a dynamic
  // tool change (M268 without a matching M269), else 0. The work buffers and the two options
  // are carried for the library; the stand-in does not use them.
  virtual int NcConversion_C(std::string_view ncPath, std::string_view outputFolder,
                             std::string_view machineName, int option, std::string& work1,
                             std::string& work2, int& dynamicToolChange, int reserved,
                             int laser) = 0;
};

NcImportLib& NcImport();
// Installs `library` (nullptr: none, nothing is converted).
void SetNcImport(NcImportLib* library);

}  // namespace talmiro::suite
