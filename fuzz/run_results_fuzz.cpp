// Fuzzes the engines' reading of a run's results: any bytes as NSTPTRN.DAT, NSTTMP.DAT,
// NSTQNTY.DAT and NSTLOC.DAT (split at the input's first three bytes) are read or refused
// with a reason, never a crash; what was read is laid out per pattern.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/run_results.h"
#include "config/folder_paths.h"
#include "support/fuzz_installation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talmiro;
  fuzzing::FuzzDriveC();
  const char* files[] = {"NSTPTRN.DAT", "NSTTMP.DAT", "NSTQNTY.DAT", "NSTLOC.DAT"};
  for (size_t i = 0; i < 4; ++i) {
    const std::string_view part = fuzzing::Part(data, size, 4, i);
    fuzzing::UseInput(config::NsDataPath(files[i]), reinterpret_cast<const uint8_t*>(part.data()), part.size());
  }
  engines::RunResults results;
  std::string error;
  if (engines::LoadRunResults(results, error)) {
    for (size_t i = 0; i < results.patterns.size(); ++i) {
      results.LocationsOf(i);
      results.PerSheet(i);
    }
  }
  return 0;
}
