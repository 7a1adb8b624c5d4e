// What the four batch status views share: a read-only grid drawn as the parts grid is (row 0
// the header, a fixed "%03d" number column, widths in twips), grid row i showing entry i - 1 of
// the view's table, the row-count rule, the mouse wheel, the remembered current row and the
// "Close" button.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "ui/dialog.h"
#include "ui/grid.h"

namespace talmiro::batch {

// The id of every view's grid.
constexpr int kIdViewGrid = 1150;

struct ViewColumn {
  const char* header;
  int width;  // twips
};

class StatusView : public ui::Dialog {
 public:
  StatusView(std::string caption, int resourceId, std::span<const ViewColumn> columns, int initialRows);
  StatusView(const StatusView&) = delete;
  StatusView& operator=(const StatusView&) = delete;

  ui::Grid& grid() { return grid_; }
  const ui::Grid& grid() const { return grid_; }
  // The grid row remembered at the last change of the current cell (1 after filling).
  int currentRow() const { return currentRow_; }

 protected:
  // Fills the grid with `count` entries, `fillRow(index, row)` writing entry `index` into grid
  // row `index + 1`; grows the grid by the row-count rule and puts the cursor on row 1.
  void Fill(int count, const std::function<void(int index, int row)>& fillRow);
  // The table entry of the current row, or -1 when the row lies beyond the table.
  int CurrentEntry() const;
  // The current row changed (the grid's event, after it is remembered).
  virtual void OnCurrentRowChanged() {}

 private:
  ui::Grid grid_;
  std::vector<ViewColumn> columns_;
  int initialRows_;
  int count_ = 0;
  int currentRow_ = 1;
};

// A size, thickness or ratio as the views show it ("%.3f").
std::string ViewNumber(double value);

}  // namespace talmiro::batch
