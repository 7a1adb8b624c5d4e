// Fuzzes the nested parts reader (NSTTMP.DAT) and the quantity reader (NSTQNTY.DAT) over it:
// the input is split at its first byte's value into the two files.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "config/system_folders.h"
#include "patterns/nesting_results.h"
#include "support/fuzz_installation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talmiro;
  if (size == 0) return 0;
  const size_t cut = std::min<size_t>(static_cast<size_t>(data[0]) * 4, size - 1);
  auto& files = config::Folders().dataFiles;
  files.nstTmp = fuzzing::WriteFuzzFile("NSTTMP.DAT", data + 1, cut);
  files.nstQnty = fuzzing::WriteFuzzFile("NSTQNTY.DAT", data + 1 + cut, size - 1 - cut);
  patterns::NsNtpLoadData();
  for (int mode = 0; mode < 3; ++mode) patterns::NsNtpGetQnty(mode, 1, "VV\xFBV");
  return 0;
}
