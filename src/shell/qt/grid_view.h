// The Grid port on screen: a table view over GridModel that draws the grid's state (shape,
// widths in twips, hidden columns, current cell, top row, selected rows) whenever the grid
// announces a change, and forwards the operator's actions to the grid's Operator* calls. Edits
// start through the grid's before-edit rule, which may refuse them or set the length limit
// and the column's drop-down list.
#pragma once

#include <QPointer>
#include <QTableView>
#include <functional>
#include <vector>

#include "ui/grid.h"

namespace talmiro::qt {

class GridModel;

// Twips (1/1440 inch) and pixels at a logical DPI.
int PixelsOfTwips(int twips, int dpi);
int TwipsOfPixels(int pixels, int dpi);

class GridView : public QTableView {
  Q_OBJECT

 public:
  explicit GridView(ui::Grid& grid, QWidget* parent = nullptr);
  ~GridView() override;

  ui::Grid& grid() const { return grid_; }
  GridModel* gridModel() const { return model_; }
  // Draws the grid's current state now (the grid calls it through onChanged).
  void Sync();
  // The view index of a grid cell (invalid for the header row and the number column).
  QModelIndex IndexOf(int gridRow, int gridCol) const;
  // The cell's rectangle in viewport coordinates; for the header row and number column the
  // section's rectangle in its header's coordinates.
  QRect CellRect(int gridRow, int gridCol) const;
  // The editor open at the moment, or nullptr.
  QWidget* openEditor() const { return editor_; }

  // Called by the delegate.
  bool BeginEdit(const QModelIndex& index);
  void EditorCreated(QWidget* editor) { editor_ = editor; }
  void EditorClosing(QWidget* editor);

 protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SyncColumns();
  void SyncCurrentAndSelection();
  void SyncTopRow();
  void CommitOpenEditor();
  // Hands an operator's action to the grid while Qt's own state is still changing.
  void Forward(const std::function<void()>& action);
  void ColumnResized(int section, int oldSize, int newSize);
  void HeaderContextMenu(Qt::Orientation orientation, const QPoint& pos);
  std::vector<int> ViewSelectedRows() const;
  int dpi() const;

  ui::Grid& grid_;
  GridModel* model_;
  QPointer<QWidget> editor_;
  bool syncing_ = false;
  int forwarding_ = 0;
  bool pendingSync_ = false;
  // The widths last set, in pixels, per grid column.
  std::vector<int> shownWidths_;
};

}  // namespace talmiro::qt
