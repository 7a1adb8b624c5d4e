// Fuzzes the NSTHWT.DAT reader: any bytes are read or refused, never a crash and never more
// records than the capacity; what was read is written and read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "support/fuzz_installation.h"
#include "tools/hwt_growth_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talmiro;
  const std::string path = fuzzing::WriteFuzzFile("NSTHWT.DAT", data, size);
  std::vector<tools::HwtGrowthRecord> records;
  std::string error;
  if (!tools::NsRead_NSTHWT(path, records, error)) {
    if (!records.empty() || error.empty()) std::abort();
    return 0;
  }
  if (records.size() > static_cast<size_t>(tools::kHwtRecordCapacity)) std::abort();
  if (!tools::NsWrite_NSTHWT("C:\\FUZZ\\OUTPUT.DAT", records)) std::abort();
  std::vector<tools::HwtGrowthRecord> again;
  if (!tools::NsRead_NSTHWT("C:\\FUZZ\\OUTPUT.DAT", again, error) || again != records) std::abort();
  return 0;
}
