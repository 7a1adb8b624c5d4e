// Fuzzes the SPO outline reader and its measurement: counts beyond 512, negative counts,
// truncated elements, unknown element types and extreme coordinates, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "support/fuzz_installation.h"
#include "tools/spo_outline.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talmiro;
  const std::string path = fuzzing::WriteFuzzFile("TOOL.SPO", data, size);
  int32_t size1 = 0;
  int32_t size2 = 0;
  if (tools::ReadOutlineSize(path, size1, size2) == 1 && (size1 < 0 || size2 < 0)) __builtin_trap();
  return 0;
}
