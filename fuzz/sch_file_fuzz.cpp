// Fuzzes the schedule file readers: any bytes as a .SCH file give a header or its error text and
// at most 200 part records, never a read beyond the file and never an allocation by its count.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "batch/sch_file.h"
#include "support/fuzz_installation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talmiro;
  const std::string path = fuzzing::WriteFuzzFile("FUZZ.SCH", data, size);
  batch::BatchTables tables;
  const int parts = batch::ReadSchParts(path, tables);
  if (parts < -1 || parts > batch::kBatchTableCapacity) std::abort();
  if (tables.patternParts.size() > batch::kBatchTableCapacity) std::abort();
  for (const auto& p : tables.patternParts)
    if (p.partPath.size() > 255 || p.partNumber.size() > 20) std::abort();

  batch::ResultPattern pattern;
  pattern.folder = "C:\\FUZZ";
  pattern.patternName = "FUZZ";
  tables.resultPatterns = {pattern};
  tables.berPatternErrors = {{"fuzz", {1, 2, 3}}};
  batch::ReadSchHeaders(1, tables);
  if (tables.resultPatterns.size() > 1) std::abort();
  if (!tables.resultPatterns.empty() && tables.resultPatterns[0].sheetMaterial.size() > 6) std::abort();
  return 0;
}
