/*
 * Creates an installation from the command's options, gathering root, flags and engines folder
 * into one record for app::CreateInstallation. Replacing an existing installation first requires
 * its instance lock. Errors go to standard error, and the exit status tells a refused lock from a
 * failed creation.
 */
#include "shell/cli/init_command.h"

#include <filesystem>
#include <iostream>

#include "app/installation_setup.h"
#include "platform/environment.h"
#include "platform/host_files.h"
#include "platform/instance_lock.h"
#include "suite/installation.h"

namespace talmiro::cli {
namespace {

// The stand-in engine programs: $TALMIRO_ENGINES, else those installed beside talmiro-cli
// (<prefix>/bin/talmiro-cli, <prefix>/lib/talmiro/engines), else the folder the build put
// them in.
std::string EnginesFolder() {
  // A variable set to nothing counts as unset. A folder named here is used without testing that it
  // exists, so a wrong one does not fall back to the places below.
  if (auto folder = platform::GetEnv("TALMIRO_ENGINES"); folder && !folder->empty()) {
    return platform::AbsoluteHostPath(*folder);
  }
  if (const std::string bin = platform::ExecutableFolder(); !bin.empty()) {
    const std::string installed = (std::filesystem::path(bin).parent_path() / TALMIRO_ENGINES_INSTALL_DIR).string();
    if (platform::HostFolderExists(installed)) return installed;
  }
  if (platform::HostFolderExists(TALMIRO_ENGINES_DIR)) return TALMIRO_ENGINES_DIR;
  return {};
}

}  // namespace

int RunInit(const GlobalOptions& global, const InitOptions& options) {
  app::InstallationOptions setup;
  setup.root = suite::InstallationRoot(global.home);
  setup.force = options.force;
  setup.demo = options.demo;
  setup.enginesFolder = EnginesFolder();
  // Made anew over an existing installation only while no program works on it.
  platform::NamedMutex lock;
  // The lock is declared outside this block so that it lives until the installation has been
  // written; inside, it would be gone before CreateInstallation starts.
  if (setup.force && platform::HostFileExists(suite::SuiteIniPath(setup.root))) {
    // The canonical path makes different spellings of one folder meet at the same lock.
    lock = platform::NamedMutex::Create("Nesting", platform::CanonicalHostPath(setup.root));
    if (!lock.owned()) {
      std::cerr << "talmiro-cli: "
                << (lock.alreadyExisted() ? "Talmiro is already running on " + setup.root
                                          : "The installation " + setup.root + " cannot be locked: " + lock.error())
                << "\n";
      return kExitInstallation;
    }
  }
  std::string error;
  if (!app::CreateInstallation(setup, error)) {
    std::cerr << "talmiro-cli: " << error << "\n";
    return kExitFailed;
  }
  std::cout << "Installation created in " << setup.root << "\n";
  return kExitDone;
}

}  // namespace talmiro::cli
