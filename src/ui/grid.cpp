/*
 * Stores a table as one row-major vector of texts, with parallel vectors for the column settings,
 * and tells the shell when it changes. The plain setters alter the model and report through
 * Changed, which redraw can mute, but fire none of the events; the Operator calls carry the user's
 * actions and do fire them. An edit runs from OperatorBeginEdit to a commit or cancel, with its
 * state held in editing_, editRow_ and editCol_.
 */
#include "ui/grid.h"

#include <algorithm>

namespace talmiro::ui {
namespace {

// One lasting object, so the getters can return a reference even for a cell or column outside the
// grid.
const std::string kEmpty;

}  // namespace

Grid::Grid() = default;

void Grid::Changed() {
  if (redraw_ && onChanged) onChanged();
}

void Grid::SetRows(int rows) {
  if (rows < 0) rows = 0;
  std::vector<std::string> cells(static_cast<size_t>(rows) * static_cast<size_t>(cols_));
  const int keep = std::min(rows, rows_);
  // cols_ does not change here, so Index fits the old and the new vector alike.
  for (int r = 0; r < keep; ++r)
    for (int c = 0; c < cols_; ++c) cells[Index(r, c)] = std::move(cells_[Index(r, c)]);
  cells_ = std::move(cells);
  rows_ = rows;
  std::erase_if(selected_, [rows](int r) { return r >= rows; });
  Changed();
}

void Grid::SetCols(int cols) {
  if (cols < 0) cols = 0;
  std::vector<std::string> cells(static_cast<size_t>(rows_) * static_cast<size_t>(cols));
  // The two vectors have different row lengths, so Index serves only the old one and cols_ must
  // change after the copy. Going from 3 to 5 columns, cell (1, 2) moves from 1*3+2 = 5 to 1*5+2 =
  // 7.
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < std::min(cols, cols_); ++c)
      cells[static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c)] = std::move(cells_[Index(r, c)]);
  cells_ = std::move(cells);
  cols_ = cols;
  widths_.resize(static_cast<size_t>(cols), 800);
  hidden_.resize(static_cast<size_t>(cols), false);
  comboLists_.resize(static_cast<size_t>(cols));
  Changed();
}

const std::string& Grid::Text(int row, int col) const {
  return Inside(row, col) ? cells_[Index(row, col)] : kEmpty;
}

void Grid::SetText(int row, int col, std::string_view text) {
  if (!Inside(row, col)) return;
  cells_[Index(row, col)] = std::string(text);
  Changed();
}

void Grid::ClearCells() {
  for (int r = fixedRows_; r < rows_; ++r)
    for (int c = 0; c < cols_; ++c) cells_[Index(r, c)].clear();
  Changed();
}

void Grid::SetColWidth(int col, int twips) {
  if (col < 0 || col >= cols_) return;
  widths_[static_cast<size_t>(col)] = twips;
  Changed();
}

int Grid::ColWidth(int col) const { return col >= 0 && col < cols_ ? widths_[static_cast<size_t>(col)] : 0; }

void Grid::SetColHidden(int col, bool hidden) {
  if (col < 0 || col >= cols_) return;
  hidden_[static_cast<size_t>(col)] = hidden;
  Changed();
}

bool Grid::ColHidden(int col) const { return col >= 0 && col < cols_ && hidden_[static_cast<size_t>(col)]; }

void Grid::SetColComboList(int col, std::string_view list) {
  if (col < 0 || col >= cols_) return;
  comboLists_[static_cast<size_t>(col)] = std::string(list);
}

const std::string& Grid::ColComboList(int col) const {
  return col >= 0 && col < cols_ ? comboLists_[static_cast<size_t>(col)] : kEmpty;
}

void Grid::SetCurrentCell(int row, int col) {
  row_ = row;
  col_ = col;
  Changed();
}

void Grid::SetTopRow(int row) {
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires. With 10 rows and 1 fixed, 0 becomes 1 and 50 becomes 9; with 1 row the result is 1.
  topRow_ = std::clamp(row, fixedRows_, std::max(fixedRows_, rows_ - 1));
  Changed();
}

bool Grid::RowSelected(int row) const { return std::binary_search(selected_.begin(), selected_.end(), row); }

void Grid::SetRowSelected(int row, bool selected) {
  // Inserting at the lower bound keeps selected_ sorted and free of duplicates, which the binary
  // search in RowSelected relies on.
  auto it = std::lower_bound(selected_.begin(), selected_.end(), row);
  const bool present = it != selected_.end() && *it == row;
  if (selected && !present && row >= 0 && row < rows_) selected_.insert(it, row);
  if (!selected && present) selected_.erase(it);
  Changed();
}

