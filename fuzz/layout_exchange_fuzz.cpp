// Fuzzes the layout editor's exchange file taken back into the run: any bytes as LAYOUT.DAT,
// counts beyond the file and negative ones, are taken into NSTPTRN.DAT and NSTLOC.DAT or
// refused with those files as they were, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "config/folder_paths.h"
#include "platform/file_system.h"
#include "suite/composer_link_lib.h"
#include "suite/error_latch.h"
#include "support/fuzz_installation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talmiro;
  fuzzing::FuzzDriveC();
  // The data folder's result files, kept in memory too: an empty pattern file and no placements.
  static const uint8_t kNoPatterns[4] = {0, 0, 0, 0};
  fuzzing::UseInput(config::NsDataPath("NSTPTRN.DAT"), kNoPatterns, sizeof kNoPatterns);
  fuzzing::UseInput(config::NsDataPath("NSTLOC.DAT"), kNoPatterns, sizeof kNoPatterns);
  fuzzing::UseInput(suite::LayoutExchangePath(), data, size);
  if (suite::ComposerLink().LeImportDataFromLE(0)) {
    if (suite::ComposerLink().LeExportDataToLE(0) == 0) std::abort();  // what was taken can be handed over again
  }
  suite::Latch().Clear();
  return 0;
}
