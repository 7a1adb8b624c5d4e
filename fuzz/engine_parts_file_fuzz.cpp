// Fuzzes the engine parts file reader and the storage exclusion passes over it: any bytes are
// read or refused with their texts, never a crash or an allocation beyond the 200-row table.
#include <cstddef>
#include <cstdint>
#include <string>

#include "config/folder_paths.h"
#include "config/system_folders.h"
#include "entry/parts_entry.h"
#include "run/engine_parts_file.h"
#include "run/storage_exclusions.h"
#include "suite/error_latch.h"
#include "support/fuzz_installation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talmiro;
  static const bool kept = [] {
    for (const char* name : {"FileNameList.txt", "FileNameListFiller.txt"}) {
      fuzzing::KeepInMemory(config::NsDataPath(name));
    }
    return true;
  }();
  (void)kept;
  const std::string path = fuzzing::WriteFuzzFile("NSTPARTS.DAT", data, size);
  config::Folders().dataFiles.nstParts = path;
  config::Folders().dataFiles.nstStand = path;
  entry::Parts().ClearActive();
  entry::Parts().incompatible = false;
  run::ReadEngineParts(0);
  run::RestoreFilePaths(0);
  // The passes below read the same bytes with the same reader (as the regular and the filler
  // file): a file that gave no row gives them nothing new.
  if (entry::Parts().count() == 0) {
    suite::Latch().Clear();
    return 0;
  }
  // Excluding the first rows of whatever the file held and giving them back must leave the
  // file readable.
  run::storageExclusions() = {{0, 1, 0, 0}, {1, 2, 1, 1}};
  run::AdjustNSTPARTS_DAT();
  run::RecoverNSTPARTS_DAT();
  run::storageExclusions().clear();
  run::ReadEngineParts(0);
  suite::Latch().Clear();
  return 0;
}
