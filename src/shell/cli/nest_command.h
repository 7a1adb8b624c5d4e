// talmiro-cli nest LIST.mrp...: the parts lists loaded into an empty list and nested with
// every question answered by its default, the first sheet, every pattern accepted; with a
// report file, the run's nesting report copied there.
#pragma once

#include <string>
#include <vector>

#include "shell/cli/cli_options.h"

namespace talmiro::cli {

int RunNest(const GlobalOptions& global, const std::vector<std::string>& lists, const std::string& report = {});

}  // namespace talmiro::cli
