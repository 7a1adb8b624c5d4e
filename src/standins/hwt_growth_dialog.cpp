#include "standins/hwt_growth_dialog.h"

#include <charconv>

#include "base/ascii.h"
#include "base/format.h"
#include "config/system_folders.h"
#include "entry/thickness.h"
#include "platform/file_system.h"
#include "suite/err_box_lib.h"
#include "tools/common_line_patterns.h"
#include "ui/ui.h"

namespace talmiro::suite {
namespace {

constexpr size_t kMaterialMax = 7;

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t");
  const size_t e = s.find_last_not_of(" \t");
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

bool Number(const std::string& text, double& v) {
  const std::string t = Trim(text);
  if (t.empty()) return false;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  return ec == std::errc() && end == t.data() + t.size() && v > -1e6 && v < 1e6;
}

std::string Mm(int32_t thousandths) { return Format("%.3f", thousandths / 1000.0); }

}  // namespace

HwtGrowthDialog::HwtGrowthDialog(std::string path) : ui::Dialog("HWT"), path_(std::move(path)) {}

void HwtGrowthDialog::OnInit() {
  controls().clear();
  std::vector<tools::HwtGrowthRecord> records;
  std::string error;
  if (platform::Exists(path_) && !tools::NsRead_NSTHWT(path_, records, error)) disp_error(error);
  AddLabel(1000, "Growth compensation by material and thickness (mm)");
  ui::Control& grid = AddGrid(kGridId, {"Material", "Thickness", "Growth X", "Growth Y"});
  for (const tools::HwtGrowthRecord& r : records)
    grid.cells.push_back({r.material(), Mm(r.thickness()), Mm(r.growthX()), Mm(r.growthY())});
  grid.cells.push_back({"", "", "", ""});
  AddButton(ui::kIdOk, "OK", true);
  AddButton(ui::kIdCancel, "Cancel");
}

bool HwtGrowthDialog::RowsToRecords(const std::vector<std::vector<std::string>>& cells,
                                    std::vector<tools::HwtGrowthRecord>& records) {
  records.clear();
  for (size_t i = 0; i < cells.size(); ++i) {
    const std::vector<std::string>& row = cells[i];
    auto cell = [&](size_t c) { return c < row.size() ? row[c] : std::string(); };
    const std::string material = ToUpperAscii(Trim(cell(0)));
    if (material.empty()) continue;
    const int n = static_cast<int>(i) + 1;
    double thickness = 0, gx = 0, gy = 0;
    if (material.size() > kMaterialMax) {
      ui::CurrentUi().Message(Format("Row %d: a material has at most %zu characters", n, kMaterialMax));
      return false;
    }
    if (!Number(cell(1), thickness) || entry::ThicknessFromFileValue(thickness) <= 0) {
      ui::CurrentUi().Message(Format("Row %d: enter the thickness in mm", n));
      return false;
    }
    if (!Number(cell(2), gx) || !Number(cell(3), gy)) {
      ui::CurrentUi().Message(Format("Row %d: enter growth X and growth Y in mm", n));
      return false;
    }
    tools::HwtGrowthRecord r;
    r.set_material(material);
    r.set_thickness(entry::ThicknessFromFileValue(thickness));
    r.set_growthX(tools::GrowthThousandths(gx));
    r.set_growthY(tools::GrowthThousandths(gy));
    if (tools::FindHwtGrowth(records, r.material(), r.thickness())) {
      ui::CurrentUi().Message(Format("Row %d: %s %.3f is given twice", n, material.c_str(), r.thickness() / 1000.0));
      return false;
    }
    if (records.size() >= static_cast<size_t>(tools::kHwtRecordCapacity)) {
      ui::CurrentUi().Message(Format("At most %d rows", tools::kHwtRecordCapacity));
      return false;
    }
    records.push_back(r);
  }
  return true;
}

bool HwtGrowthDialog::OnCommand(int id) {
  if (id != ui::kIdOk) return Dialog::OnCommand(id);
  std::vector<tools::HwtGrowthRecord> records;
  if (!RowsToRecords(At(kGridId).cells, records)) return true;
  if (!tools::NsWrite_NSTHWT(path_, records)) {
    wfcermsg("Unable to write", path_);
    return true;
  }
  End(1);
  return true;
}

int EditHwtGrowthValues() {
  HwtGrowthDialog dialog(config::Folders().dataFiles.nstHwt);
  return ui::CurrentUi().RunModal(dialog) == 1 ? 1 : 0;
}

}  // namespace talmiro::suite
