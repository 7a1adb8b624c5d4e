// The stand-in of MatPickLib's sheet selection: the Sheet Selection dialog lists the sheets of
// the run's material and thickness from NSTMATER.DAT with their size and stock; the sheets the
// operator selects are written to NSTSHEET.DAT in the data folder for the nesting engine.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/fixed_record.h"
#include "config/material_file.h"
#include "suite/mat_pick_lib.h"
#include "ui/dialog.h"

namespace talmiro::suite {

// One chosen sheet of NSTSHEET.DAT (an int32 count, then 32-byte records).
class SheetRecord : public FixedRecord<32> {
 public:
  std::string material() const { return Text(0, 8); }
  void set_material(std::string_view v) { SetText(0, 8, v); }
  int32_t thickness() const { return I32(8); }
  void set_thickness(int32_t v) { SetI32(8, v); }
  int32_t sizeX() const { return I32(12); }
  void set_sizeX(int32_t v) { SetI32(12, v); }
  int32_t sizeY() const { return I32(16); }
  void set_sizeY(int32_t v) { SetI32(16, v); }
  // The sheets of this size in stock; 0 or less: the stock is not kept.
  int32_t count() const { return I32(20); }
  void set_count(int32_t v) { SetI32(20, v); }
};

// "NSTSHEET.DAT" in the data folder.
std::string SheetFilePath();
// Reads the chosen sheets. False when the file cannot be read whole or its count does not fit
// its size (errno tells why for a failed open or read).
bool ReadSheetFile(std::string_view dosPath, std::vector<SheetRecord>& sheets);
// Writes the chosen sheets as the whole file (the previous file stays on failure).
bool WriteSheetFile(std::string_view dosPath, const std::vector<SheetRecord>& sheets);

// The records of NSTMATER.DAT whose material (without regard to case) and thickness are the
// given ones, in file order. A file that cannot be read gives none (after its message).
std::vector<config::MaterialRecord> SheetsOf(std::string_view material, int32_t thickness);

// The Sheet Selection dialog. The list holds one line per sheet of the material, the first one
// selected when it opens; several may be selected. OK with a selection writes NSTSHEET.DAT and
// ends with 1; Cancel ends with 0.
class SheetSelectionDialog : public ui::Dialog {
 public:
  static constexpr int kMaterialLabel = 1000;
  static constexpr int kTitle = 1001;
  static constexpr int kSheetList = 1002;

  SheetSelectionDialog(std::string material, int32_t thickness);

  // The sheets on offer, in list order.
  const std::vector<config::MaterialRecord>& sheets() const { return sheets_; }
  // The list line of a sheet: size, stock.
  static std::string SheetLine(const config::MaterialRecord& sheet);

 protected:
  void OnInit() override;
  bool OnCommand(int id) override;

 private:
  std::string material_;
  int32_t thickness_;
  std::vector<config::MaterialRecord> sheets_;
};

// NstMatSl: the dialog over the material and thickness of the current machine file's header
// (the run's). 0 when the material has no sheet, the operator cancelled or NSTSHEET.DAT could
// not be written; 1 when sheets were chosen.
class StandInMatPickLib final : public MatPickLib {
 public:
  int NstMatSl(int parent) override;
};

}  // namespace talmiro::suite
