#include "shell/qt/grid_delegate.h"

#include <QComboBox>
#include <QLineEdit>

#include "shell/qt/grid_model.h"
#include "shell/qt/grid_view.h"
#include "shell/qt/qt_text.h"

namespace talmiro::qt {

GridDelegate::GridDelegate(GridView& view) : QStyledItemDelegate(&view), view_(view) {}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex& index) const {
  if (!view_.BeginEdit(index)) return nullptr;
  ui::Grid& grid = view_.grid();
  // The before-edit rule has just set the list and the limit for this edit.
  const std::string& list = grid.ColComboList(view_.gridModel()->gridCol(index.column()));
  QWidget* editor = nullptr;
  if (!list.empty()) {
    auto* combo = new QComboBox(parent);
    combo->addItems(ToQt(list).split(QLatin1Char('|')));
    editor = combo;
  } else {
    auto* line = new QLineEdit(parent);
    if (grid.editMaxLength() > 0) line->setMaxLength(grid.editMaxLength());
    line->setFrame(false);
    editor = line;
  }
  view_.EditorCreated(editor);
  return editor;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  const QString text = index.data(Qt::EditRole).toString();
  if (auto* combo = qobject_cast<QComboBox*>(editor)) {
    const int i = combo->findText(text, Qt::MatchFixedString);
    combo->setCurrentIndex(i >= 0 ? i : 0);
  } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
    line->setText(text);
  }
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex&) const {
  ui::Grid& grid = view_.grid();
  // A message box shown by the after-edit rule takes the focus from the editor, and Qt then
  // commits the same editor again: only the first commit counts.
  if (!grid.editing()) return;
  if (auto* combo = qobject_cast<QComboBox*>(editor)) {
    grid.OperatorCommitEdit(FromQt(combo->currentText()));
  } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
    grid.OperatorCommitEdit(FromQt(line->text()));
  }
}

void GridDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
  view_.EditorClosing(editor);
  QStyledItemDelegate::destroyEditor(editor, index);
}

}  // namespace talmiro::qt
