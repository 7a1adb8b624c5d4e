// The placements of a run, NSTLOC.DAT in the data folder: where each nested part lies on each
// pattern (the part's lower left corner and its turn). The nesting engine writes them; the
// post-processor, the drawing programs and the layout editor read them.
#pragma once

#include <cstdint>

#include "base/fixed_record.h"

namespace talmiro::patterns {

inline constexpr const char* kPlacementFile = "NSTLOC.DAT";

// One placed part on a pattern.
class LocationRecord : public FixedRecord<64> {
 public:
  int16_t pattern() const { return I16(0); }  // from 1
  void set_pattern(int16_t v) { SetI16(0, v); }
  // The nested part entry it places, from 1 in NSTTMP.DAT order (the second half: turned).
  int16_t part() const { return I16(2); }
  void set_part(int16_t v) { SetI16(2, v); }
  int16_t xCount() const { return I16(14); }
  void set_xCount(int16_t v) { SetI16(14, v); }
  int16_t yCount() const { return I16(16); }
  void set_yCount(int16_t v) { SetI16(16, v); }
  int16_t commonLine() const { return I16(18); }
  void set_commonLine(int16_t v) { SetI16(18, v); }
  // The part's lower left corner on the sheet, thousandths.
  int32_t x() const { return I32(20); }
  void set_x(int32_t v) { SetI32(20, v); }
  int32_t y() const { return I32(24); }
  void set_y(int32_t v) { SetI32(24, v); }
  int16_t rotation() const { return I16(28); }  // degrees
  void set_rotation(int16_t v) { SetI16(28, v); }
};

}  // namespace talmiro::patterns
