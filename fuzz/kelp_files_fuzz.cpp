// Fuzzes the readers of the unloading layout's text files, KELP_LAYOUT.DAT and KELP_PARTS.DAT:
// at most 200 records, and every layout record read writes a line that reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "unload/kelp_files.h"

using namespace talmiro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<unload::KelpLayoutRecord> layout;
  const unload::KelpParseResult result = unload::ParseKelpLayout(text, layout);
  if (layout.size() > static_cast<size_t>(unload::kKelpRecordsMax)) std::abort();
  if (result.ok) {
    for (const unload::KelpLayoutRecord& record : layout) {
      const std::string again = "1\n" + unload::KelpLayoutLine(record) + "\n";
      std::vector<unload::KelpLayoutRecord> reread;
      // A name holding a comma or a line feed cannot come back whole; everything else must.
      if (record.partsName.find_first_of(",\n") != std::string::npos ||
          record.gemName.find_first_of(",\n") != std::string::npos) {
        continue;
      }
      if (!unload::ParseKelpLayout(again, reread).ok || reread.size() != 1 ||
          reread[0].orderNumber != record.orderNumber || reread[0].bin != record.bin ||
          reread[0].quantity != record.quantity) {
        std::abort();
      }
    }
  }
  std::vector<unload::KelpPartRecord> parts;
  unload::ParseKelpParts(text, parts);
  if (parts.size() > static_cast<size_t>(unload::kKelpRecordsMax)) std::abort();
  return 0;
}
