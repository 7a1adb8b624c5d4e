// NSTHWT.DAT: the growth compensation values of the HWT machines by material and thickness, in
// the data folder (written by the nesting configuration's HWT page): an int32 record count,
// then 32-byte records.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/fixed_record.h"

namespace talmiro::tools {

// A table holds at most this many rows; a file that counts more is broken.
constexpr int kHwtRecordCapacity = 200;

class HwtGrowthRecord : public FixedRecord<32> {
 public:
  std::string material() const { return Text(0, 8); }
  void set_material(std::string_view v) { SetText(0, 8, v); }
  int32_t thickness() const { return I32(8); }  // thousandths
  void set_thickness(int32_t v) { SetI32(8, v); }
  int32_t growthX() const { return I32(12); }  // thousandths of a millimetre
  void set_growthX(int32_t v) { SetI32(12, v); }
  int32_t growthY() const { return I32(16); }
  void set_growthY(int32_t v) { SetI32(16, v); }
};

// Reads the file whole. False with `error` holding the text to show: the run-time library's
// error text of the path when it cannot be opened, its count is unreadable, negative, beyond
// the capacity or beyond the file's size, or it cannot be closed; that of "NsRead_NSTHWT"
// when a record cannot be read.
bool NsRead_NSTHWT(std::string_view path, std::vector<HwtGrowthRecord>& records, std::string& error);

// Writes the file whole (a failed write keeps the previous file). False with errno set, or
// when there are more records than the capacity.
bool NsWrite_NSTHWT(std::string_view path, const std::vector<HwtGrowthRecord>& records);

// The record of a material (case ignored) and thickness.
std::optional<HwtGrowthRecord> FindHwtGrowth(const std::vector<HwtGrowthRecord>& records,
                                             std::string_view material, int32_t thickness);

}  // namespace talmiro::tools
