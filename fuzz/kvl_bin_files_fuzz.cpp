// Fuzzes the readers of the KVL bin files: kvlbin2.dat and kvlbin.dat from the same bytes, and
// multibin.dat. No count may take more records than the file holds or the table takes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "support/fuzz_installation.h"
#include "unload/kvl_bin_files.h"

using namespace talmiro;

namespace {

template <typename Content>
void Check(const Content& content, size_t size, size_t recordSize) {
  if (content.records.size() > static_cast<size_t>(unload::kKvlRecordsMax)) std::abort();
  if (size < 2 + content.records.size() * recordSize && !content.records.empty()) std::abort();
  for (const auto& record : content.records) {
    if (record.fileName().size() > 256) std::abort();  // the whole field when unterminated
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Check(unload::ParseKvlBin2(data, size), size, unload::KvlBinRecord::kSize);
  Check(unload::ParseKvlBin(data, size), size, unload::KvlEngineRecord::kSize);
  const std::string path = fuzzing::WriteFuzzFile("multibin.dat", data, size);
  if (unload::ReadMultiBin(path) < -1) std::abort();
  return 0;
}
