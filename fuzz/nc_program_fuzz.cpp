// Fuzzes the reading of a part program and its placement on a sheet, straight and turned: the
// code is any text, its numbers any size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/nc_program.h"
#include "support/fuzz_installation.h"

using namespace talmiro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzzing::WriteFuzzFile("PART.GCD", data, size);
  engines::PartCode code;
  if (!engines::ReadPartCode(path, code)) return 0;
  for (const int rotation : {0, 90}) {
    std::string out;
    engines::AppendPlacedCode(code, 10, 20, rotation, 50, out);
    size_t lines = 0;
    for (const char c : out) lines += c == '\n';
    if (lines > code.lines.size()) std::abort();
  }
  return 0;
}
