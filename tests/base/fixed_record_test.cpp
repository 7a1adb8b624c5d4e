#include "base/fixed_record.h"

#include <gtest/gtest.h>

#include "base/format.h"

namespace talmiro {
namespace {

TEST(FixedRecord, TypedFieldsAreLittleEndianAndTextsBounded) {
  FixedRecord<16> r;
  r.SetI32(0, -2);
  r.SetI16(4, 0x1234);
  EXPECT_EQ(r.U8(0), 0xFE);
  EXPECT_EQ(r.U8(3), 0xFF);
  EXPECT_EQ(r.U8(4), 0x34);
  EXPECT_EQ(r.I32(0), -2);
  r.SetText(6, 4, "ABCDEF");  // cut to 3 characters and a NUL
  EXPECT_EQ(r.Text(6, 4), "ABC");
  r.SetTextUnterminated(10, 4, "WXYZ");  // a name that fills its field
  EXPECT_EQ(r.Text(10, 4), "WXYZ");
  r.SetText(10, 4, std::string_view());  // empty: zero-filled
  EXPECT_EQ(r.Text(10, 4), "");
  EXPECT_EQ(r.U8(14), 0);
}

TEST(Format, PrintfFormatsOfAnyLength) {
  EXPECT_EQ(Format("%03d", 7), "007");
  EXPECT_EQ(Format("%.3f", 1.2), "1.200");
  const std::string wide(1000, 'x');
  EXPECT_EQ(Format("<%s>", wide.c_str()).size(), 1002u);
}

}  // namespace
}  // namespace talmiro
