/*
 * Reads decimal text the same way under every process locale and converts it to and from whole
 * thousandths. File and grid texts share ReadDecimal and the saturating TruncateToInt32; they
 * differ in the small offset that file values get before scaling.
 */
#include "entry/thickness.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "base/format.h"

namespace talmiro::entry {

namespace {

bool IsCSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// What strtod reads in the C locale, whatever locale the process runs in: white space, a sign,
// then digits with '.' as the decimal point and an exponent (or inf / nan). Nothing readable
// gives 0; beyond the type's range infinity, below it 0.
template <typename T>
T ReadCNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsCSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // from_chars accepts a minus of its own, so without this test "+-5" would be read as a number.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) return 0;
  T value = 0;
  const char* begin = text.data() + i;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(begin, end, value, std::chars_format::general);
  if (error == std::errc::invalid_argument) return 0;
  // from_chars leaves value unchanged here, so the exponent's sign picks the result: "1e-400"
  // gives 0 and "1e400" infinity.
  if (error == std::errc::result_out_of_range) {
    const std::string_view number(begin, static_cast<size_t>(stop - begin));
    const size_t e = number.find_first_of("eE");
    const bool tiny = e != std::string_view::npos && e + 1 < number.size() && number[e + 1] == '-';
    value = tiny ? T(0) : std::numeric_limits<T>::infinity();
  }
  return negative ? -value : value;
}

}  // namespace

double ReadDecimal(std::string_view text) { return ReadCNumber<double>(text); }

float ScanDecimalField(std::string_view text, size_t width) {
  size_t i = 0;
  while (i < text.size() && IsCSpace(text[i])) ++i;
  // Skipped white space does not count toward the width: "  1.234" with width 3 reads "1.2".
  return ReadCNumber<float>(text.substr(i, width));
}

int32_t TruncateToInt32(double value) {
  // NaN fails both range tests below and would reach the cast, which is undefined for it.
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
  // The offset turns truncation into rounding: 1.2345 becomes 1.23505 and gives 1235, while 1.2344
  // becomes 1.23495 and gives 1234.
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
