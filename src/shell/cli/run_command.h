// talmiro-cli run SCRIPT|-: the parts-entry view started as at program start, the script
// performed, the program closed as at exit.
#pragma once

#include <string>

#include "shell/cli/cli_options.h"

namespace talmiro::cli {

int RunScript(const GlobalOptions& global, const std::string& script);

}  // namespace talmiro::cli
