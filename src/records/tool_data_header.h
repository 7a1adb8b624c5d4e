// The header of a part program's tool data file (252 bytes) and where the machine record and the
// used tools follow it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/fixed_record.h"

namespace talmiro::tools {

constexpr size_t kToolDataHeaderSize = 252;
constexpr size_t kMachineOffset = 252;
constexpr size_t kUsedToolsOffset = 252 + 434;  // 686
constexpr int kMaxUsedTools = 99;

// The header. Fields the system does not name are carried unchanged.
class ToolDataHeader : public FixedRecord<kToolDataHeaderSize> {
 public:
  std::string partName() const { return Text(0, 41); }
  void set_partName(std::string_view v) { SetText(0, 41, v); }
  std::string material() const { return Text(48, 8); }
  void set_material(std::string_view v) { SetText(48, 8, v); }
  int32_t thickness() const { return I32(56); }
  void set_thickness(int32_t v) { SetI32(56, v); }
  int32_t partSizeX() const { return I32(60); }
  void set_partSizeX(int32_t v) { SetI32(60, v); }
  int32_t partSizeY() const { return I32(64); }
  void set_partSizeY(int32_t v) { SetI32(64, v); }
  // 1 = the program changes tools inside the part.
  uint8_t toolChange() const { return U8(68); }
  void set_toolChange(uint8_t v) { SetU8(68, v); }
  int16_t usedToolCount() const { return I16(124); }
  void set_usedToolCount(int16_t v) { SetI16(124, v); }
  // Count of the 16-byte records that follow the used tools.
  int16_t extraCount() const { return I16(126); }
  void set_extraCount(int16_t v) { SetI16(126, v); }
  std::string versionText() const { return Text(202, 7); }
  void set_versionText(std::string_view v) { SetText(202, 7, v); }
  uint8_t versionNumber() const { return U8(210); }
  void set_versionNumber(uint8_t v) { SetU8(210, v); }
};

}  // namespace talmiro::tools
