/*
 * Picks the parts that still have to be nested, asks the stock library which of them the tool
 * storage can serve, and holds one copy of the turret for the length of a command.
 * CheckToolStorage sends the candidates to Storage_Update and records each rejected one in the
 * shared storageExclusions list, which the later turret generation reads. SaveTurret and
 * RestoreTurret form a pair around the run and share the copy in TurretCopy.
 */
#include "unload/tool_storage.h"

#include <memory>
#include <vector>

#include "base/ascii.h"
#include "base/format.h"
#include "config/current_machine.h"
#include "config/machine_files.h"
#include "config/nesting_mode.h"
#include "entry/parts_entry.h"
#include "platform/file_system.h"
#include "records/nest_config.h"
#include "run/storage_exclusions.h"
#include "run/work_names.h"
#include "suite/stock_sync_lib.h"
#include "suite/turret_edit_lib.h"
#include "ui/ui.h"

namespace talmiro::unload {
namespace {

void Show(std::string_view text) { ui::CurrentUi().Message(text); }

std::unique_ptr<config::CurrentMachine>& TurretCopy() {
  static std::unique_ptr<config::CurrentMachine> copy;
  return copy;
}

}  // namespace

// The entries point into the live parts tables, so the result is for use at once, before rows are
// moved or removed.
std::vector<StorageCandidate> StorageCandidates() {
  std::vector<StorageCandidate> out;
  const entry::PartsTable& regular = entry::Parts().regularTable();
  for (int i = 0; i < regular.count; ++i) {
    const entry::PartEntry& row = regular.rows[static_cast<size_t>(i)];
    if (row.nested() < row.quantity()) out.push_back({0, i, &row});
  }
  // Without a regular row there is no material and thickness to compare the fillers with.
  if (config::Configuration().fillerInUse() != 1 || regular.count == 0) return out;
  const entry::PartEntry& first = regular.rows[0];
  const entry::PartsTable& filler = entry::Parts().fillerTable();
  for (int i = 0; i < filler.count; ++i) {
    const entry::PartEntry& row = filler.rows[static_cast<size_t>(i)];
    if (row.nested() < row.quantity() && EqualsNoCase(row.material().substr(0, 6), first.material().substr(0, 6)) &&
        row.thickness() == first.thickness()) {
      out.push_back({1, i, &row});
    }
  }
  return out;
}

int CheckToolStorage() {
  if (config::Configuration().qtcMode() == 0) return 1;
  // list is filled in the same order with nothing left out, so list[i] and candidates[i] are the
  // same part when the results are read.
  const std::vector<StorageCandidate> candidates = StorageCandidates();
  std::vector<suite::SuPartsEntry> list;
  for (const StorageCandidate& c : candidates) {
    const std::string toolData = run::ResolveDriveRelative(c.entry->workName()) + config::Extensions().geometryDot;
    if (!platform::IsReadable(toolData)) {
      Show(Format("File does't exist \n%s", toolData.c_str()));
      return 0;
    }
    suite::SuPartsEntry e;
    e.set_toolDataPath(toolData);
    e.set_row(static_cast<uint8_t>(c.row + 1));
    e.set_filePath(c.entry->filePath);
    e.set_filler(c.table);
    const int commonLine = c.entry->commonLine();
    // A common-line value above 10 is passed on as 0.
    e.set_commonLine(commonLine > 10 ? 0 : commonLine);
    list.push_back(e);
  }
  if (list.empty()) {
    Show("Quantity < Nested quantity ! ");
    return 0;
  }
  const int result = suite::StockSync().Storage_Update(list);
  if (result == 0) {
    Show("Fatal Error \nStorage_Update ");
    return 0;
  }
  // Result 2 stops the command without a message from here; a result other than 0, 1 and 2 is
  // reported, but the command goes on.
  if (result == 2) return 0;
  if (result != 1) Show(Format("Illegal Return Code = %d \nStorage_Update ", result));
  size_t rejected = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    const int r = list[i].result();
    // 0 keeps the part and 1 excludes it. Any other value is shown and the part stays in, so it
    // does not count as rejected below.
    if (r == 0) continue;
    if (r != 1) {
      Show(Format("Internal Error !\nIllegal PartsList[i].result value\n%d", r));
      continue;
    }
    const StorageCandidate& c = candidates[i];
    run::storageExclusions().push_back({c.table, c.entry->quantity(), c.entry->nested(), c.row});
    ++rejected;
  }
  if (rejected == list.size()) {
    // The command would otherwise end without a word.
    Show("None of the parts can be nested: the tool storage holds the tools of none of them.");
    return 0;
  }
  return 1;
}

int SaveTurret() {
  config::CurrentMachine& m = config::Machine();
  // The copy must be taken before the call below, which is handed the live tools and machine
  // record.
  TurretCopy() = std::make_unique<config::CurrentMachine>(m);
  return suite::TurretEdit().PDEToolMultiTool(m.tools, m.machine);
}

void RestoreTurret() {
  // Moving the copy out empties the slot first, so a second call finds nothing and returns.
  std::unique_ptr<config::CurrentMachine> copy = std::move(TurretCopy());
  if (!copy) return;
  config::CurrentMachine& m = config::Machine();
  m.header = copy->header;
  m.machine = copy->machine;
  m.tools = copy->tools;
  m.offsetData = copy->offsetData;
  config::NsWriteCurMachine();
}

void DropTurretCopy() { TurretCopy().reset(); }

bool HasTurretCopy() { return TurretCopy() != nullptr; }

}  // namespace talmiro::unload
