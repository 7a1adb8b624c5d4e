#include "run/storage_exclusions.h"

#include <memory>

#include "base/format.h"
#include "entry/parts_entry.h"
#include "run/engine_parts_file.h"
#include "ui/ui.h"

namespace talmiro::run {
namespace {

enum class Pass { kAdjust, kRecover };

// One engine parts file: read it into a scratch table, change the excluded records of
// `filler`'s table, write every record back in file order.
int ApplyToFile(Pass pass, int filler) {
  // Every row and the count are set by their constructors; no zero-filling before them.
  auto scratch = std::make_unique_for_overwrite<entry::PartsTable>();
  if (!ReadEnginePartsInto(*scratch, filler, "Internal Error\nNsOpen_r_NSTPARTS")) return 0;
  const std::vector<StorageExclusion>& exclusions = storageExclusions();
  for (int i = 0; i < scratch->count; ++i) {
    entry::PartEntry& record = scratch->rows[static_cast<size_t>(i)];
    for (size_t j = 0; j < exclusions.size(); ++j) {
      const StorageExclusion& entry = exclusions[j];
      if (entry.table != filler || entry.row != i) continue;
      const int line = i + 1;
      const int number = static_cast<int>(j) + 1;
      if (pass == Pass::kAdjust) {
        if (record.quantity() == entry.quantity && record.nested() == entry.nested) {
          record.set_nested(record.quantity());
        } else {
          ui::CurrentUi().Message(
              Format("Internal Error !!\nin AdjustNSTPARTS_DAT %d %d ", line, number));
        }
      } else {
        if (record.quantity() == entry.quantity && record.nested() == entry.quantity) {
          record.set_nested(entry.nested);
        } else {
          ui::CurrentUi().Message(
              Format("Internal Error !!\nin RecoverNSTPARTS_DAT %d %d ", line, number));
        }
      }
    }
  }
  return RewriteEngineParts(*scratch, filler);
}

int Apply(Pass pass) {
  if (storageExclusions().empty()) return 1;
  // Both files are always passed over; the result is the filler file's. A regular file that
  // cannot be read or rewritten has shown its message and is left as it was, so nothing of it
  // is lost, and no caller stops on the result.
  ApplyToFile(pass, 0);
  return ApplyToFile(pass, 1);
}

}  // namespace

std::vector<StorageExclusion>& storageExclusions() {
  static std::vector<StorageExclusion> exclusions;
  return exclusions;
}

int AdjustNSTPARTS_DAT() { return Apply(Pass::kAdjust); }

int RecoverNSTPARTS_DAT() { return Apply(Pass::kRecover); }

}  // namespace talmiro::run
