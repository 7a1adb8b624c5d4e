/*
 * Produces the parenthesised bin line for a nested part from two maps that Load fills and NoteFor
 * only reads. One map gives each parts row its bin, the other gives an order number its list of
 * bins with quantities. Outside KVL mode both stay empty, and so does every note.
 */
#include "common/bin_notes.h"

#include <memory>

#include "base/format.h"
#include "config/mode_predicates.h"
#include "entry/parts_entry.h"
#include "run/engine_parts_file.h"
#include "unload/kvl_bin_files.h"

namespace talmiro::engines {

BinNotes BinNotes::Load() {
  BinNotes notes;
  if (!config::IsKvlMode()) return notes;
  auto table = std::make_unique<entry::PartsTable>();
  if (run::ReadEnginePartsInto(*table, 0, nullptr)) {
    for (int i = 0; i < table->count; ++i) notes.binOfRow_[i] = table->rows[static_cast<size_t>(i)].bin();
  }
  // Returning here keeps the single bins already read; only the lists are absent.
  if (unload::ReadMultiBin(unload::MultiBinPath()) != 1) return notes;
  for (const unload::KvlEngineRecord& record : unload::ReadKvlBin(unload::KvlBinPath()).records) {
    std::string list;
    for (int k = 0; k < record.binCount() && k < unload::kKvlBinEntries; ++k) {
      list += Format("%s%d:%d", list.empty() ? "" : " ", record.bin(k), record.quantity(k));
    }
    notes.listOfOrder_[record.orderNumber()] = list;
  }
  return notes;
}

std::string BinNotes::NoteFor(const EngineNestedPart& part) const {
  if (part.table() != 0) return {};
  const auto bin = binOfRow_.find(part.row());
  if (bin == binOfRow_.end() || bin->second <= 0) return {};
  if (bin->second == 98 || bin->second == 99) {
    // Rows count from 0 and order numbers from 1, so row 4 looks up order 5 and may give "(BINS
    // 3:10 4:5)".
    const auto list = listOfOrder_.find(part.row() + 1);
    return list == listOfOrder_.end() || list->second.empty() ? std::string() : "(BINS " + list->second + ")\n";
  }
  return Format("(BIN %d)\n", bin->second);
}

}  // namespace talmiro::engines
