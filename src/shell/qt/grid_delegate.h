// The in-place editors of a GridView: a line edit with the grid's length limit, or a drop-down
// list when the column has a combo list ("S|C"). An edit exists only when the grid's
// before-edit rule allowed it; its text goes back through OperatorCommitEdit.
#pragma once

#include <QStyledItemDelegate>

namespace talmiro::qt {

class GridView;

class GridDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit GridDelegate(GridView& view);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

 private:
  GridView& view_;
};

}  // namespace talmiro::qt
