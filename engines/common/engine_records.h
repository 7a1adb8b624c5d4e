// The records the stand-in engines exchange beyond those the system reads itself: the engine's
// own fields of a nested part record of NSTTMP.DAT (which row it is, the nested count before
// the run, its size), and a blank of NSTBLANK.DAT. The placements are the system's own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/fixed_record.h"
#include "patterns/nesting_results.h"
#include "patterns/placements.h"

namespace talmiro::engines {

using patterns::LocationRecord;

// A nested part record with the fields only the engines use, in bytes the system leaves alone.
class EngineNestedPart : public patterns::NestedPartRecord {
 public:
  // 0 regular (NSTPARTS.DAT), 1 filler (NSTSTAND.DAT).
  int16_t table() const { return I16(80); }
  void set_table(int16_t v) { SetI16(80, v); }
  // The record index in its engine parts file.
  int16_t row() const { return I16(82); }
  void set_row(int16_t v) { SetI16(82, v); }
  // The row's nested count before this run's nesting.
  int32_t baseNested() const { return I32(84); }
  void set_baseNested(int32_t v) { SetI32(84, v); }
  int32_t sizeX() const { return I32(88); }
  void set_sizeX(int32_t v) { SetI32(88, v); }
  int32_t sizeY() const { return I32(92); }
  void set_sizeY(int32_t v) { SetI32(92, v); }
  int16_t rotationMark() const { return I16(96); }  // degrees of the placements it stands for
  void set_rotationMark(int16_t v) { SetI16(96, v); }
};

// One blank of NSTBLANK.DAT. The system reads the material at 38 and the thickness at 46 of the
// first record.
class BlankRecord : public FixedRecord<64> {
 public:
  std::string workName() const { return Text(0, 38); }
  void set_workName(std::string_view v) { SetText(0, 38, v); }
  std::string material() const { return Text(38, 8); }
  void set_material(std::string_view v) { SetText(38, 8, v); }
  int32_t thickness() const { return I32(46); }
  void set_thickness(int32_t v) { SetI32(46, v); }
  int32_t sizeX() const { return I32(50); }
  void set_sizeX(int32_t v) { SetI32(50, v); }
  int32_t sizeY() const { return I32(54); }
  void set_sizeY(int32_t v) { SetI32(54, v); }
  int32_t quantity() const { return I32(58); }
  void set_quantity(int32_t v) { SetI32(58, v); }
};

}  // namespace talmiro::engines
