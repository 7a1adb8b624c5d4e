// Fuzzes the material file reader and the material lookup over it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "config/material_file.h"
#include "config/system_folders.h"
#include "support/fuzz_installation.h"

using namespace talmiro;

// Checks the list's capacity limit and the fixed width of its lines for whatever entries the bytes
// produce.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  config::Folders().dataFiles.nstMater = fuzzing::WriteFuzzFile("NSTMATER.DAT", data, size);
  const auto entries = config::ReadMaterialList();
  if (entries.size() > config::kMaterialListCapacity) std::abort();
  for (size_t i = 0; i < entries.size(); ++i) {
    if (config::MaterialListLine(static_cast<int>(i + 1), entries[i]).size() != 20) std::abort();
  }
  // Looks up a material and thickness known to be in the list; back() needs at least one entry.
  if (!entries.empty()) config::FindMaterial(entries.back().material, entries.back().thousandths);
  return 0;
}
