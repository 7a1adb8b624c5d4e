/*
 * Presents a ui::Grid as a Qt table by shifting model indexes past the grid's fixed rows and
 * columns. Texts are read from the grid on each call, while the shape is a cached copy that
 * Refresh brings up to date. A change to the grid therefore has to be followed by Refresh before
 * the view's indexes fit it again.
 */
#include "shell/qt/grid_model.h"

#include <algorithm>

#include "shell/qt/qt_text.h"

namespace talmiro::qt {

GridModel::GridModel(ui::Grid& grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {
  rows_ = grid.rows();
  cols_ = grid.cols();
  // Clamped so that a grid with fewer rows than fixed rows, say 1 against 2, ends up with no model
  // rows.
  fixedRows_ = std::min(grid.fixedRows(), rows_);
  fixedCols_ = std::min(grid.fixedCols(), cols_);
}

// A table cell has no children, hence 0 for a valid parent. With 10 grid rows and 1 fixed there
// are 9 model rows, and model row 0 is grid row 1.
int GridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : std::max(0, rows_ - fixedRows_);
}

int GridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : std::max(0, cols_ - fixedCols_);
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
  const std::string& text = grid_.Text(gridRow(index.row()), gridCol(index.column()));
  // The editor starts from the cell's own text; what is shown drops a field's padding.
  return role == Qt::EditRole ? ToQt(text) : CellText(text);
}

// However many rows or columns are fixed, the header texts come from grid row 0 and grid column 0.
QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  if (orientation == Qt::Horizontal) {
    return fixedRows_ > 0 ? QVariant(ToQt(grid_.Text(0, gridCol(section)))) : QVariant();
  }
  return fixedCols_ > 0 ? QVariant(ToQt(grid_.Text(gridRow(section), 0))) : QVariant();
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // Whether a cell may be edited is the grid's before-edit rule, asked when an edit starts.
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

void GridModel::Refresh() {
  const int rows = grid_.rows();
  const int cols = grid_.cols();
  const int fixedRows = std::min(grid_.fixedRows(), rows);
  const int fixedCols = std::min(grid_.fixedCols(), cols);
  if (rows != rows_ || cols != cols_ || fixedRows != fixedRows_ || fixedCols != fixedCols_) {
    // The cached shape changes between begin and end, so that the view drops its old indexes along
    // with the old counts.
    beginResetModel();
    rows_ = rows;
    cols_ = cols;
    fixedRows_ = fixedRows;
    fixedCols_ = fixedCols;
    endResetModel();
    return;
  }
  // An empty table has no last cell or section to name, so the signals are held back.
  if (rowCount() > 0 && columnCount() > 0) {
    Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
  }
  if (columnCount() > 0) Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
  if (rowCount() > 0) Q_EMIT headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
}

}  // namespace talmiro::qt
