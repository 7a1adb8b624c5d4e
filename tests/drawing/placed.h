// A placement record for the drawing tests.
#pragma once

#include <cstdint>

#include "patterns/placements.h"

namespace talmiro::drawing {

inline patterns::LocationRecord Placed(int pattern, int part, int x, int y, int rotation = 0) {
  patterns::LocationRecord l;
  l.set_pattern(static_cast<int16_t>(pattern));
  l.set_part(static_cast<int16_t>(part));
  l.set_x(x);
  l.set_y(y);
  l.set_rotation(static_cast<int16_t>(rotation));
  return l;
}

}  // namespace talmiro::drawing
