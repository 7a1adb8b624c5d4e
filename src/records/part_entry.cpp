/*
 * Empties a parts row and encodes its unloading method as flag bits.
 */
#include "records/part_entry.h"

namespace talmiro::entry {

void PartEntry::Clear() {
  record_.Clear();
  filePath.clear();
}

void PartEntry::SetUnloading(bool byClamp, bool withSupportTable) {
  uint8_t flags = byClamp ? kUnloadClamp : kUnloadSuctionCup;
  if (withSupportTable) flags |= kUnloadSupportTable;
  // Replaces the whole byte: clamp with support table stores 0x06.
  set_unloadFlags(flags);
}

}  // namespace talmiro::entry
