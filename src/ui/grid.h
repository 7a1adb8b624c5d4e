// The Grid port: an in-memory table grid with the operations the system's tables use (cell
// texts, fixed header row and number column, current cell, top row, selected rows, hidden
// columns, widths in twips, per-column drop-down lists, an edit length limit, redraw on/off)
// and the operator's events. Logic fills it and subscribes to `events`; a shell draws it,
// listens to `onChanged` and forwards the operator's actions through the Operator* calls.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace talmiro::ui {

// Key codes of the key-down event (the platform's virtual key numbers).
constexpr int kKeyDelete = 0x2E;
constexpr int kKeyF5 = 0x74;

class Grid {
 public:
  struct Events {
    // An edit is about to start in (row, col); set cancel to refuse it. The handler may set the
    // edit length limit and the column's drop-down list for this edit.
    std::function<void(int row, int col, bool& cancel)> beforeEdit;
    // The operator's text is in the cell.
    std::function<void(int row, int col)> afterEdit;
    std::function<void()> currentCellChanged;
    std::function<void()> selectionChanged;
    std::function<void(int col)> headerLeftClick;
    std::function<void(int col)> headerRightClick;
    std::function<void(int row, int col)> cellRightClick;
    // The right button was released over (row, col): the place for a context menu.
    std::function<void(int row, int col)> contextMenu;
    std::function<void(int row, int col)> doubleClick;
    std::function<void(int key, bool shift, bool ctrl)> keyDown;
    // delta > 0: the wheel turned forward.
    std::function<void(int delta)> wheel;
  };

  Grid();

  // Shape.
  void SetRows(int rows);
  void SetCols(int cols);
  int rows() const { return rows_; }
  int cols() const { return cols_; }
  void SetFixedRows(int n) { fixedRows_ = n; Changed(); }
  void SetFixedCols(int n) { fixedCols_ = n; Changed(); }
  int fixedRows() const { return fixedRows_; }
  int fixedCols() const { return fixedCols_; }

  // Cells; a cell outside the grid reads as empty and ignores writes.
  const std::string& Text(int row, int col) const;
  void SetText(int row, int col, std::string_view text);
  // The text of the current cell.
  const std::string& CurrentText() const { return Text(row_, col_); }
  void SetCurrentText(std::string_view text) { SetText(row_, col_, text); }
  // Empties every cell below the fixed rows.
  void ClearCells();

  // Columns.
  void SetColWidth(int col, int twips);
  int ColWidth(int col) const;
  void SetColHidden(int col, bool hidden);
  bool ColHidden(int col) const;
  // "S|C" style list of the choices of a column; empty = free text.
  void SetColComboList(int col, std::string_view list);
  const std::string& ColComboList(int col) const;
  // The longest text the next edit accepts; 0 = no limit.
  void SetEditMaxLength(int n) { editMaxLength_ = n; }
  int editMaxLength() const { return editMaxLength_; }

  // Current cell, top row and selection.
  int row() const { return row_; }
  int col() const { return col_; }
  // Moves the current cell without firing an event (as the program does).
  void SetCurrentCell(int row, int col);
  int topRow() const { return topRow_; }
  void SetTopRow(int row);
  // The selected rows in ascending order.
  const std::vector<int>& SelectedRows() const { return selected_; }
  bool RowSelected(int row) const;
  void SetRowSelected(int row, bool selected);
  void ClearSelection();

  // Drawing.
  void SetRedraw(bool on);
  bool redraw() const { return redraw_; }

  // Editing state.
  bool editing() const { return editing_; }
  // Ends an edit in progress (the shell commits its editor's text). Every command that reads
  // the table calls this first.
  void CommitPendingEdit();

  // The operator's actions, forwarded by a shell or a script.
  bool OperatorBeginEdit(int row, int col);
  void OperatorCommitEdit(std::string_view text);
  void OperatorCancelEdit();
  // Begin and commit in one (a script's "edit" line); false when the edit was refused.
  bool OperatorEdit(int row, int col, std::string_view text);
  void OperatorMoveTo(int row, int col);
  void OperatorSelectRows(const std::vector<int>& rows);
  void OperatorLeftClick(int row, int col);
  void OperatorRightClick(int row, int col);
  void OperatorDoubleClick(int row, int col);
  void OperatorKeyDown(int key, bool shift = false, bool ctrl = false);
  void OperatorWheel(int delta);

  Events events;
  // The shell's hooks: the model changed (redraw when redraw is on); end the editor now.
  std::function<void()> onChanged;
  std::function<void()> onEndEditRequest;

 private:
  void Changed();
  size_t Index(int row, int col) const { return static_cast<size_t>(row) * static_cast<size_t>(cols_) + static_cast<size_t>(col); }
  bool Inside(int row, int col) const { return row >= 0 && col >= 0 && row < rows_ && col < cols_; }

  int rows_ = 0;
  int cols_ = 0;
  int fixedRows_ = 1;
  int fixedCols_ = 1;
  std::vector<std::string> cells_;
  std::vector<int> widths_;
  std::vector<bool> hidden_;
  std::vector<std::string> comboLists_;
  int editMaxLength_ = 0;
  int row_ = 1;
  int col_ = 1;
  int topRow_ = 1;
  std::vector<int> selected_;
  bool redraw_ = true;
  bool editing_ = false;
  int editRow_ = 0;
  int editCol_ = 0;
};

}  // namespace talmiro::ui
