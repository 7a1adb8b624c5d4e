// Fuzzes the RealOutput.dat reader: lookups by name and by line number over any text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "config/folder_paths.h"
#include "patterns/real_output.h"
#include "support/fuzz_installation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talmiro;
  fuzzing::UseInput(config::NsTempPath("RealOutput.dat"), data, size);
  std::string folder;
  std::string name;
  patterns::NsGetOutputNameByTempName("~TEMP01", folder, name);
  patterns::NsReadRealOutput("", 2, folder, name);
  return 0;
}
