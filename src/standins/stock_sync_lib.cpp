#include "standins/stock_sync_lib.h"

#include <string>
#include <vector>

#include "base/format.h"
#include "suite/err_box_lib.h"
#include "tools/tool_data_file.h"
#include "ui/dialog.h"
#include "ui/ui.h"
#include "unload/storage_database.h"

namespace talmiro::suite {

int StandInStockSyncLib::Storage_Update(std::span<SuPartsEntry> parts) {
  const std::string path = unload::StorageDatabasePath();
  std::vector<unload::StorageTool> storage;
  std::string error;
  if (path.empty() || !unload::ReadStorageDatabase(path, storage, error)) {
    disp_error(path.empty() ? "The tool storage database is not set (QTC File Path, Storage Database)." : error);
    return 0;
  }
  ui::Dialog dialog("Tool Storage");
  dialog.AddLabel(1000, path);
  ui::Control& grid = dialog.AddGrid(1001, {"Row", "Part", "Missing tools"});
  grid.readOnly = true;
  for (SuPartsEntry& part : parts) {
    std::string model, version, missing;
    tools::NsReadUsedTools(part.toolDataPath(), model, version);
    const tools::UsedToolTable& used = tools::UsedTools();
    for (int i = 0; i < used.count; ++i) {
      const config::_tools& t = used.tools[static_cast<size_t>(i)];
      if (!unload::StorageHolds(storage, t.shape(), t.sizeX(), t.sizeY()))
        missing += Format("%s%s %.3f x %.3f", missing.empty() ? "" : ", ", t.shape().c_str(), t.sizeX() / 1000.0,
                          t.sizeY() / 1000.0);
    }
    part.set_result(missing.empty() ? 0 : 1);
    grid.cells.push_back({Format("%d", part.row()), part.filePath(), missing.empty() ? "-" : missing});
  }
  dialog.AddButton(ui::kIdOk, "OK", true);
  dialog.AddButton(ui::kIdCancel, "Cancel");
  return ui::CurrentUi().RunModal(dialog) == ui::kIdOk ? 1 : 2;
}

}  // namespace talmiro::suite
