/*
 * Loads a binary file of fixed-size records: a four-byte little-endian count, then that many
 * records, each appended as soon as it is read in full. A failure part way therefore leaves the
 * earlier records with the caller.
 */
#include "tools/placement_file.h"

#include <cerrno>

#include "platform/file.h"
#include "platform/file_system.h"

namespace talmiro::tools {

PlacementProblem ReadPlacements(std::string_view path, std::vector<PlacementRecord>& records) {
  records.clear();
  const std::optional<int64_t> size = platform::FileSize(path);
  platform::File file = platform::File::Open(path, "rb");
  if (!file || !size) return PlacementProblem::kOpen;
  uint8_t b[4];
  if (!file.ReadExact(b, 4)) return PlacementProblem::kCount;
  const auto count = static_cast<int32_t>(static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                                          (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24));
  if (count < 0) return PlacementProblem::kCount;
  // No more records are taken than the file can hold.
  const int64_t fits = (*size - 4) / static_cast<int64_t>(PlacementRecord::kSize);
  // The smaller number is reserved, so a wrong count cannot demand huge memory: a 644-byte file
  // has room for (644 - 4) / 64 = 10 records, whatever it counts.
  records.reserve(static_cast<size_t>(count < fits ? count : fits));
  for (int32_t i = 0; i < count; ++i) {
    PlacementRecord r;
    if (!file.ReadExact(r.data(), PlacementRecord::kSize)) {
      if (!file.Error()) errno = EIO;  // the file ends inside the records it counts
      return PlacementProblem::kRecord;
    }
    records.push_back(r);
  }
  return PlacementProblem::kNone;
}

}  // namespace talmiro::tools
