/*
 * Hands the parts list view a full path, and the other two views a base name whose folder they
 * find through the shared `inputFolder`.
 */
#include "batch/entry_views.h"

#include <string>

#include "batch/mrp_view.h"
#include "batch/part_status_view.h"
#include "batch/pattern_list_view.h"
#include "config/system_folders.h"
#include "ui/ui.h"

namespace talmiro::batch {

void ShowEntryView(EntryView view, std::string_view entry) {
  if (view == EntryView::kMrp) {
    ShowMrpView(std::string(entry) + ".mrp");
    return;
  }
  const size_t slash = entry.rfind('\\');
  if (slash == std::string_view::npos) {
    ui::CurrentUi().Message("Internal Error !!!\nOnBatchParts1()");
    return;
  }
  // The result file reader builds the parts list's path from this shared setting, so it must stay
  // changed until the view returns. "C:\JOBS\A1" gives the folder "C:\JOBS" and the base name
  // "A1".
  std::string& inputFolder = config::Folders().inputFolder;
  const std::string saved = inputFolder;
  inputFolder = std::string(entry.substr(0, slash));
  const std::string_view baseName = entry.substr(slash + 1);
  if (view == EntryView::kPartStatus) ShowPartStatusView(baseName);
  if (view == EntryView::kPatternList) ShowPatternListView(baseName);
  inputFolder = saved;
}

}  // namespace talmiro::batch
