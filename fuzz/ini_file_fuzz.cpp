// Fuzzes the settings store's reader: any bytes are refused or read, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  talmiro::platform::IniFile ini;
  std::string error;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (ini.Parse(text, error)) {
    for (const std::string& section : ini.Sections())
      for (const std::string& key : ini.Keys(section)) (void)ini.Get(section, key);
    talmiro::platform::IniFile again;
    again.Parse(ini.Serialise(), error);
  }
  return 0;
}
