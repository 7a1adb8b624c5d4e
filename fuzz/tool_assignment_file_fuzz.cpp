// Fuzzes the TOOLASIN.DAT reader: an entry it takes holds at most 100 tool records and a path
// that fits its field, and a whole file read as good is written back to the same bytes when no
// entry had more records than are used.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "patterns/tool_assignment_file.h"

using namespace talmiro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<patterns::ToolAsinEntry> entries;
  const patterns::ToolAsinStatus status = patterns::ParseToolAsin(data, size, entries);
  bool cut = false;
  for (const patterns::ToolAsinEntry& entry : entries) {
    if (entry.tools.size() > static_cast<size_t>(patterns::kToolAsinRecordsUsed)) std::abort();
    if (entry.header.path().size() > patterns::kToolAsinPathSize) std::abort();
    cut = cut || entry.header.count() > patterns::kToolAsinRecordsUsed;
    (void)patterns::ToolAsinStations(entry);
  }
  if (status == patterns::ToolAsinStatus::kOk && !cut) {
    const std::vector<uint8_t> again = patterns::EncodeToolAsin(entries);
    if (again.size() != size || !std::equal(again.begin(), again.end(), data)) std::abort();
  }
  return 0;
}
