// talmiro-cli init: creates the installation.
#pragma once

#include "shell/cli/cli_options.h"

namespace talmiro::cli {

struct InitOptions {
  bool demo = false;
  bool force = false;
};

int RunInit(const GlobalOptions& global, const InitOptions& options);

}  // namespace talmiro::cli
