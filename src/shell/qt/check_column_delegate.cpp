/*
 * Shows a grid column holding "1" and "0" as check boxes and flips the value on a click or the
 * space bar. The state lives only in the grid's text: paint reads it through the model, and Toggle
 * writes it back through OperatorEdit, so the delegate keeps no copy that could fall out of step.
 */
#include "shell/qt/check_column_delegate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "shell/qt/grid_model.h"
#include "shell/qt/grid_view.h"

namespace talmiro::qt {

CheckColumnDelegate::CheckColumnDelegate(GridView& view) : QStyledItemDelegate(&view), view_(view) {}

void CheckColumnDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
  QStyleOptionViewItem base = option;
  initStyleOption(&base, index);
  // The style still draws the cell's background and selection, but without the digit, which would
  // otherwise show beneath the box.
  base.text.clear();
  QStyle* style = option.widget ? option.widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &base, painter, option.widget);

  const QString text = index.data(Qt::DisplayRole).toString();
  if (text != QLatin1String("1") && text != QLatin1String("0")) return;  // rows without a pattern
  QStyleOptionButton box;
  box.state = QStyle::State_Enabled | (text == QLatin1String("1") ? QStyle::State_On : QStyle::State_Off);
  const QSize size = style->sizeFromContents(QStyle::CT_CheckBox, &box, QSize(), option.widget);
  // The smallest measure keeps the box square and within the row: a size of 16 by 18 in a row 14
  // high gives 14.
  const int side = std::min({size.width(), size.height(), option.rect.height()});
  box.rect = QRect(option.rect.center().x() - side / 2, option.rect.center().y() - side / 2, side, side);
  style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, option.widget);
}

bool CheckColumnDelegate::Toggle(const QModelIndex& index) {
  const GridModel& model = *view_.gridModel();
  // The grid calls below take grid coordinates, so the model's row and column are converted first.
  const int row = model.gridRow(index.row());
  const int col = model.gridCol(index.column());
  const bool checked = view_.grid().Text(row, col) == "1";
  return view_.grid().OperatorEdit(row, col, checked ? "0" : "1");
}

bool CheckColumnDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) {
  if (!event) return false;
  if (event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // Acting on the release gives one toggle per click, and none when the button is let go outside
    // the cell.
    if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->position().toPoint())) return false;
    Toggle(index);
    return true;
  }
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
    Toggle(index);
    return true;
  }
  return false;
}

}  // namespace talmiro::qt
