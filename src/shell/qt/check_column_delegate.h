// A grid column shown as check boxes: a cell reading "1" is checked. A click or the space bar
// types the other value into the cell through the grid's edit rules, so the grid's owner
// decides what a check means.
#pragma once

#include <QStyledItemDelegate>

namespace talmiro::qt {

class GridView;

class CheckColumnDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit CheckColumnDelegate(GridView& view);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override {
    return nullptr;
  }
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

  // Types the other value into the cell; false when the grid refused the edit.
  bool Toggle(const QModelIndex& index);

 private:
  GridView& view_;
};

}  // namespace talmiro::qt
