// Fuzzes the quantity reader (NSTQNTY.DAT) with a fixed set of patterns and nested parts.
#include <cstddef>
#include <cstdint>

#include "config/system_folders.h"
#include "patterns/nesting_results.h"
#include "support/fuzz_installation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talmiro;
  fuzzing::FuzzDriveC();
  patterns::NestingResults& r = patterns::Results();
  r.patternCount = 3;
  r.nestedCount = 5;
  for (int i = 0; i < 3; ++i) r.patterns[static_cast<size_t>(i)].set_sheets(i == 1 ? 2147483647 : i + 1);
  config::Folders().dataFiles.nstQnty = fuzzing::WriteFuzzFile("NSTQNTY.DAT", data, size);
  for (int mode = 0; mode < 3; ++mode) patterns::NsNtpGetQnty(mode, 1, "VxV");
  return 0;
}
