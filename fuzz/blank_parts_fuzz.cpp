// Fuzzes the blank-parts nesting set-up's read of NSTBLANK.DAT: short, empty and any files are
// taken or reported with their texts, never a crash.
#include <cstddef>
#include <cstdint>

#include "config/config_files.h"
#include "config/folder_paths.h"
#include "config/system_folders.h"
#include "run/nesting_command.h"
#include "support/fuzz_installation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talmiro;
  fuzzing::FuzzDriveC();
  // The machine file it writes back is kept in memory as well.
  fuzzing::UseInput(config::Folders().dataFiles.nstPr, nullptr, 0);
  fuzzing::UseInput(config::Folders().dataFiles.nstBlank, data, size);
  run::BlankNestingSetup();
  return 0;
}
