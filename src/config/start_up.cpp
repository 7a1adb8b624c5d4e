/*
 * Loads configuration and machine, sets the nesting mode, then loads again; a first load that
 * returns 0 leaves the mode untouched.
 */
#include "config/start_up.h"

#include "config/config_files.h"
#include "config/folder_paths.h"
#include "config/machine_class.h"
#include "config/machine_files.h"
#include "config/nesting_mode.h"
#include "ui/ui.h"

namespace talmiro::config {
namespace {

int LoadOnce() {
  if (!NsLoadConfiguration()) return 0;
  NsResetInputFolder();
  NsCheckOutputFolder();
  NsGetMachineClass();
  if (!NsReadCurMachine()) {
    // A failed read skips refresh and classification, yet the load still returns 1.
    ui::CurrentUi().Message("Read Error:\nNST.PR");
  } else {
    NsRefreshCurrentMachine();
    NsClassifyCurrentMachine();
  }
  return 1;
}

}  // namespace

int NsStartUpConfiguration() {
  if (!LoadOnce()) return 0;
  NsSetModeAtStartUp();
  return LoadOnce();
}

}  // namespace talmiro::config
