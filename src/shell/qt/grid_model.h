// A thin table model over the Grid port: the grid's fixed header row and number column become
// the view's headers, every other cell a model cell. The grid holds the texts; the model only
// tells the view when the grid's shape or texts changed.
#pragma once

#include <QAbstractTableModel>

#include "ui/grid.h"

namespace talmiro::qt {

class GridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit GridModel(ui::Grid& grid, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // The grid changed: a new shape resets the model, otherwise every cell is announced.
  void Refresh();

  ui::Grid& grid() const { return grid_; }
  int gridRow(int modelRow) const { return modelRow + fixedRows_; }
  int gridCol(int modelCol) const { return modelCol + fixedCols_; }
  int modelRow(int gridRow) const { return gridRow - fixedRows_; }
  int modelCol(int gridCol) const { return gridCol - fixedCols_; }

 private:
  ui::Grid& grid_;
  // The shape the view knows; the grid's may have changed until Refresh.
  int rows_ = 0;
  int cols_ = 0;
  int fixedRows_ = 0;
  int fixedCols_ = 0;
};

}  // namespace talmiro::qt
