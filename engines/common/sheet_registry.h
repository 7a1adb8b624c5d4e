// The blank sheets of NSTMATER.DAT as the registration edits them: material, thickness, sheet
// size X and Y (thousandths, shown in the display unit with three decimals) and the stock.
// The other bytes of each record belong to the suite's material programs and are kept.
#pragma once

#include "common/counted_record_table.h"
#include "config/material_file.h"

namespace talmiro::engines {

class SheetRegistry final : public CountedRecordTable<config::MaterialRecord> {
 public:
  enum Column : size_t { kMaterial, kThickness, kSheetX, kSheetY, kStock };
  static constexpr size_t kMaterialMax = 7;

  // Over the installation's NSTMATER.DAT.
  SheetRegistry();
  explicit SheetRegistry(std::string dosPath) : CountedRecordTable(std::move(dosPath)) {}

  const std::vector<TableColumn>& columns() const override;
  std::string Cell(size_t row, size_t column) const override;
  // A material of 1 to 7 characters, sizes and thickness above 0, no sheet twice (the same
  // material without regard to case, thickness and size).
  std::vector<std::string> Check() const override;

 protected:
  bool SetField(size_t row, size_t column, std::string_view text, std::string& error) override;
};

}  // namespace talmiro::engines
