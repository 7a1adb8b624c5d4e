// The single-file conversion of an NC file of the CAD/CAM application into a part program,
// used wherever a part's tool data file does not exist yet.
#pragma once

#include <string>
#include <string_view>

namespace talmiro::exchange {

// Converts `ncPath` for `machineName` into `outputFolder` in the current mode's file pair.
// The result is the library's: 0 failed, 1 converted, other values not converted. When it is
// not 0 the library's dynamic tool change flag is remembered.
int ConvertNcFile(std::string_view machineName, std::string_view outputFolder,
                  std::string_view ncPath);

// The dynamic tool change flag of the last conversion that did not fail.
bool LastDynamicToolChange();

// The last input folder of the NC file conversion: the folder its file selection opens in, set
// also by the dialogs that choose part files (Add Parts).
std::string& LastNcInputFolder();

}  // namespace talmiro::exchange
