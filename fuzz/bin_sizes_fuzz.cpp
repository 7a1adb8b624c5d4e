// Fuzzes the bin size reader of NSTBLANK.CHC with both section headers.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "config/bin_sizes.h"
#include "support/fuzz_installation.h"

using namespace talmiro;

// Both headers are tried on the same file, and the second pass gets the array as the first left
// it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzzing::WriteFuzzFile("NSTBLANK.CHC", data, size);
  std::array<config::BinSize, config::kMaxBins> bins{};
  for (const char* header : {"*BIN NO MM", "*BIN NO INCH"}) {
    const int count = config::NsReadBinSizes(path, header, bins);
    // A larger count would lead a caller past the array's end.
    if (count > static_cast<int>(config::kMaxBins)) std::abort();
  }
  return 0;
}
