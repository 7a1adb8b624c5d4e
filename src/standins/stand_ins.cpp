#include "standins/stand_ins.h"

#include "standins/conf_dlg_lib.h"
#include "standins/group_gen_lib.h"
#include "standins/klp_lib.h"
#include "standins/nc_import_lib.h"
#include "standins/sheet_selection_dialog.h"
#include "standins/stock_sync_lib.h"
#include "standins/system_utility.h"
#include "standins/tool_import_lib.h"
#include "standins/turret_edit_lib.h"
#include "standins/turret_gen_lib.h"
#include "tools/common_line_patterns.h"

namespace talmiro::suite {

void InstallStandIns() {
  static StandInConfDlgLib confDlg;
  static StandInMatPickLib matPick;
  static StandInNcImportLib ncImport;
  static StandInTurretEditLib turretEdit;
  static StandInSysToolsLib sysTools;
  static StandInKlpLib klp;
  static tools::PatternExtraction patternExtraction;
  static StandInToolImportLib toolImport;
  static StandInStockSyncLib stockSync;
  static StandInGroupGenLib groupGen;
  static StandInTurretGenLib turretGen;
  SetConfDlg(&confDlg);
  SetMatPick(&matPick);
  SetNcImport(&ncImport);
  SetTurretEdit(&turretEdit);
  SetSysTools(&sysTools);
  SetKlp(&klp);
  SetCommonLine(&patternExtraction);
  SetToolImport(&toolImport);
  SetStockSync(&stockSync);
  SetGroupGen(&groupGen);
  SetTurretGen(&turretGen);
}

}  // namespace talmiro::suite
