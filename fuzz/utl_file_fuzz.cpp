// Fuzzes the UTL tool file reader and the setup sheet written from it: any bytes, lines of any
// length, tool types and counts beyond the table, never a crash and never more than 99 tools.
#include <cstddef>
#include <cstdint>
#include <string>

#include "exchange/qdb_parts.h"
#include "support/fuzz_installation.h"
#include "tools/setup_sheet.h"
#include "tools/utl_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talmiro;
  const std::string utl = fuzzing::WriteFuzzFile("PART.UTL", data, size);
  const std::string ncd = fuzzing::WriteFuzzFile("PART.NCD", data, size);
  tools::UtlTools table;
  int count = 0;
  tools::NsReadUtlFile(utl, count, table);
  if (count < 0 || count > tools::kMaxUtlTools) __builtin_trap();
  exchange::QdbParts() = {{"PART", "SPC", "M", 1000, 1000, 1000, ""}};
  tools::WriteSetupSheet(ncd, utl, "C:\\FUZZ\\PART.NC", "PART");
  return 0;
}
