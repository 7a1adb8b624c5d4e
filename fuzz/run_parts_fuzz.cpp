// Fuzzes the engines' reading of a run's parts: any bytes as NSTPARTS.DAT, NSTSTAND.DAT and
// the file name list (split at the input's first two bytes) are read or refused with a reason,
// never a crash; the run's starting point is kept and read back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/run_parts.h"
#include "config/folder_paths.h"
#include "config/system_folders.h"
#include "support/fuzz_installation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talmiro;
  fuzzing::FuzzDriveC();
  const char* files[] = {"NSTPARTS.DAT", "NSTSTAND.DAT", "FileNameList.txt"};
  for (size_t i = 0; i < 3; ++i) {
    const std::string_view part = fuzzing::Part(data, size, 3, i);
    fuzzing::UseInput(config::NsDataPath(files[i]), reinterpret_cast<const uint8_t*>(part.data()), part.size());
  }
  for (const char* kept : {"NSTPARTS.RUN", "NSTSTAND.RUN"}) fuzzing::UseInput(config::NsTempPath(kept), nullptr, 0);
  std::string error;
  engines::RunParts parts;
  if (engines::SaveRunBaseline(error)) engines::LoadRunParts(parts, false, error);
  engines::RunParts blank;
  engines::LoadRunParts(blank, true, error);
  return 0;
}
