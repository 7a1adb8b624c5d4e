/*
 * Checks how comma-separated part rows are read. One test holds the quantity field against
 * strtoll, saturated to 32 bits; the other fixes how many commas make a row and where the
 * common-line column is found.
 */
#include "entry/mrp_row.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace talmiro::entry {
namespace {

// strtoll has already clamped to long long, so "99999999999999999999999" arrives as that type's
// maximum and leaves here as 2147483647, while "-2147483649" leaves as -2147483648.
int32_t AsQuantity(long long value) {
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

// The numbers of a comma-separated row read as the C library's strtoll reads them, saturated
// to the field.
TEST(MrpRow, NumbersReadAsTheCLibraryReadsThem) {
  const char* const numbers[] = {"12",         " \t+12",       "-7",          "+-5",
                                 "12abc",      "",             "  ",          "-",
                                 "0x1F",       "007",          "2147483647",  "2147483648",
                                 "-2147483648", "-2147483649", "9223372036854775808",
                                 "-9223372036854775809", "99999999999999999999999", "1e5"};
  const MrpFormat format = MrpFormatOf("5.10");
  for (const char* number : numbers) {
    SCOPED_TRACE(number);
    PartEntry row;
    const std::string line = std::string("c:\\p1,PN,") + number + ",0,YES,spc,1.200,px,1,0,N,P";
    ASSERT_TRUE(ReadCommaSeparatedRow(line, format, true, row));
    EXPECT_EQ(row.quantity(), AsQuantity(std::strtoll(number, nullptr, 10)));
    // The later fields prove that an odd number text does not shift the columns; "spc" and "px"
    // come back in upper case.
    EXPECT_EQ(row.material(), "SPC");
    EXPECT_EQ(row.machine(), "PX");
    EXPECT_EQ(row.thickness(), 1200);
  }
}

// Eleven commas make a row; ten do not.
TEST(MrpRow, ARowNeedsElevenCommas) {
  const MrpFormat format = MrpFormatOf("5.10");
  PartEntry row;
  EXPECT_TRUE(ReadCommaSeparatedRow("c:\\p1,,,,,,,,,,,", format, true, row));
  EXPECT_EQ(row.cutSequence(), '\0');
  EXPECT_FALSE(ReadCommaSeparatedRow("c:\\p1,,,,,,,,,,", format, true, row));
  // The a is at 0 and ten commas fill 1 to 10, so the X, closed by the eleventh comma, is at 11.
  EXPECT_EQ(CommonLineColumn("a,,,,,,,,,,X,", format), 11u);
  EXPECT_EQ(CommonLineColumn("a,,,,,,,,,,", format), std::string::npos);
  EXPECT_EQ(CommonLineColumn("a,,,,,,,,,", format), std::string::npos);
}

}  // namespace
}  // namespace talmiro::entry
