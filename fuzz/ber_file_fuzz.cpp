// Fuzzes the batch error file readers: any bytes as a .BER file are read or refused with the
// system's results, never a crash and never more than 200 entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "batch/ber_file.h"
#include "support/fuzz_installation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talmiro;
  fuzzing::WriteDriveCFile("zelta/fms/batch/FUZZ.BER", data, size);
  batch::BatchTables tables;
  const int parts = batch::ReadBerParts("FUZZ", tables);
  const int patterns = batch::ReadBerPatterns("FUZZ", tables);
  for (const int result : {parts, patterns})
    if (result < -2 || result > 1) std::abort();
  if (tables.berPartErrors.size() > batch::kBatchTableCapacity) std::abort();
  if (tables.berPatternErrors.size() > batch::kBatchTableCapacity) std::abort();
  for (const auto& e : tables.berPatternErrors)
    if (e.patternName.size() > 256) std::abort();
  return 0;
}
