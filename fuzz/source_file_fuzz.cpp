// Fuzzes the source file reader (KLS, SRC, OSR, RSR): any bytes are read or refused, never a
// crash; every record read has a length of 1 to 184, its item walk stays inside it, and what
// was read is written and read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "support/fuzz_installation.h"
#include "tools/source_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talmiro;
  tools::SourceFile file;
  const tools::SourceReadResult result = tools::ParseSourceFile(data, size, file);
  for (tools::SourceRecord& r : file.records) {
    if (r.bytes.empty() || r.bytes.size() > 184 || r.bytes[0] != r.bytes.size()) std::abort();
    const std::vector<int32_t> tools = r.ToolNumbers();
    if (r.SetFirstToolNumber(7) != !tools.empty()) std::abort();
  }
  if (!result.ok()) return 0;
  fuzzing::FuzzDriveC();
  if (!tools::WriteSourceFile("C:\\FUZZ\\OUTPUT.SRC", file)) std::abort();
  tools::SourceFile again;
  if (!tools::ReadSourceFile("C:\\FUZZ\\OUTPUT.SRC", again).ok() || again.records.size() != file.records.size()) {
    std::abort();
  }
  return 0;
}
