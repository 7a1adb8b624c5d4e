// Fuzzes the part program filter on its way into the work folder: any text, overlong lines,
// CR LF, NUL bytes and tool change blocks that never end are copied, never a crash, and the
// copy is never longer than the program (the filter only leaves out and shortens).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/file_system.h"
#include "run/part_program_filter.h"
#include "support/fuzz_installation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talmiro;
  const std::string source = fuzzing::WriteFuzzFile("PART.GCD", data, size);
  if (run::CopyPartProgram(source, "C:\\FUZZ\\~N001.GCD") != 1) std::abort();
  const std::optional<int64_t> copied = platform::FileSize("C:\\FUZZ\\~N001.GCD");
  if (!copied || *copied > static_cast<int64_t>(size)) std::abort();
  return 0;
}
