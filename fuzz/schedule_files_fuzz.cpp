// Fuzzes the reading of the schedule folder's line files: any bytes as a .LIN file, overlong
// lines and NUL bytes included, are listed by the data manager, never a crash. The listing asks the host for the
// folder's names, so this input is a host file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "common/nesting_data.h"
#include "config/folder_paths.h"
#include "platform/dos_path.h"
#include "support/fuzz_installation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talmiro;
  fuzzing::FuzzDriveC();
  static const std::string path = platform::Dos().Resolve(config::NsSchedulePath("FUZZ.LIN")).host;
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  engines::ListNestingJobs();
  return 0;
}
