// The placements of a run, NSTLOC.DAT in the data folder (the record of tools/placement_file.h)
// with where each nested part lies on its pattern: the part's lower left corner and its turn.
// The nesting engine writes them; the post-processor, the drawing programs and the layout editor
// read them.
#pragma once

#include <cstdint>

#include "tools/placement_file.h"

namespace talmiro::patterns {

inline constexpr const char* kPlacementFile = "NSTLOC.DAT";

// A placement with its place on the sheet.
class LocationRecord : public tools::PlacementRecord {
 public:
  // The part's lower left corner on the sheet, thousandths.
  int32_t x() const { return I32(20); }
  void set_x(int32_t v) { SetI32(20, v); }
  int32_t y() const { return I32(24); }
  void set_y(int32_t v) { SetI32(24, v); }
  int16_t rotation() const { return I16(28); }  // degrees
  void set_rotation(int16_t v) { SetI16(28, v); }
};

}  // namespace talmiro::patterns
