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

HwtGrowthDialog::HwtGrowthDialog(std::string path) : ui::Dialog("HWT"), path_(std::move(path)) {
  grid_.events.beforeEdit = [this](int row, int, bool& cancel) { cancel = row < grid_.fixedRows(); };
  // Typing into the empty last row gives the next empty one.
  grid_.events.afterEdit = [this](int row, int) {
    if (row == grid_.rows() - 1 && !Trim(grid_.Text(row, 0)).empty() &&
        grid_.rows() - grid_.fixedRows() < tools::kHwtRecordCapacity) {
      grid_.SetRows(grid_.rows() + 1);
    }
  };
}

void HwtGrowthDialog::OnInit() {
  controls().clear();
  std::vector<tools::HwtGrowthRecord> records;
  std::string error;
  if (platform::Exists(path_) && !tools::NsRead_NSTHWT(path_, records, error)) disp_error(error);
  AddLabel(1000, "Growth compensation of the HWT machines by material and thickness, in millimetres");
  const std::vector<std::string> headers = {"Material", "Thickness", "Growth X", "Growth Y"};
  AddGrid(kGridId, headers);
  AttachGrid(kGridId, grid_);
  grid_.SetCols(static_cast<int>(headers.size()));
  grid_.SetRows(static_cast<int>(records.size()) + 2);
  grid_.SetFixedRows(1);
  grid_.SetFixedCols(0);
  for (int c = 0; c < grid_.cols(); ++c) {
    grid_.SetText(0, c, headers[static_cast<size_t>(c)]);
    grid_.SetColWidth(c, 1400);
  }
  for (size_t i = 0; i < records.size(); ++i) {
    const tools::HwtGrowthRecord& r = records[i];
    const int row = static_cast<int>(i) + 1;
    grid_.SetText(row, 0, r.material());
    grid_.SetText(row, 1, Mm(r.thickness()));
    grid_.SetText(row, 2, Mm(r.growthX()));
    grid_.SetText(row, 3, Mm(r.growthY()));
  }
  AddButton(ui::kIdOk, "OK", true);
  AddButton(ui::kIdCancel, "Cancel");
}

std::vector<std::vector<std::string>> HwtGrowthDialog::Rows() const {
  std::vector<std::vector<std::string>> rows;
  for (int r = grid_.fixedRows(); r < grid_.rows(); ++r) {
    std::vector<std::string> row;
    for (int c = 0; c < grid_.cols(); ++c) row.push_back(grid_.Text(r, c));
    rows.push_back(std::move(row));
  }
  return rows;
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
  grid_.CommitPendingEdit();
  if (!RowsToRecords(Rows(), records)) return true;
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
