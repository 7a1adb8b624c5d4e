// The sorting bin sizes of NSTBLANK.CHC (in the FMS_BIN folder): the inch or millimetre section
// of the current machine's unit, at most 30 bins, and the lines of the Bin Size Select list.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace talmiro::config {

constexpr size_t kMaxBins = 30;

struct BinSize {
  int number = 0;
  // Thousandths.
  int32_t minX = 0;
  int32_t maxX = 0;
  int32_t minY = 0;
  int32_t maxY = 0;
};

// Reads the section whose header line begins with `header` up to the next line beginning with
// '*'. The number of bins read; -1 when the file cannot be opened or a read error ends it.
// A 31st bin line shows "Overflow bin data" and ends the reading.
int NsReadBinSizes(std::string_view path, std::string_view header,
                   std::array<BinSize, kMaxBins>& bins);
// One bin of a data line; false for a line whose bin number is 0 or missing.
bool ParseBinLine(std::string_view line, BinSize& bin);
// The section header of the current machine: "*BIN NO INCH" for unit 'E', else "*BIN NO MM".
const char* BinSectionHeader();
// The Bin Size Select list: one line per bin,
// "%2d\t%6.2f  -\t%6.2f\t%6.2f  -\t%6.2f". Returns the number of bins.
int ListBinSizes(std::vector<std::string>& lines);

}  // namespace talmiro::config
