// Fuzzes the nesting result file readers: any bytes as a .RES file (newer than its parts list)
// are read or refused with the system's results, never a crash and never more than 200 parts or
// patterns; the patterns read go on to their schedule file headers.
#include <sys/stat.h>
#include <utime.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "batch/res_file.h"
#include "batch/sch_file.h"
#include "config/system_folders.h"
#include "support/fuzz_installation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talmiro;
  static const bool ready = [] {
    const uint8_t none[] = {'5', '.', '1', '0', '\n'};
    const std::string mrp = fuzzing::WriteFuzzFile("FUZZ.MRP", none, sizeof none);
    const std::string host = fuzzing::FuzzDriveC() + "/fuzz/FUZZ.MRP";
    const utimbuf old = {1000000000, 1000000000};
    ::utime(host.c_str(), &old);
    return !mrp.empty();
  }();
  (void)ready;
  config::Folders().inputFolder = "C:\\FUZZ";
  config::Folders().inputTail = "FUZZ";
  fuzzing::WriteDriveCFile("zelta/fms/batch/FUZZ.RES", data, size);
  batch::BatchTables tables;
  const int parts = batch::ReadResParts("FUZZ", tables);
  const int patterns = batch::ReadResPatterns("FUZZ", tables);
  for (const int result : {parts, patterns})
    if (result < -2 || result > batch::kBatchTableCapacity) std::abort();
  if (tables.resultParts.size() > batch::kBatchTableCapacity) std::abort();
  if (tables.resultPatterns.size() > batch::kBatchTableCapacity) std::abort();
  for (const auto& p : tables.resultParts) {
    if (p.partName.size() > 255 || p.partNumber.size() > 255) std::abort();
  }
  if (patterns > 0) batch::ReadSchHeaders(patterns, tables);
  return 0;
}
