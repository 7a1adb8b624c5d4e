// NSTLOC.DAT, the placements the nesting engine leaves in the data folder: an int32 record
// count, then 64-byte records. The system reads which pattern a placement lies on, which
// nested part entry it places, and for a common-line group its pattern index and counts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/fixed_record.h"

namespace talmiro::tools {

class PlacementRecord : public FixedRecord<64> {
 public:
  int16_t pattern() const { return I16(0); }  // the nest pattern, from 1
  void set_pattern(int16_t v) { SetI16(0, v); }
  // The nested part entry it places, from 1 in NSTTMP.DAT order (the second half: turned).
  int16_t part() const { return I16(2); }
  void set_part(int16_t v) { SetI16(2, v); }
  int16_t xCount() const { return I16(14); }
  void set_xCount(int16_t v) { SetI16(14, v); }
  int16_t yCount() const { return I16(16); }
  void set_yCount(int16_t v) { SetI16(16, v); }
  // The common-line pattern index of a group, 0 for a single placement.
  int16_t commonLine() const { return I16(18); }
  void set_commonLine(int16_t v) { SetI16(18, v); }
  // Two values handed on to the pattern source request unchanged.
  int32_t value44() const { return I32(44); }
  void set_value44(int32_t v) { SetI32(44, v); }
  int32_t value48() const { return I32(48); }
  void set_value48(int32_t v) { SetI32(48, v); }
};

enum class PlacementProblem { kNone, kOpen, kCount, kRecord };

// Reads the placements. kOpen: the file cannot be opened; kCount: its count cannot be read or
// is negative; kRecord: a record cannot be read (the records before it are kept). A count
// beyond the file's size reads the records that are there and then gives kRecord.
PlacementProblem ReadPlacements(std::string_view path, std::vector<PlacementRecord>& records);

}  // namespace talmiro::tools
