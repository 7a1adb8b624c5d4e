/*
 * Reads the material file and offers its distinct material and thickness pairs for listing, lookup
 * and selection. ReadMaterialList is the common source: both the lookup and the dialog call it, so
 * each use reads the file afresh and may show its read errors. The dialog keeps its own copy of
 * the entries, and a list line's index is also the index of its entry.
 */
#include "config/material_file.h"

#include <cerrno>

#include "base/ascii.h"
#include "base/format.h"
#include "config/system_folders.h"
#include "platform/counted_file.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "suite/err_box_lib.h"
#include "ui/ui.h"

namespace talmiro::config {
namespace {

constexpr size_t kMaterialCodeMax = 31;
constexpr size_t kListLineWidth = 20;

// Compares the whole thousandths, not the floating-point thickness, so equality is exact. Case
// matters here, unlike in FindMaterial.
bool Listed(const std::vector<MaterialEntry>& entries, const std::string& material,
            int32_t thousandths) {
  for (const MaterialEntry& e : entries) {
    if (e.material == material && e.thousandths == thousandths) return true;
  }
  return false;
}

}  // namespace

bool ReadMaterialRecords(std::vector<MaterialRecord>& records) {
  return platform::ReadCountedFile(Folders().dataFiles.nstMater, records);
}

std::vector<MaterialEntry> ReadMaterialList() {
  std::vector<MaterialEntry> entries;
  const std::string& path = Folders().dataFiles.nstMater;
  platform::File file = platform::File::Open(path, "rb");
  int32_t count = 0;
  uint8_t countBytes[4];
  if (!file || !file.ReadExact(countBytes, sizeof countBytes)) {
    // A file that merely ends too early sets no stream error, so errno gets a value for the
    // message. A failed open keeps its own errno.
    if (file && !file.Error()) errno = EIO;
    suite::disp_error(platform::RtlErrorText(path));
    return entries;
  }
  // Assembled low byte first, whatever the host's byte order: 2C 01 00 00 gives 44 + 256 = 300. A
  // value with the top bit set becomes negative, and the loop then reads nothing.
  count = static_cast<int32_t>(static_cast<uint32_t>(countBytes[0]) |
                               (static_cast<uint32_t>(countBytes[1]) << 8) |
                               (static_cast<uint32_t>(countBytes[2]) << 16) |
                               (static_cast<uint32_t>(countBytes[3]) << 24));
  // Records are read one at a time, so a count beyond the file's size allocates nothing.
  for (int32_t i = 0; i < count; ++i) {
    MaterialRecord record;
    if (!file.ReadExact(record.data(), record.size())) {
      if (!file.Error()) errno = EIO;
      suite::disp_error(platform::RtlErrorText("NsRead_NSTMATER"));
      break;
    }
    std::string material = record.material();
    if (material.size() > kMaterialCodeMax) material.resize(kMaterialCodeMax);
    // Records that differ only in sheet size or stock collapse into the first one.
    if (Listed(entries, material, record.thickness())) continue;
    entries.push_back({material, record.thickness() / 1000.0, record.thickness()});
    // Reading stops as soon as the 1024th distinct pair is stored.
    if (entries.size() == kMaterialListCapacity) {
      ui::CurrentUi().Message("Internal Error\nAddMaterialListBox");
      break;
    }
  }
  if (!file.Close()) suite::disp_error(platform::RtlErrorText(path));
  return entries;
}

std::string MaterialListLine(int n, const MaterialEntry& entry) {
  // Entry 1 with "SPCC" and 1.6 gives " 1", "SPCC  " and "1.600" with two tabs, 15 characters,
  // then five blanks.
  std::string line = Format("%2d\t%-*s\t%.3f", n, 6, entry.material.c_str(), entry.thickness);
  line.resize(kListLineWidth, ' ');
  return line;
}

int FindMaterial(std::string_view material, int32_t thickness) {
  for (const MaterialEntry& e : ReadMaterialList()) {
    // The listed thickness taken back to thousandths, as the list holds it.
    const auto listed = static_cast<int32_t>(e.thickness * 1000.0 + 0.000001);
    if (EqualsNoCase(e.material, material) && listed == thickness) return 1;
  }
  return 0;
}

MaterialSelectDialog::MaterialSelectDialog() : ui::Dialog("Material Select", kResourceId) {}

void MaterialSelectDialog::OnInit() {
  controls().clear();
  // remembered_ follows the list, while chosen_ is set only on confirmation, so chosen() stays
  // null after a cancel.
  remembered_ = chosen_ = -1;
  entries_ = ReadMaterialList();
  std::vector<std::string> lines;
  for (size_t i = 0; i < entries_.size(); ++i) {
    lines.push_back(MaterialListLine(static_cast<int>(i + 1), entries_[i]));
  }
  AddLabel(kTitle, "No.  Material   Thickness");
  AddList(kMaterialList, std::move(lines));
  AddButton(ui::kIdOk, "OK", true);
  AddButton(ui::kIdCancel, "Cancel");
}

void MaterialSelectDialog::OnChanged(int id) {
  if (id != kMaterialList) return;
  const int selected = At(kMaterialList).selected;
  // An invalid selection is ignored and the last valid line stays remembered.
  if (selected >= 0 && selected < static_cast<int>(entries_.size())) remembered_ = selected;
}

bool MaterialSelectDialog::OnCommand(int id) {
  if (id == kMaterialList) {
    // The pressed line is taken over first, then the press continues as OK.
    OnChanged(kMaterialList);
    if (remembered_ < 0) return true;
    id = ui::kIdOk;
  }
  if (id != ui::kIdOk) return Dialog::OnCommand(id);
  // No line is preselected, so OK without touching the list ends like a cancel.
  if (remembered_ < 0) {
    End(0);
    return true;
  }
  chosen_ = remembered_;
  End(1);
  return true;
}

int SelectMaterial(std::string& material, std::string& thickness) {
  material.clear();
  thickness.clear();
  MaterialSelectDialog dialog;
  if (ui::CurrentUi().RunModal(dialog) != 1 || !dialog.chosen()) return 0;
  // chosen() points into the dialog's entries, so the values are copied out while the dialog
  // exists.
  material = dialog.chosen()->material;
  thickness = Format("%.3f", dialog.chosen()->thickness);
  return 1;
}

}  // namespace talmiro::config
