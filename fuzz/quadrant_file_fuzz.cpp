// Fuzzes the PATHSORT.QUD parser: it takes at most a turret's count of records, and a whole
// file read as good is written back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "patterns/quadrant_file.h"

using namespace talmiro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<patterns::QuadrantRecord> records;
  const patterns::QuadrantParse status = patterns::ParseQuadrantFile(data, size, records);
  if (records.size() > static_cast<size_t>(patterns::kQuadrantRecordsMax)) std::abort();
  patterns::StationPaths paths;
  for (const patterns::QuadrantRecord& r : records) {
    paths.SetQuadrant(r.station, static_cast<char>('0' + r.quadrant));
    paths.SetHvs(r.station, r.hvs);
    if (!patterns::IsQuadrantChar(paths.Quadrant(r.station)) || !patterns::IsHvsChar(paths.Hvs(r.station))) std::abort();
  }
  if (status == patterns::QuadrantParse::kOk && size == 2 + 4 * records.size()) {
    const std::vector<uint8_t> again = patterns::EncodeQuadrantFile(records);
    if (!std::equal(again.begin(), again.end(), data)) std::abort();
  }
  return 0;
}
