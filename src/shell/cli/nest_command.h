// talmiro-cli nest LIST.mrp...: the parts lists loaded into an empty list and nested with
// every question answered by its default, the first sheet, every pattern accepted.
#pragma once

#include <string>
#include <vector>

#include "shell/cli/cli_options.h"

namespace talmiro::cli {

int RunNest(const GlobalOptions& global, const std::vector<std::string>& lists);

}  // namespace talmiro::cli
