// The material file NSTMATER.DAT (a count, then 64-byte records), the list of its distinct
// material and thickness pairs, the Material Select dialog (139) and the material lookup.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/fixed_record.h"
#include "ui/dialog.h"

namespace talmiro::config {

constexpr size_t kMaterialListCapacity = 1024;

// One record of NSTMATER.DAT; the other bytes belong to the suite's material programs.
class MaterialRecord : public FixedRecord<64> {
 public:
  // At most 7 characters.
  std::string material() const { return Text(0, 8); }
  void set_material(std::string_view v) { SetText(0, 8, v); }
  int32_t thickness() const { return I32(8); }
  void set_thickness(int32_t v) { SetI32(8, v); }
  int32_t sheetX() const { return I32(12); }
  void set_sheetX(int32_t v) { SetI32(12, v); }
  int32_t sheetY() const { return I32(16); }
  void set_sheetY(int32_t v) { SetI32(16, v); }
  int32_t stockCount() const { return I32(20); }
  void set_stockCount(int32_t v) { SetI32(20, v); }
};

// Every record of NSTMATER.DAT (the sheets with their sizes and stock); false (errno set) when
// the file cannot be read whole or its count does not fit its size.
bool ReadMaterialRecords(std::vector<MaterialRecord>& records);

struct MaterialEntry {
  std::string material;  // at most 31 characters
  double thickness = 0;  // in the display unit: thousandths / 1000
  int32_t thousandths = 0;
};

// The distinct (material, thickness) pairs of NSTMATER.DAT in file order, at most 1024. A failed
// open, read or close is shown and ends the reading; the entries read so far are kept.
std::vector<MaterialEntry> ReadMaterialList();
// The list line of entry n (from 1): "%2d\t%-*s\t%.3f", padded or cut to 20 characters.
std::string MaterialListLine(int n, const MaterialEntry& entry);
// 1 when the material (without regard to case) and the thickness in thousandths are listed.
int FindMaterial(std::string_view material, int32_t thickness);

// Dialog 139 "Material Select": the list titled "No.  Material   Thickness" (tab stops at 12
// and 46 dialog units), OK and Cancel. Pressing the list (its double click) confirms.
class MaterialSelectDialog : public ui::Dialog {
 public:
  static constexpr int kResourceId = 139;
  static constexpr int kTitle = 1000;
  static constexpr int kMaterialList = 1001;
  static constexpr int kTabStops[] = {12, 46};

  MaterialSelectDialog();
  // The confirmed entry; null unless the dialog ended with OK on a remembered line.
  const MaterialEntry* chosen() const { return chosen_ >= 0 ? &entries_[static_cast<size_t>(chosen_)] : nullptr; }

 protected:
  void OnInit() override;
  bool OnCommand(int id) override;
  void OnChanged(int id) override;

 private:
  std::vector<MaterialEntry> entries_;
  int remembered_ = -1;
  int chosen_ = -1;
};

// Shows the dialog: 1 with the material code and the thickness ("%.3f") when confirmed,
// otherwise 0 with both empty.
int SelectMaterial(std::string& material, std::string& thickness);

}  // namespace talmiro::config
