/*
 * Builds one table of formatted strings in the starting locale and again under a comma-decimal
 * locale. The first set is compared with literal texts, the second with the first. The table is a
 * function, not a constant, so each call formats its values anew in whatever locale is in force at
 * that moment.
 */
#include "base/format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "support/comma_locale.h"

namespace talmiro {
namespace {

// Each conversion as the C library writes it in the "C" locale.
struct FormatCase {
  std::string got;
  // Null in the 600-character row, whose expected text is built in the test.
  const char* expected;
};

std::vector<FormatCase> Cases() {
  return {
      {Format("%03d|%-5d|%+d|% d|%5.3d", 7, -3, 4, 5, 6), "007|-3   |+4| 5|  006"},
      {Format("%ld %lld %hd %hhd %zu", LONG_MIN, LLONG_MAX, static_cast<short>(-2),
              static_cast<signed char>(-1), static_cast<size_t>(42)),
       "-9223372036854775808 9223372036854775807 -2 -1 42"},
      {Format("%u %x %X %#o %lx", 4000000000u, 255u, 255u, 8u, 0xdeadbeefUL), "4000000000 ff FF 010 deadbeef"},
      {Format("%.3f|%8.2f|%-8.1f|%+.0f|%e|%g|%G", 1.2, -3.14159, 2.25, 2.5, 1234.5, 0.0001, 1e20),
       "1.200|   -3.14|2.2     |+2|1.234500e+03|0.0001|1E+20"},
      {Format("%*d|%-*s|%.*f", 4, 1, 3, "a", 2, 0.5), "   1|a  |0.50"},
      {Format("%s,%s,%c%%%s", "x", "", 'N', "\n"), "x,,N%\n"},
      {Format("%.1f %Lf", 1234567.25, 1.5L), "1234567.2 1.500000"},
      {Format("no conversion"), "no conversion"},
      {Format("%s", std::string(600, 'z').c_str()), nullptr},
  };
}

TEST(Format, WritesEachConversionAsTheCLibraryDoes) {
  for (const FormatCase& c : Cases()) {
    if (c.expected) {
      EXPECT_EQ(c.got, c.expected);
    } else {
      EXPECT_EQ(c.got, std::string(600, 'z')) << "longer than any buffer";
    }
  }
}

// Numbers go into the stored files with '.' as the decimal point whatever the process locale.
TEST(Format, FloatingNumbersKeepTheirPointUnderACommaLocale) {
  // Must be taken before CommaLocale is constructed: these strings are the reference for the set
  // made under it.
  const std::vector<FormatCase> inC = Cases();
  testing::CommaLocale comma;
  if (!comma.active()) GTEST_SKIP() << comma.reason();
  // With a null buffer and size 0, snprintf returns only the length, 5 for 1.200 as for 1,200; the
  // probe below tells the two apart.
  ASSERT_EQ(std::snprintf(nullptr, 0, "%.3f", 1.2), 5);
  char probe[16];
  std::snprintf(probe, sizeof probe, "%.1f", 0.5);
  ASSERT_STREQ(probe, "0,5") << "the locale is in force";
  const std::vector<FormatCase> inComma = Cases();
  for (size_t i = 0; i < inC.size(); ++i) EXPECT_EQ(inComma[i].got, inC[i].got);
}

}  // namespace
}  // namespace talmiro
