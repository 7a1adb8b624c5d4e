// Fuzzes the tool data file readers, the in-place writer of the used tools and the GSP file
// made from them: counts beyond 99, truncated records and any bytes, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/file_system.h"
#include "support/fuzz_installation.h"
#include "tools/special_tool_files.h"
#include "tools/tool_data_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talmiro;
  const std::string path = fuzzing::WriteFuzzFile("PART.GMT", data, size);
  platform::DeleteFile("C:\\FUZZ\\PART.GSP");
  std::string model, version;
  tools::NsReadUsedTools(path, model, version);
  tools::ReadGMTFile(path);
  tools::NsCheckGmtVersion(path);
  if (tools::NsReadGmtUsedTools(path) > 0) tools::NsWriteGmtUsedTools(path);
  tools::CreateGspByGmt(path);
  return 0;
}
