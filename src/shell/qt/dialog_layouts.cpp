/*
 * Picks the hand-made layout for a dialog by the model's class or, for the About box, by its
 * resource id; the first match fills the window and returns true, which keeps DialogWindow's
 * constructor from building the generic form in the same window.
 */
#include "shell/qt/dialog_layouts.h"

#include "exchange/nc_conversion_dialog.h"
#include "exchange/qdb_load_dialog.h"
#include "patterns/choose_pattern_dialog.h"
#include "shell/qt/dialog_window.h"
#include "standins/system_utility.h"

namespace talmiro::qt {

bool ApplyHandMadeLayout(DialogWindow& window) {
  if (dynamic_cast<patterns::ChoosePatternDialog*>(&window.model())) {
    LayOutChoosePattern(window);
    return true;
  }
  if (window.model().resourceId() == kAboutDialogResource) {
    LayOutAbout(window);
    return true;
  }
  if (dynamic_cast<exchange::NcConversionDialog*>(&window.model())) {
    LayOutNcConversion(window);
    return true;
  }
  if (dynamic_cast<exchange::QdbLoadDialog*>(&window.model())) {
    LayOutQdbLoad(window);
    return true;
  }
  if (dynamic_cast<suite::SystemUtilityDialog*>(&window.model())) {
    LayOutSystemUtility(window);
    return true;
  }
  return false;
}

}  // namespace talmiro::qt
