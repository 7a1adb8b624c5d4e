// Fuzzes the reader of the set-aside filler table: a table it takes holds at most 200 rows with
// paths of at most 255 characters, and writes back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "unload/filler_aside.h"

using namespace talmiro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto table = std::make_unique<entry::PartsTable>();
  if (!unload::DecodeFillerTable(data, size, *table)) return 0;
  if (table->count < 0 || table->count > entry::kPartsCapacity) std::abort();
  const std::vector<uint8_t> again = unload::EncodeFillerTable(*table);
  if (again.size() != size || !std::equal(again.begin(), again.end(), data)) std::abort();
  return 0;
}
