#include "standins/group_gen_lib.h"

#include <vector>

#include "base/format.h"
#include "platform/atomic_file.h"
#include "platform/file.h"
#include "ui/dialog.h"
#include "ui/ui.h"
#include "unload/group_mode.h"
#include "unload/storage_database.h"

namespace talmiro::suite {
namespace {

constexpr int kIdBuild = 1;
constexpr int kIdLeave = 1003;

}  // namespace

int StandInGroupGenLib::GrpMake(std::span<entry::PartEntry> rows, int& count, std::string& text) {
  const std::string database = unload::StorageDatabasePath();
  std::vector<unload::StorageTool> storage;
  std::string error;
  const bool read = !database.empty() && unload::ReadStorageDatabase(database, storage, error);
  ui::Dialog dialog("Nesting Group");
  dialog.AddLabel(1000, read ? database : "The tool storage database cannot be read.");
  ui::Control& grid = dialog.AddGrid(1001, {"Row", "Part", "Quantity"});
  grid.readOnly = true;
  const int n = count < 0 ? 0 : count > static_cast<int>(rows.size()) ? static_cast<int>(rows.size()) : count;
  for (int i = 0; i < n; ++i) {
    const entry::PartEntry& row = rows[static_cast<size_t>(i)];
    grid.cells.push_back({Format("%d", i + 1), row.filePath, Format("%d", row.quantity())});
  }
  dialog.AddButton(kIdBuild, "&Build Group", true);
  dialog.AddButton(kIdLeave, "&Leave Group Mode");
  dialog.AddButton(ui::kIdCancel, "Cancel");
  dialog.OnPress(kIdLeave, [&dialog] { dialog.End(2); });
  const int result = ui::CurrentUi().RunModal(dialog);
  if (result == 2) return 2;
  if (result != kIdBuild || !read) return 0;
  // The counts of the group on line 1; the schedule line the system wrote stays.
  std::string rest;
  platform::File old = platform::File::Open(unload::GenModePath(), "r");
  if (old) {
    std::string line;
    old.GetLine(line, 256);
    while (old.GetLine(line, 256)) rest += line;
  }
  old.Close();
  const std::string content = Format("%d %d\n", static_cast<int>(storage.size()), n) + rest;
  platform::WriteWholeFile(unload::GenModePath(), content.data(), content.size());
  text = database;
  return 1;
}

}  // namespace talmiro::suite
