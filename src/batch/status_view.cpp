#include "batch/status_view.h"

#include "base/format.h"

namespace talmiro::batch {

StatusView::StatusView(std::string caption, int resourceId, std::span<const ViewColumn> columns, int initialRows)
    : ui::Dialog(std::move(caption), resourceId), columns_(columns.begin(), columns.end()), initialRows_(initialRows) {
  std::vector<std::string> headers;
  for (const ViewColumn& c : columns_) headers.emplace_back(c.header);
  AddGrid(kIdViewGrid, headers);
  AttachGrid(kIdViewGrid, grid_);
  // The only button; it carries the id that ends a dialog as accepted.
  AddButton(ui::kIdOk, "Close", true);

  grid_.SetCols(static_cast<int>(columns_.size()));
  grid_.SetRows(initialRows_);
  grid_.SetFixedRows(1);
  grid_.SetFixedCols(1);
  for (size_t c = 0; c < columns_.size(); ++c) {
    grid_.SetText(0, static_cast<int>(c), columns_[c].header);
    grid_.SetColWidth(static_cast<int>(c), columns_[c].width);
  }
  grid_.events.beforeEdit = [](int, int, bool& cancel) { cancel = true; };
  grid_.events.currentCellChanged = [this] {
    currentRow_ = grid_.row();
    OnCurrentRowChanged();
  };
  // As in the parts grid: forward moves the top row up, backward down.
  grid_.events.wheel = [this](int delta) {
    if (delta > 0 && grid_.topRow() > 1) grid_.SetTopRow(grid_.topRow() - 1);
    if (delta < 0) grid_.SetTopRow(grid_.topRow() + 1);
  };
}

void StatusView::Fill(int count, const std::function<void(int index, int row)>& fillRow) {
  count_ = count;
  grid_.SetRedraw(false);
  if (count + 1 >= grid_.rows()) grid_.SetRows((count / 10) * 10 + 11);
  grid_.ClearCells();
  for (int row = 1; row < grid_.rows(); ++row) grid_.SetText(row, 0, Format("%03d", row));
  for (int i = 0; i < count; ++i) fillRow(i, i + 1);
  grid_.SetCurrentCell(1, 1);
  grid_.SetTopRow(1);
  currentRow_ = 1;
  grid_.SetRedraw(true);
}

int StatusView::CurrentEntry() const { return currentRow_ >= 1 && currentRow_ <= count_ ? currentRow_ - 1 : -1; }

std::string ViewNumber(double value) { return Format("%.3f", value); }

}  // namespace talmiro::batch
