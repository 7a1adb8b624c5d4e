// PartEntry: one row of the parts list — the 128-byte engine record block, stored byte for
// byte as one record of the engine parts file, followed in memory by the part program's path.
#pragma once

#include <cstdint>
#include <string>

#include "base/fixed_record.h"

namespace talmiro::entry {

constexpr size_t kPartRecordSize = 128;
constexpr size_t kFilePathMax = 255;

// Bits of `unloadFlags`.
constexpr uint8_t kUnloadSuctionCup = 0x01;
constexpr uint8_t kUnloadClamp = 0x02;
constexpr uint8_t kUnloadSupportTable = 0x04;

class PartEntry {
 public:
  using Record = FixedRecord<kPartRecordSize>;

  Record& record() { return record_; }
  const Record& record() const { return record_; }
  // Zero-fills the row (record and path).
  void Clear();
  // A row is in use exactly when its path is not empty.
  bool inUse() const { return !filePath.empty(); }

  std::string workName() const { return record_.Text(0, 41); }
  void set_workName(std::string_view v) { record_.SetText(0, 41, v); }
  std::string partsNo() const { return record_.Text(41, 21); }
  void set_partsNo(std::string_view v) { record_.SetText(41, 21, v); }
  // The field is 8 bytes; the system stores at most 6 characters.
  std::string material() const { return record_.Text(62, 8); }
  void set_material(std::string_view v) { record_.SetText(62, 8, v.substr(0, 6)); }
  int32_t thickness() const { return record_.I32(70); }
  void set_thickness(int32_t v) { record_.SetI32(70, v); }
  std::string machine() const { return record_.Text(74, 10); }
  void set_machine(std::string_view v) { record_.SetText(74, 10, v.substr(0, 8)); }
  int32_t quantity() const { return record_.I32(84); }
  void set_quantity(int32_t v) { record_.SetI32(84, v); }
  int16_t bin() const { return record_.I16(88); }
  void set_bin(int16_t v) { record_.SetI16(88, v); }
  uint8_t rotation() const { return record_.U8(94); }
  void set_rotation(uint8_t v) { record_.SetU8(94, v); }
  int32_t nested() const { return record_.I32(96); }
  void set_nested(int32_t v) { record_.SetI32(96, v); }
  uint8_t priority() const { return record_.U8(100); }
  void set_priority(uint8_t v) { record_.SetU8(100, v); }
  // 'Y' / 'N' outside HWT common-line mode; 0..8 (pattern type) in it.
  uint8_t commonLine() const { return record_.U8(102); }
  void set_commonLine(uint8_t v) { record_.SetU8(102, v); }
  char cutSequence() const { return record_.Char(103); }
  void set_cutSequence(char v) { record_.SetChar(103, v); }
  uint8_t unloadFlags() const { return record_.U8(118); }
  void set_unloadFlags(uint8_t v) { record_.SetU8(118, v); }

  // The unloading method as read: clamp only when the clamp bit alone is set; both or neither
  // bits read as suction cup.
  bool unloadByClamp() const {
    return (unloadFlags() & (kUnloadSuctionCup | kUnloadClamp)) == kUnloadClamp;
  }
  bool supportTable() const { return (unloadFlags() & kUnloadSupportTable) != 0; }
  // Stores the method and the support table; exactly one method bit is set.
  void SetUnloading(bool byClamp, bool supportTable);

  // The full path of the part program without extension, at most 255 characters.
  std::string filePath;

 private:
  Record record_;
};

}  // namespace talmiro::entry
