// Fuzzes the tool storage database reader: what it takes is within the storage's capacity and
// reads back the same after it is written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "unload/storage_database.h"

using namespace talmiro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<unload::StorageTool> tools;
  std::string error;
  if (!unload::ParseStorageDatabase(std::string_view(reinterpret_cast<const char*>(data), size), tools, error)) return 0;
  if (tools.size() > unload::kStorageToolsMax) std::abort();
  std::vector<unload::StorageTool> again;
  if (!unload::ParseStorageDatabase(unload::FormatStorageDatabase(tools), again, error) || again.size() != tools.size())
    std::abort();
  for (size_t i = 0; i < tools.size(); ++i)
    if (again[i].sizeX != tools[i].sizeX || again[i].station != tools[i].station) std::abort();
  return 0;
}
