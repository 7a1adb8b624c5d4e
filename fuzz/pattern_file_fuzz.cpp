// Fuzzes the pattern file reader (NSTPTRN.DAT) and the pattern choice's use of what it read:
// any bytes are read or refused, never a crash, never a table overrun.
#include <cstddef>
#include <cstdint>

#include "config/system_folders.h"
#include "patterns/choose_pattern_dialog.h"
#include "patterns/nesting_results.h"
#include "support/fuzz_installation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talmiro;
  config::Folders().dataFiles.nstPtrn = fuzzing::WriteFuzzFile("NSTPTRN.DAT", data, size);
  patterns::NsPslLoadData();
  (void)patterns::TotalMaterialUsageText();
  patterns::NsPslSaveData();
  return 0;
}
