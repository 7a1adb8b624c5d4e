#include "shell/cli/init_command.h"

#include <iostream>

#include "app/installation_setup.h"
#include "suite/installation.h"

namespace talmiro::cli {

int RunInit(const GlobalOptions& global, const InitOptions& options) {
  app::InstallationOptions setup;
  setup.root = suite::InstallationRoot(global.home);
  setup.force = options.force;
  setup.demo = options.demo;
  std::string error;
  if (!app::CreateInstallation(setup, error)) {
    std::cerr << "talmiro-cli: " << error << "\n";
    return kExitFailed;
  }
  std::cout << "Installation created in " << setup.root << "\n";
  return kExitDone;
}

}  // namespace talmiro::cli
