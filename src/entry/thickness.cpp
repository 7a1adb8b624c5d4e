/*
 * Converts between decimal text and whole thousandths, with one path that rounds for file values
 * and one that truncates for typed values.
 */
#include "entry/thickness.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "base/format.h"

namespace talmiro::entry {

double ReadDecimal(std::string_view text) {
  // strtod needs a terminating NUL, which a string_view does not promise.
  const std::string copy(text);
  return std::strtod(copy.c_str(), nullptr);
}

int32_t TruncateToInt32(double value) {
  // Converting NaN or an out-of-range double to an integer is undefined, so both are dealt with
  // before the cast.
  if (std::isnan(value)) return 0;
  const double t = std::trunc(value);
  if (t >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
    return std::numeric_limits<int32_t>::max();
  }
  if (t <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
    return std::numeric_limits<int32_t>::min();
  }
  return static_cast<int32_t>(t);
}

int32_t ThicknessFromFileValue(double x) {
  // 0.9995 becomes 1.00005 and gives 1000.
  x += x >= 0 ? 0.00055 : -0.00055;
  return TruncateToInt32(x * 1000.0);
}

int32_t ThicknessFromFileText(std::string_view text) {
  return ThicknessFromFileValue(ReadDecimal(text));
}

int32_t ThicknessFromGridText(std::string_view text) {
  return TruncateToInt32(ReadDecimal(text) * 1000.0);
}

std::string ThicknessToText(int32_t thickness) {
  return Format("%.3f", static_cast<double>(thickness) * 0.001);
}

}  // namespace talmiro::entry
