/*
 * Runs the configuration dialog and, when it is accepted, reads the configuration again and brings
 * the view and the production modes into line with it. The grid columns, KVL bins, MZR mode, NC
 * extension and group mode are each handled after the new values are in place.
 */
#include "app/nesting_configuration_command.h"

#include "app/application.h"
#include "config/config_files.h"
#include "config/folder_paths.h"
#include "config/machine_class.h"
#include "config/mode_predicates.h"
#include "entry/parts_entry.h"
#include "records/nest_config.h"
#include "run/extension_set.h"
#include "suite/conf_dlg_lib.h"
#include "unload/mzr_mode.h"
#include "unload/group_mode.h"
#include "unload/production_modes.h"

namespace talmiro::app {

void NestingConfigurationCommand(Application& app) {
  CPDEView& view = app.view();
  view.CommitPendingEdit();
  // Taken before the dialog so that a change can be seen afterwards: going from kind 2 to another
  // clears the bins, while 2 to 2 keeps them.
  const int unloaderBefore = config::Configuration().unloaderKind();
  if (!suite::ConfDlg().DlgNstConf(0, 0)) return;
  config::NsReadConfig();
  config::NsClassifyCurrentMachine();
  config::NsCheckOutputFolder();
  view.partsGrid().ApplyVisibility();
  const config::NestConfig& nc = config::Configuration();
  if (unloaderBefore == 2 && nc.unloaderKind() != 2) {
    view.SetModeLabel("");
    unload::Modes().kvlLayoutDone = false;
    view.ClearKvlBins();
    view.partsGrid().Fill(1);
  }
  unload::ProductionModes& modes = unload::Modes();
  if (modes.mzrMode && !config::IsMzrUnloaderPresent()) unload::LeaveMzrMode();
  app.profile().ReloadNcExtension();
  run::SetNcFileExtension(app.profile().storedNcExtension);
  if (modes.groupMode && (nc.scheduleMode() == 0 || nc.qtcMode() == 0 || nc.machineKind() == 1)) {
    unload::ApplyGroupResult(2);
  }
}

}  // namespace talmiro::app
