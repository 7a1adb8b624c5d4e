// The results a nesting engine leaves in the data folder — the sheet patterns NSTPTRN.DAT, the
// nested parts NSTTMP.DAT and the quantities per pattern NSTQNTY.DAT — and the program's one
// copy of them in memory, with the pattern selection's state.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/fixed_record.h"

namespace talmiro::patterns {

constexpr int kPatternCapacity = 200;
constexpr int kSheetCopyCapacity = 100;
constexpr int kNestedPartCapacity = 400;
constexpr int kQuantityCapacity = 500;

// One sheet pattern of NSTPTRN.DAT.
class PatternRecord : public FixedRecord<128> {
 public:
  std::string patternName() const { return Text(0, 9); }
  void set_patternName(std::string_view v) { SetText(0, 9, v); }
  std::string material() const { return Text(9, 7); }
  void set_material(std::string_view v) { SetText(9, 7, v); }
  int32_t thickness() const { return I32(16); }
  void set_thickness(int32_t v) { SetI32(16, v); }
  int32_t sheets() const { return I32(20); }
  void set_sheets(int32_t v) { SetI32(20, v); }
  int32_t sizeX() const { return I32(24); }
  void set_sizeX(int32_t v) { SetI32(24, v); }
  int32_t sizeY() const { return I32(28); }
  void set_sizeY(int32_t v) { SetI32(28, v); }
  int32_t trim() const { return I32(32); }
  void set_trim(int32_t v) { SetI32(32, v); }
  // Material usage in thousandths of a percent.
  int32_t ratio() const { return I32(36); }
  void set_ratio(int32_t v) { SetI32(36, v); }
  int16_t shelf() const { return I16(40); }
  void set_shelf(int16_t v) { SetI16(40, v); }
  uint8_t selected() const { return U8(48); }
  void set_selected(uint8_t v) { SetU8(48, v); }
};

// One nested part of NSTTMP.DAT; the second half of a file holds the rotated placements.
class NestedPartRecord : public FixedRecord<160> {
 public:
  // The path of the part's work copy.
  std::string path() const { return Text(0, 41); }
  void set_path(std::string_view v) { SetText(0, 41, v); }
  std::string partsNo() const { return Text(41, 21); }
  void set_partsNo(std::string_view v) { SetText(41, 21, v); }
  int16_t bin() const { return I16(74); }
  void set_bin(int16_t v) { SetI16(74, v); }
};

// How many of one nested part one sheet of one pattern carries (NSTQNTY.DAT).
class QuantityRecord : public FixedRecord<16> {
 public:
  int16_t pattern() const { return I16(0); }  // from 1
  void set_pattern(int16_t v) { SetI16(0, v); }
  int16_t part() const { return I16(2); }  // from 1
  void set_part(int16_t v) { SetI16(2, v); }
  int32_t perSheet() const { return I32(4); }
  void set_perSheet(int32_t v) { SetI32(4, v); }
};

struct NestedPart {
  std::string partFolder;  // at most 300 characters
  std::string partName;    // at most 256 characters
  char rotated = ' ';      // 'R' for the rotated second half
  int32_t nestedQty = 0;
};

// The results in memory. A count is kept as its file gave it, even beyond the capacity; the
// records beyond the capacity are not stored, so readers of the tables use the Stored* counts.
struct NestingResults {
  std::array<PatternRecord, kPatternCapacity> patterns{};
  int patternCount = 0;
  // The engine's sheet counts of the first 100 patterns as read.
  std::array<int32_t, kSheetCopyCapacity> sheetCounts{};

  std::array<NestedPartRecord, kNestedPartCapacity> nestedRecords{};
  std::array<NestedPart, kNestedPartCapacity> nestedParts{};
  int nestedCount = 0;

  std::array<QuantityRecord, kQuantityCapacity> quantities{};
  int quantityCount = 0;
  // The patterns the last NsNtpGetQnty counted (index from 0).
  std::array<bool, kPatternCapacity> counted{};

  // Fetched by the nesting commands before a run.
  std::string outputFolder;
  // Upper case, at most 127 characters.
  std::string scheduleName;
  // The run went back to pattern choice after post-processing.
  bool postProcessed = false;
  // The operator chose "Return to Blank Sheet Selection".
  bool returnToBlank = false;
  // The layout editor's changes were taken into the pattern list.
  bool layoutEdited = false;

  int StoredPatterns() const { return Stored(patternCount, kPatternCapacity); }
  int StoredNestedParts() const { return Stored(nestedCount, kNestedPartCapacity); }
  int StoredQuantities() const { return Stored(quantityCount, kQuantityCapacity); }

 private:
  static int Stored(int count, int capacity) { return count < 0 ? 0 : count > capacity ? capacity : count; }
};

NestingResults& Results();

// NSTPTRN.DAT into `patterns` (zero-filled first; at most its size stored). 1 on success with
// `count` as the file gave it; 0 when the file cannot be opened, its count read or it closed.
int NsPslLoadData(std::span<PatternRecord> patterns, int& count);
// Writes NSTPTRN.DAT anew from the first `count` patterns (at most the table's size). 1 or 0.
int NsPslSaveData(std::span<const PatternRecord> patterns, int count);
// NSTTMP.DAT into the raw records and `nestedParts` of Results(). 1 or 0.
int NsNtpLoadData();
// NSTQNTY.DAT into the quantity records of Results(), and the nested quantities recomputed:
// mode 0 for the one pattern with index `pattern` (from 0), mode 1 for all patterns, mode 2
// for the patterns whose mark in `marks` is the byte 251 or 'V'. 1 or 0.
int NsNtpGetQnty(int mode, int pattern, std::string_view marks);

// The same readers over the program's tables.
int NsPslLoadData();
int NsPslSaveData();

}  // namespace talmiro::patterns
