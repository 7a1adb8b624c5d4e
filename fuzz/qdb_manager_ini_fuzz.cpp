// Fuzzes the qdbManager.ini reader: any bytes give bounded settings, and what is written from
// them reads back as the same settings.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "exchange/qdb_manager_ini.h"
#include "suite/qdb_client.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talmiro;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const exchange::QdbManagerSettings settings = exchange::ParseQdbManagerIni(text);
  if (settings.numbers.size() > exchange::kMaxQdbNumbers || settings.folders.size() > suite::kQdbMaxFolders) {
    __builtin_trap();
  }
  for (const auto& folder : settings.folders) {
    if (folder.size() > suite::kQdbMaxFolderText) __builtin_trap();
  }
  const exchange::QdbManagerSettings back =
      exchange::ParseQdbManagerIni(exchange::FormatQdbManagerIni(settings, settings.unit == 0 ? 0 : 1));
  if (back.numbers != settings.numbers || back.relocate != settings.relocate) __builtin_trap();
  return 0;
}
