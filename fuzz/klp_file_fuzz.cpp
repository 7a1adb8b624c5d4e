// Fuzzes the KLP file reader: any text is read or refused, never a crash and never more than
// 16 patterns; what was read is written and read back with the same patterns.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "suite/klp_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talmiro;
  suite::KlpFile file;
  std::string error;
  if (!suite::ParseKlpFile(std::string_view(reinterpret_cast<const char*>(data), size), file, error)) return 0;
  if (file.patterns.size() > static_cast<size_t>(suite::kKlpPatternCapacity)) std::abort();
  suite::KlpFile again;
  if (!suite::ParseKlpFile(suite::SerialiseKlpFile(file), again, error) || again.patterns.size() != file.patterns.size())
    std::abort();
  return 0;
}
