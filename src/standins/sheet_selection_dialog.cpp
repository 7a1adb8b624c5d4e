#include "standins/sheet_selection_dialog.h"

#include <cerrno>

#include "base/ascii.h"
#include "base/format.h"
#include "config/current_machine.h"
#include "config/folder_paths.h"
#include "config/system_folders.h"
#include "platform/atomic_file.h"
#include "platform/counted_file.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "suite/err_box_lib.h"
#include "ui/ui.h"

namespace talmiro::suite {
namespace {

constexpr const char* kCaption = "Sheet Selection";

}  // namespace

std::string SheetFilePath() { return config::NsDataPath("NSTSHEET.DAT"); }

bool ReadSheetFile(std::string_view dosPath, std::vector<SheetRecord>& sheets) {
  return platform::ReadCountedFile(dosPath, sheets);
}

bool WriteSheetFile(std::string_view dosPath, const std::vector<SheetRecord>& sheets) {
  std::string bytes(4, '\0');
  const auto count = static_cast<uint32_t>(sheets.size());
  for (size_t i = 0; i < 4; ++i) bytes[i] = static_cast<char>(count >> (8 * i));
  for (const SheetRecord& s : sheets) bytes.append(reinterpret_cast<const char*>(s.data()), s.size());
  return platform::WriteWholeFile(dosPath, bytes.data(), bytes.size());
}

std::vector<config::MaterialRecord> SheetsOf(std::string_view material, int32_t thickness) {
  std::vector<config::MaterialRecord> records;
  if (!config::ReadMaterialRecords(records)) {
    disp_error(platform::RtlErrorText(config::Folders().dataFiles.nstMater));
    return {};
  }
  std::vector<config::MaterialRecord> sheets;
  for (const config::MaterialRecord& r : records) {
    if (EqualsNoCase(r.material(), material) && r.thickness() == thickness && r.sheetX() > 0 &&
        r.sheetY() > 0) {
      sheets.push_back(r);
    }
  }
  return sheets;
}

SheetSelectionDialog::SheetSelectionDialog(std::string material, int32_t thickness)
    : ui::Dialog(kCaption), material_(std::move(material)), thickness_(thickness) {
  AddLabel(kMaterialLabel, Format("Material: %s   Thickness: %.3f", material_.c_str(), thickness_ / 1000.0));
  AddLabel(kTitle, "    Size X  x    Size Y    Stock");
  AddList(kSheetList, {}, true);
  AddButton(ui::kIdOk, "OK", true);
  AddButton(ui::kIdCancel, "Cancel");
}

std::string SheetSelectionDialog::SheetLine(const config::MaterialRecord& sheet) {
  const std::string stock = sheet.stockCount() > 0 ? Format("%6d", sheet.stockCount()) : "     -";
  return Format("%10.3f x %9.3f   %s", sheet.sheetX() / 1000.0, sheet.sheetY() / 1000.0, stock.c_str());
}

void SheetSelectionDialog::OnInit() {
  sheets_ = SheetsOf(material_, thickness_);
  ui::Control& list = At(kSheetList);
  list.items.clear();
  for (const config::MaterialRecord& s : sheets_) list.items.push_back(SheetLine(s));
  // The first sheet is chosen when the dialog opens: what is highlighted is what OK takes.
  if (!list.items.empty()) {
    list.selected = 0;
    list.selection = {0};
  }
}

bool SheetSelectionDialog::OnCommand(int id) {
  if (id != ui::kIdOk) return ui::Dialog::OnCommand(id);
  const ui::Control& list = At(kSheetList);
  std::vector<int> chosen = list.selection;
  if (chosen.empty() && list.selected >= 0) chosen.push_back(list.selected);
  std::vector<SheetRecord> records;
  for (const int i : chosen) {
    if (i < 0 || static_cast<size_t>(i) >= sheets_.size()) continue;
    const config::MaterialRecord& s = sheets_[static_cast<size_t>(i)];
    SheetRecord r;
    r.set_material(material_);
    r.set_thickness(thickness_);
    r.set_sizeX(s.sheetX());
    r.set_sizeY(s.sheetY());
    r.set_count(s.stockCount());
    records.push_back(r);
  }
  if (records.empty()) {
    ui::CurrentUi().Message("Select at least one sheet.");
    return true;
  }
  const std::string path = SheetFilePath();
  if (!WriteSheetFile(path, records)) {
    disp_error(platform::RtlErrorText(path));
    End(0);
    return true;
  }
  End(1);
  return true;
}

int StandInMatPickLib::NstMatSl(int /*parent*/) {
  const config::NstPrHeader& header = config::Machine().header;
  const std::string material = header.material();
  SheetSelectionDialog dialog(material, header.thickness());
  if (SheetsOf(material, header.thickness()).empty()) {
    ui::CurrentUi().Message(Format("No sheet of %s %.3f in the material file.", material.c_str(),
                                   header.thickness() / 1000.0));
    return 0;
  }
  return ui::CurrentUi().RunModal(dialog) == 1 ? 1 : 0;
}

}  // namespace talmiro::suite
