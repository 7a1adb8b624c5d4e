// Fuzzes the MRP file reader: any bytes as a parts list file are read or refused, never a crash
// and never more than 200 rows; whatever was read is written and read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "config/current_machine.h"
#include "entry/mrp_file.h"
#include "support/fuzz_installation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talmiro;
  const std::string path = fuzzing::WriteFuzzFile("INPUT.MRP", data, size);
  config::Machine().name = "FUZZ";
  // The tables are made once: a fresh pair per input would spend the time allocating them. The
  // reader clears each row before it fills it, so emptying a table is setting its count.
  static entry::PartsEntry parts;
  static entry::PartsEntry again;
  parts.set_count(0);
  again.set_count(0);
  const int status = entry::ReadMrpFile(path, parts);
  if (status != 0 && status != -1) std::abort();
  if (parts.count() < 0 || parts.count() > entry::kPartsCapacity) std::abort();

  if (parts.count() == 0) return 0;
  if (entry::WriteMrpFile("C:\\FUZZ\\OUTPUT.MRP", parts) != 0) std::abort();
  entry::ReadMrpFile("C:\\FUZZ\\OUTPUT.MRP", again);
  return 0;
}
