// Fuzzes the reader of the chosen sheets NSTSHEET.DAT: a count that does not fit the file is
// refused before anything is allocated.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "standins/sheet_selection_dialog.h"
#include "support/fuzz_installation.h"

using namespace talmiro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzzing::WriteFuzzFile("NSTSHEET.DAT", data, size);
  std::vector<suite::SheetRecord> sheets;
  if (suite::ReadSheetFile(path, sheets) && 4 + sheets.size() * suite::SheetRecord::kSize > size) std::abort();
  return 0;
}
