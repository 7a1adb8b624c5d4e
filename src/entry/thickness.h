// The three thickness conversions. Thicknesses are signed 32-bit thousandths.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace talmiro::entry {

// A value read from a file: x + 0.00055 (x - 0.00055 when negative), times 1000, truncated.
// 1.2 gives 1200, 0.9995 gives 1000, 2.01 gives 2010.
int32_t ThicknessFromFileValue(double x);
int32_t ThicknessFromFileText(std::string_view text);
// A value typed into a grid cell: the number times 1000, truncated toward zero (2.01 gives
// 2009, because 2.01 * 1000 lies just below 2010 in double precision).
int32_t ThicknessFromGridText(std::string_view text);
// thickness * 0.001 with "%.3f".
std::string ThicknessToText(int32_t thickness);

// The C library's reading of a decimal number at the start of a text (atof) in the C locale:
// '.' is the decimal point under every process locale.
double ReadDecimal(std::string_view text);
// "%<width>f" of sscanf in the C locale: white space skipped, then at most `width` characters
// read as a float; 0 when there is no number.
float ScanDecimalField(std::string_view text, size_t width);
// Truncation toward zero into 32 bits; values beyond the range saturate.
int32_t TruncateToInt32(double value);

}  // namespace talmiro::entry