void Grid::ClearSelection() {
  selected_.clear();
  Changed();
}

void Grid::SetRedraw(bool on) {
  // Calls are not counted: one switch back on ends any number of switches off and reports once for
  // all the muted changes.
  const bool wasOff = !redraw_;
  redraw_ = on;
  if (on && wasOff) Changed();
}

void Grid::CommitPendingEdit() {
  // editing_ must still be true during the request, because OperatorCommitEdit returns at once
  // without it. It is cleared afterwards in case the hook is unset or commits nothing.
  if (editing_ && onEndEditRequest) onEndEditRequest();
  editing_ = false;
}

bool Grid::OperatorBeginEdit(int row, int col) {
  if (!Inside(row, col) || row < fixedRows_ || col < fixedCols_) return false;
  // The old edit must end before editRow_ and editCol_ are overwritten, or its text would land in
  // the new cell.
  if (editing_) CommitPendingEdit();
  if (row != row_ || col != col_) OperatorMoveTo(row, col);
  // Cleared before beforeEdit, so a limit set by the handler holds for this edit and none is left
  // over from the last. A refusal comes after the move, so the current cell stays on the new
  // position.
  editMaxLength_ = 0;
  bool cancel = false;
  if (events.beforeEdit) events.beforeEdit(row, col, cancel);
  if (cancel) return false;
  editing_ = true;
  editRow_ = row;
  editCol_ = col;
  return true;
}

void Grid::OperatorCommitEdit(std::string_view text) {
  if (!editing_) return;
  // Cleared before the callbacks below, so that a handler calling CommitPendingEdit does not
  // request this edit again.
  editing_ = false;
  if (editMaxLength_ > 0 && text.size() > static_cast<size_t>(editMaxLength_)) {
    text = text.substr(0, static_cast<size_t>(editMaxLength_));
  }
  SetText(editRow_, editCol_, text);
  if (events.afterEdit) events.afterEdit(editRow_, editCol_);
}

void Grid::OperatorCancelEdit() { editing_ = false; }

bool Grid::OperatorEdit(int row, int col, std::string_view text) {
  if (!OperatorBeginEdit(row, col)) return false;
  OperatorCommitEdit(text);
  return true;
}

void Grid::OperatorMoveTo(int row, int col) {
  if (!Inside(row, col)) return;
  if (editing_) CommitPendingEdit();
  // Taken before row_ and col_ are overwritten; a move to the same cell still reports a change but
  // fires no event.
  const bool moved = row != row_ || col != col_;
  row_ = row;
  col_ = col;
  Changed();
  if (moved && events.currentCellChanged) events.currentCellChanged();
}

void Grid::OperatorSelectRows(const std::vector<int>& rows) {
  selected_.clear();
  // Fixed and missing rows are dropped, then order and duplicates are put right: with 5 rows and 1
  // fixed, {4, 0, 2, 4, 9} gives {2, 4}.
  for (int r : rows)
    if (r >= fixedRows_ && r < rows_) selected_.push_back(r);
  std::sort(selected_.begin(), selected_.end());
  selected_.erase(std::unique(selected_.begin(), selected_.end()), selected_.end());
  Changed();
  if (events.selectionChanged) events.selectionChanged();
}

void Grid::OperatorLeftClick(int row, int col) {
  // Row 0 counts as a header only when another row exists; in a one-row grid the click moves the
  // current cell.
  if (row == 0 && rows_ >= 2) {
    if (events.headerLeftClick) events.headerLeftClick(col);
    return;
  }
  OperatorMoveTo(row, col);
}

void Grid::OperatorRightClick(int row, int col) {
  if (row == 0) {
    if (events.headerRightClick) events.headerRightClick(col);
  } else if (events.cellRightClick) {
    events.cellRightClick(row, col);
  }
  if (events.contextMenu) events.contextMenu(row, col);
}

void Grid::OperatorDoubleClick(int row, int col) {
  if (events.doubleClick) events.doubleClick(row, col);
}

void Grid::OperatorKeyDown(int key, bool shift, bool ctrl) {
  if (events.keyDown) events.keyDown(key, shift, ctrl);
}

void Grid::OperatorWheel(int delta) {
  if (events.wheel) events.wheel(delta);
}

}  // namespace talmiro::ui
