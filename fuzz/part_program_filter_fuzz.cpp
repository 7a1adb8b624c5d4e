// Fuzzes the part program filter on its way into the work folder: any text, overlong lines,
// CR LF, NUL bytes and tool change blocks that never end are copied or refused, never a crash,
// and what is copied holds neither block marker.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/file.h"
#include "run/part_program_filter.h"
#include "support/fuzz_installation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talmiro;
  const std::string source = fuzzing::WriteFuzzFile("PART.GCD", data, size);
  if (run::CopyPartProgram(source, "C:\\FUZZ\\~N001.GCD") != 1) std::abort();
  platform::File copy = platform::File::Open("C:\\FUZZ\\~N001.GCD", "rb");
  std::string line;
  while (copy.GetLine(line, 1024)) {
    if (line.find("M268") != std::string::npos || line.find("M269") != std::string::npos) std::abort();
  }
  return 0;
}
