/*
 * Renders a Dialog model as Qt widgets and carries the operator's input back into it. The
 * constructor runs a hand-made layout or the generic one, and both get their widgets from
 * WidgetFor. A widget's handler writes the new value into the model and calls PressControl or
 * ChangedControl, which inform the model and then call Refresh. Refresh copies the model's state
 * to the widgets and closes the window once the model has ended; changes that start in the model
 * arrive through QueueRefresh. While refreshing_ is set, selection changes are not taken as input,
 * and finishing_ marks a close already under way.
 */
#include "shell/qt/dialog_window.h"

#include <algorithm>
#include <QItemSelection>

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTableWidget>
#include <algorithm>
#include <set>

#include "app/help.h"
#include "shell/qt/dialog_layouts.h"
#include "shell/qt/grid_view.h"
#include "shell/qt/qt_text.h"

namespace talmiro::qt {
namespace {

bool IsOkOrCancel(const ui::Control& c) {
  return c.kind == ui::ControlKind::kButton && (c.id == ui::kIdOk || c.id == ui::kIdCancel);
}

QStringList ItemsOf(const std::vector<std::string>& items) {
  QStringList out;
  for (const std::string& item : items) out << ToQt(item);
  return out;
}

// Every column as wide as its widest text; the table as wide as its columns where the screen
// allows.
void FitColumns(QTableWidget& table) {
  table.resizeColumnsToContents();
  int width = 0;
  for (int c = 0; c < table.columnCount(); ++c) {
    table.setColumnWidth(c, std::min(table.columnWidth(c) + 12, 480));
    width += table.columnWidth(c);
  }
  // Columns of 112, 112 and 112 pixels with a scroll bar of 16 ask for 336 + 16 + 8 = 360; a sum
  // below 320 or above 1000 is held at that bound.
  table.setMinimumWidth(std::clamp(width + table.verticalScrollBar()->sizeHint().width() + 8, 320, 1000));
}

QStringList ListItems(const QListWidget& list) {
  QStringList out;
  for (int i = 0; i < list.count(); ++i) out << list.item(i)->text();
  return out;
}

QStringList ComboItems(const QComboBox& combo) {
  QStringList out;
  for (int i = 0; i < combo.count(); ++i) out << combo.itemText(i);
  return out;
}

}  // namespace

DialogWindow::DialogWindow(ui::Dialog& dialog, QWidget* parent) : QDialog(parent), dialog_(dialog) {
  setWindowTitle(ToQt(dialog.caption()));
  setObjectName(ToQt(dialog.caption()));
  setModal(true);
  if (!ApplyHandMadeLayout(*this)) BuildGenericLayout();
  // A model that changes from a timer tick (a batch run's progress) is shown again.
  dialog_.onModelChanged = [this] { QueueRefresh(); };
}

// The callback captures this window, so it must not outlive it; the model in turn must outlive the
// window, which holds it by reference.
DialogWindow::~DialogWindow() { dialog_.onModelChanged = nullptr; }

void DialogWindow::QueueRefresh() {
  if (refreshQueued_) return;
  refreshQueued_ = true;
  QMetaObject::invokeMethod(this, [this] {
    // Cleared before Refresh, so that a change the model reports during the refresh queues another
    // one instead of being dropped.
    refreshQueued_ = false;
    Refresh();
  }, Qt::QueuedConnection);
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
    app::OpenHelpPage(app::HelpPageOfDialog(dialog_.caption()));
    return;
  }
  // QDialog turns Esc into reject(), which ends up as the model's Cancel.
  QDialog::keyPressEvent(event);
}

int DialogWindow::Run(ui::Dialog& dialog, QWidget* parent) {
  // Init comes first because the constructor already reads the model's caption and controls.
  dialog.Init();
  DialogWindow window(dialog, parent);
  window.Refresh();
  // A model that ended during Init has been through done() in the Refresh above. exec() would show
  // the window again, and with finishing_ set no later Refresh would end it.
  if (!dialog.ended()) window.exec();
  return dialog.result();
}

QWidget* DialogWindow::WidgetFor(int id) {
  // The QPointer turns null when Qt deletes the widget, and a new one is then made. Qt's Tab order
  // follows creation, so by default it is the order in which the layout first asks for the
  // widgets.
  if (auto it = widgets_.find(id); it != widgets_.end() && it->second) return it->second;
  ui::Control* control = dialog_.Find(id);
  if (!control) return nullptr;
  QWidget* widget = MakeWidget(*control);
  widgets_[id] = widget;
  return widget;
}

// Call this before anything asks WidgetFor for the same id; otherwise the widget made there stays
// a child of the window but is no longer refreshed.
void DialogWindow::UseWidget(int id, QWidget* widget) {
  widgets_[id] = widget;
  ownContents_[id] = true;
}

void DialogWindow::PressControl(int id) {
  dialog_.Press(id);
  Refresh();
}

// Changed gets only the id, so the caller must have written the new value into the model's control
// before this call.
void DialogWindow::ChangedControl(int id) {
  dialog_.Changed(id);
  Refresh();
}

// The handlers keep the id and look the control up at each event, so they do not rely on the
// reference passed here. Check marks, list items, table cells and selections are left for the
// first Refresh to fill in.
QWidget* DialogWindow::MakeWidget(ui::Control& control) {
  const int id = control.id;
  QWidget* widget = nullptr;
  switch (control.kind) {
    case ui::ControlKind::kButton: {
      auto* button = new QPushButton(ToQt(control.caption), this);
      // Qt makes push buttons in a dialog auto-default, so Enter would press whichever has the
      // focus. With that off, Enter goes to the button the model marks as default.
      button->setAutoDefault(false);
      button->setDefault(control.isDefault);
      connect(button, &QPushButton::clicked, this, [this, id] { PressControl(id); });
      widget = button;
      break;
    }
    case ui::ControlKind::kLabel:
      widget = new QLabel(ToQt(control.caption), this);
      break;
    case ui::ControlKind::kEdit: {
      auto* edit = new QLineEdit(ToQt(control.text), this);
      if (control.maxLength > 0) edit->setMaxLength(control.maxLength);
      // A field for a letter or a small number is as wide as what it takes.
      if (control.maxLength > 0 && control.maxLength <= 8) {
        // With a W 12 pixels wide, a field for 3 characters is at most 12 * 4 + 16 = 64 pixels
        // wide; from 9 characters on the layout decides.
        edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('W')) * (control.maxLength + 1) + 16);
      }
      // textEdited reports typing but not setText, so a text written by RefreshWidget does not
      // come back as input.
      connect(edit, &QLineEdit::textEdited, this, [this, id](const QString& text) {
        if (ui::Control* c = dialog_.Find(id)) c->text = FromQt(text);
        ChangedControl(id);
      });
      widget = edit;
      break;
    }
    case ui::ControlKind::kCheckBox: {
      auto* box = new QCheckBox(ToQt(control.caption), this);
      connect(box, &QCheckBox::clicked, this, [this, id](bool checked) {
        if (ui::Control* c = dialog_.Find(id)) c->checked = checked;
        ChangedControl(id);
      });
      widget = box;
      break;
    }
    case ui::ControlKind::kRadioGroup: {
      auto* box = new QGroupBox(ToQt(control.caption), this);
      auto* layout = new QVBoxLayout(box);
      auto* buttons = new QButtonGroup(box);
      for (size_t i = 0; i < control.items.size(); ++i) {
        auto* radio = new QRadioButton(ToQt(control.items[i]), box);
        // The button's id is its item index, which lets the click handler store it as the
        // selection directly.
        buttons->addButton(radio, static_cast<int>(i));
        layout->addWidget(radio);
      }
      // Refresh blocks the signals of the group box but not of this button group; idClicked is
      // used because setChecked does not raise it.
      connect(buttons, &QButtonGroup::idClicked, this, [this, id](int item) {
        if (ui::Control* c = dialog_.Find(id)) c->selected = item;
        ChangedControl(id);
      });
      widget = box;
      break;
    }
    case ui::ControlKind::kListBox: {
      auto* list = new QListWidget(this);
      list->setSelectionMode(control.multiSelect ? QAbstractItemView::ExtendedSelection
                                                 : QAbstractItemView::SingleSelection);
      connect(list, &QListWidget::itemSelectionChanged, this, [this, id, list] {
        // Unlike a click signal, this one also follows selections made by code, which during a
        // Refresh are the model's own state.
        if (refreshing_) return;
        ui::Control* c = dialog_.Find(id);
        if (!c) return;
        c->selection.clear();
        for (int i = 0; i < list->count(); ++i)
          if (list->item(i)->isSelected()) c->selection.push_back(i);
        c->selected = list->currentRow();
        // With single selection the chosen row counts, not the current one, which can remain after
        // the selection is gone: no chosen row gives -1. With multiple selection, selected stays
        // the current row.
        if (!c->multiSelect) c->selected = c->selection.empty() ? -1 : c->selection.front();
        ChangedControl(id);
      });
      // A double click chooses the item, as in the framework's lists.
      connect(list, &QListWidget::itemDoubleClicked, this, [this] {
        // PressControl does not look at these states itself, so without the test a double click
        // could press an OK that is disabled or hidden.
        if (const ui::Control* ok = dialog_.Find(ui::kIdOk); ok && ok->enabled && ok->visible) PressControl(ui::kIdOk);
      });
      widget = list;
      break;
    }
    case ui::ControlKind::kComboBox: {
      auto* combo = new QComboBox(this);
      connect(combo, &QComboBox::activated, this, [this, id, combo](int item) {
        if (ui::Control* c = dialog_.Find(id)) {
          c->selected = item;
          c->text = FromQt(combo->itemText(item));
        }
        ChangedControl(id);
      });
      widget = combo;
      break;
    }
    case ui::ControlKind::kGrid: {
      // A grid of the Grid port is the grid view over it, with the port's edit rules.
      if (ui::Grid* grid = dialog_.GridOf(id)) {
        widget = MakeGridView(id, *grid);
        break;
      }
      auto* table = new QTableWidget(this);
      table->setEditTriggers(QAbstractItemView::NoEditTriggers);
      table->setSelectionBehavior(QAbstractItemView::SelectRows);
      table->setSelectionMode(control.multiSelect ? QAbstractItemView::ExtendedSelection
                                                  : QAbstractItemView::SingleSelection);
      table->verticalHeader()->setVisible(false);
      // One line a row: a path is cut at the column's end rather than wrapped into a tall row.
      table->setWordWrap(false);
      table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
      if (control.multiSelect) {
        // The chosen rows, in the order of the table.
        connect(table, &QTableWidget::itemSelectionChanged, this, [this, id, table] {
          if (refreshing_) return;
          ui::Control* c = dialog_.Find(id);
          if (!c) return;
          c->selection.clear();
          for (const QModelIndex& index : table->selectionModel()->selectedRows()) c->selection.push_back(index.row());
          // Qt promises no order for selectedRows(): rows delivered as 5, 2 are stored as 2, 5.
          std::sort(c->selection.begin(), c->selection.end());
          c->selected = table->currentRow();
          ChangedControl(id);
        });
      } else {
        // This also fires when the current cell moves within one row, so Changed can come again
        // with the same row; row is -1 when there is no current cell.
        connect(table, &QTableWidget::currentCellChanged, this, [this, id](int row) {
          if (refreshing_) return;
          if (ui::Control* c = dialog_.Find(id)) c->selected = row;
          ChangedControl(id);
        });
      }
      widget = table;
      break;
    }
    case ui::ControlKind::kGroup:
      widget = new QGroupBox(ToQt(control.caption), this);
      break;
  }
  widget->setObjectName(QStringLiteral("control%1").arg(id));
  return widget;
}

// A grid of the Grid port: drawn and driven by the grid widget, the rest of the window shown
// again after each of the grid's changes (a current-row event may change a label).
QWidget* DialogWindow::MakeGridView(int id, ui::Grid& grid) {
  auto* view = new GridView(grid, this);
  // A column the system made too narrow for the desktop's font grows to its widest text, so
  // that no size is cut short.
  const int dpi = view->logicalDpiX();
  for (int c = 0; c < grid.cols(); ++c) {
    if (grid.ColHidden(c)) continue;
    int needed = 0;
    for (int r = 0; r < grid.rows(); ++r) needed = std::max(needed, view->fontMetrics().horizontalAdvance(ToQt(grid.Text(r, c))));
    needed = std::min(needed + 12, 320);
    // Columns are only widened. Text 90 pixels wide needs 102; at 96 dpi a pixel is 15 twips, so a
    // column of 900 twips (60 pixels) grows to about 1530. Text of 400 pixels asks for the cap of
    // 320.
    if (needed > PixelsOfTwips(grid.ColWidth(c), dpi)) grid.SetColWidth(c, TwipsOfPixels(needed, dpi));
  }
  // Wide enough for every column where the screen allows.
  int width = 0;
  for (int c = 0; c < grid.cols(); ++c)
    if (!grid.ColHidden(c)) width += PixelsOfTwips(grid.ColWidth(c), dpi);
  view->setMinimumSize(std::clamp(width + view->verticalScrollBar()->sizeHint().width() + 8, 320, 1000), 240);
  // Keeps RefreshWidget out of its table branch, which casts to QTableWidget and fills the cells
  // from the Control, while this view shows the Grid.
  ownContents_[id] = true;
  std::function<void()> sync = grid.onChanged;
  grid.onChanged = [this, sync] {
    if (sync) sync();
    QueueRefresh();
  };
  return view;
}

void DialogWindow::RefreshWidget(const ui::Control& c, QWidget* widget) {
  widget->setEnabled(c.enabled);
  widget->setVisible(c.visible);
  // A disabled control says why (Qt shows tool tips of disabled widgets too).
  widget->setToolTip(c.enabled ? QString() : ToQt(c.disabledHint));
  // Stands before the ownContents_ test, so the caption label of a widget with its own contents
  // follows the model too.
  if (auto label = captionLabels_.find(c.id); label != captionLabels_.end() && label->second) {
    label->second->setText(ToQt(c.caption));
    label->second->setEnabled(c.enabled);
    label->second->setVisible(c.visible);
  }
  // The casts below fit the widgets MakeWidget builds itself; a layout's own widget or a grid view
  // must not reach them.
  if (ownContents_.count(c.id)) return;
  switch (c.kind) {
    case ui::ControlKind::kButton:
      static_cast<QPushButton*>(widget)->setText(ToQt(c.caption));
      break;
    case ui::ControlKind::kLabel:
      static_cast<QLabel*>(widget)->setText(ToQt(c.caption));
      break;
    case ui::ControlKind::kEdit: {
      auto* edit = static_cast<QLineEdit*>(widget);
      // Rewriting an unchanged text would move the operator's cursor.
      if (edit->text() != ToQt(c.text)) edit->setText(ToQt(c.text));
      edit->setReadOnly(c.readOnly);
      if (c.maxLength > 0) edit->setMaxLength(c.maxLength);
      break;
    }
    case ui::ControlKind::kCheckBox: {
      auto* box = static_cast<QCheckBox*>(widget);
      box->setText(ToQt(c.caption));
      box->setChecked(c.checked);
      break;
    }
    case ui::ControlKind::kRadioGroup: {
      auto* box = static_cast<QGroupBox*>(widget);
      box->setTitle(ToQt(c.caption));
      const QList<QRadioButton*> radios = box->findChildren<QRadioButton*>();
      for (qsizetype i = 0; i < radios.size(); ++i) {
        if (i < static_cast<qsizetype>(c.items.size())) radios[i]->setText(ToQt(c.items[static_cast<size_t>(i)]));
        // Going from item 0 to item 2, the exclusive group ignores the uncheck of radio 0, and
        // checking radio 2 then clears it.
        radios[i]->setChecked(i == c.selected);
      }
      break;
    }
    case ui::ControlKind::kListBox: {
      auto* list = static_cast<QListWidget*>(widget);
      const QStringList items = ItemsOf(c.items);
      // Refresh runs after every input, and clear() would lose the scroll position and the current
      // row each time, so the list is refilled only when its texts differ.
      if (ListItems(*list) != items) {
        list->clear();
        list->addItems(items);
      }
      std::set<int> chosen(c.selection.begin(), c.selection.end());
      // For single selection, selected wins over the selection list: selected 3 with selection {1}
      // marks row 3.
      if (!c.multiSelect && c.selected >= 0) chosen = {c.selected};
      for (int i = 0; i < list->count(); ++i) list->item(i)->setSelected(chosen.count(i) > 0);
      // NoUpdate moves the current row without disturbing the selection just set.
      if (c.selected >= 0 && c.selected < list->count()) list->setCurrentRow(c.selected, QItemSelectionModel::NoUpdate);
      break;
    }
    case ui::ControlKind::kComboBox: {
      auto* combo = static_cast<QComboBox*>(widget);
      const QStringList items = ItemsOf(c.items);
      if (ComboItems(*combo) != items) {
        combo->clear();
        combo->addItems(items);
      }
      // An index outside the items, such as 3 with three items, shows no choice.
      combo->setCurrentIndex(c.selected >= 0 && c.selected < combo->count() ? c.selected : -1);
      break;
    }
    case ui::ControlKind::kGrid: {
      auto* table = static_cast<QTableWidget*>(widget);
      // The columns fit their contents when the grid first gets rows or changes its columns,
      // never while the operator works in it.
      const bool reshaped = table->columnCount() != static_cast<int>(c.columns.size()) ||
                            (table->rowCount() == 0 && !c.cells.empty());
      // reshaped must be worked out before this point, since the calls below make the table's
      // counts match the model's.
      table->setColumnCount(static_cast<int>(c.columns.size()));
      table->setHorizontalHeaderLabels(ItemsOf(c.columns));
      table->setRowCount(static_cast<int>(c.cells.size()));
      for (size_t r = 0; r < c.cells.size(); ++r) {
        for (size_t col = 0; col < c.cells[r].size() && col < c.columns.size(); ++col) {
          const QString text = CellText(c.cells[r][col]);
          QTableWidgetItem* item = table->item(static_cast<int>(r), static_cast<int>(col));
          if (!item) {
            table->setItem(static_cast<int>(r), static_cast<int>(col), new QTableWidgetItem(text));
          } else if (item->text() != text) {
            item->setText(text);
          }
        }
      }
      if (reshaped) FitColumns(*table);
      if (c.multiSelect) {
        // The rows are gathered and applied in one step, because calling selectRow for each would
        // replace the row selected before it. Row numbers outside the table are skipped.
        QItemSelection rows;
        for (const int row : c.selection) {
          if (row >= 0 && row < table->rowCount()) {
            rows.select(table->model()->index(row, 0), table->model()->index(row, table->columnCount() - 1));
          }
        }
        table->selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
      } else if (c.selected >= 0 && c.selected < table->rowCount()) {
        table->selectRow(c.selected);
      }
      break;
    }
    case ui::ControlKind::kGroup:
      static_cast<QGroupBox*>(widget)->setTitle(ToQt(c.caption));
      break;
  }
}

void DialogWindow::Refresh() {
  // A nested call, for example from onRefresh through PressControl, returns here and leaves the
  // work to the pass already running.
  if (refreshing_) return;
  refreshing_ = true;
  setWindowTitle(ToQt(dialog_.caption()));
  for (const ui::Control& c : dialog_.controls()) {
    auto it = widgets_.find(c.id);
    // Controls the layout never asked a widget for are passed over; none is created here.
    if (it == widgets_.end() || !it->second) continue;
    const QSignalBlocker block(it->second);
    RefreshWidget(c, it->second);
  }
  setEnabled(dialog_.windowEnabled());
  // Runs with refreshing_ still set, so a selection the hook changes is not written back as the
  // operator's input.
  if (onRefresh) onRefresh();
  refreshing_ = false;
  if (dialog_.ended() && !finishing_) {
    // Set before done(), so that a reject or close event arising from the close goes to QDialog
    // instead of pressing Cancel again. Qt gets only Accepted or Rejected; Run returns the model's
    // own result.
    finishing_ = true;
    done(dialog_.result() == 0 ? QDialog::Rejected : QDialog::Accepted);
  }
}

void DialogWindow::reject() {
  if (finishing_) {
    QDialog::reject();
    return;
  }
  // The window does not close by itself: if the model stays open after Cancel, so does the window,
  // and Refresh closes it only once the model has ended.
  PressControl(ui::kIdCancel);
}

void DialogWindow::closeEvent(QCloseEvent* event) {
  if (finishing_) {
    QDialog::closeEvent(event);
    return;
  }
  // Close events start out accepted, so without this Qt would hide the window even when the model
  // stays open.
  event->ignore();
  PressControl(ui::kIdCancel);
}

bool DialogWindow::IsField(const ui::Control& c) {
  return c.kind == ui::ControlKind::kEdit || c.kind == ui::ControlKind::kComboBox;
}

QLabel* DialogWindow::CaptionLabel(const ui::Control& field) {
  auto* label = new QLabel(ToQt(field.caption), this);
  label->setObjectName(QStringLiteral("label%1").arg(field.id));
  // A long caption wraps within a column of a fixed width, so that the form stays narrow and
  // every wrapped line is given its height.
  const int column = label->fontMetrics().averageCharWidth() * 48;
  // With an average character of 7 pixels the column is 336 wide: a caption of 400 wraps, one of
  // 300 keeps its natural width.
  if (label->fontMetrics().horizontalAdvance(label->text()) > column) {
    label->setWordWrap(true);
    label->setFixedWidth(column);
  }
  label->setBuddy(WidgetFor(field.id));
  captionLabels_[field.id] = label;
  return label;
}

// Places the controls of one group in model order and calls itself for each group box it meets, so
// nested boxes come out nested.
void DialogWindow::LayOutGroup(QBoxLayout* into, int group, const std::set<int>& groups) {
  const std::vector<ui::Control>& controls = dialog_.controls();
  const auto inGroup = [&](const ui::Control& c) {
    // A group number without a box counts as the window itself, so the control still appears:
    // group 7 with boxes 3 and 5 gives 0.
    const int owner = groups.count(c.group) ? c.group : 0;
    // A box that names itself as its group is skipped, as it would otherwise be laid out inside
    // itself without end.
    if (owner != group || (c.kind == ui::ControlKind::kGroup && c.id == group)) return false;
    return !(group == 0 && IsOkOrCancel(c));
  };
  int checkBoxes = 0;
  for (const ui::Control& c : controls)
    if (inGroup(c) && c.kind == ui::ControlKind::kCheckBox) ++checkBoxes;
  // Four check boxes stay in one column, five go into two.
  const int checkColumns = checkBoxes > 4 ? 2 : 1;

  // The form's rows and the check box block each sit where their first control stands; the
  // check boxes follow the form when it comes first.
  QFormLayout* form = nullptr;
  QGridLayout* checks = nullptr;
  int placedChecks = 0;
  QHBoxLayout* buttonRow = nullptr;
  const auto formRows = [&] {
    if (!form) {
      form = new QFormLayout;
      form->setRowWrapPolicy(QFormLayout::DontWrapRows);
      form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
      form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      into->addLayout(form);
    }
    return form;
  };
  for (size_t i = 0; i < controls.size(); ++i) {
    const ui::Control& c = controls[i];
    if (!inGroup(c)) continue;
    // Buttons share a row only while no other kind of control of this group comes between them:
    // button, button, edit, button gives two rows.
    if (c.kind != ui::ControlKind::kButton) buttonRow = nullptr;
    switch (c.kind) {
      case ui::ControlKind::kButton:
        // A row of buttons keeps their natural widths, from the left: a lone button is not
        // stretched across the window.
        if (!buttonRow) {
          buttonRow = new QHBoxLayout;
          buttonRow->addStretch(1);
          into->addLayout(buttonRow);
        }
        // The stretch stays last: the first button goes in at 0, the second at 1, each just before
        // it.
        buttonRow->insertWidget(buttonRow->count() - 1, WidgetFor(c.id));
        break;
      case ui::ControlKind::kGroup: {
        auto* box = static_cast<QGroupBox*>(WidgetFor(c.id));
        auto* inner = new QVBoxLayout(box);
        LayOutGroup(inner, c.id, groups);
        into->addWidget(box);
        break;
      }
      case ui::ControlKind::kCheckBox:
        if (!checks) {
          checks = new QGridLayout;
          checks->setObjectName(QStringLiteral("checkBoxes%1").arg(group));
          // With the form at index 2 the check boxes go in at 3, ahead of whatever was added after
          // the form; without a form they go at the end.
          const int formAt = form ? into->indexOf(form) : -1;
          into->insertLayout(formAt >= 0 ? formAt + 1 : into->count(), checks);
        }
        // In two columns, check boxes 0, 1 and 2 land at row 0 column 0, row 0 column 1 and row 1
        // column 0.
        checks->addWidget(WidgetFor(c.id), placedChecks / checkColumns, placedChecks % checkColumns);
        ++placedChecks;
        break;
      case ui::ControlKind::kLabel:
        // A label directly before a field without a caption, in the same group, becomes that
        // field's row label. A field with its own caption gets a CaptionLabel instead.
        if (i + 1 < controls.size() && controls[i + 1].group == c.group && IsField(controls[i + 1]) &&
            controls[i + 1].caption.empty()) {
          auto* label = static_cast<QLabel*>(WidgetFor(c.id));
          label->setBuddy(WidgetFor(controls[i + 1].id));
          formRows()->addRow(label, WidgetFor(controls[i + 1].id));
          // The field was placed together with its label, so the loop must not add it again.
          ++i;
          break;
        }
        into->addWidget(WidgetFor(c.id));
        break;
      case ui::ControlKind::kEdit:
      case ui::ControlKind::kComboBox:
        if (c.caption.empty()) {
          formRows()->addRow(WidgetFor(c.id));
        } else {
          formRows()->addRow(CaptionLabel(c), WidgetFor(c.id));
        }
        break;
      default:
        // A radio group already shows its caption as the title of its box.
        if (!c.caption.empty() && c.kind != ui::ControlKind::kRadioGroup) into->addWidget(CaptionLabel(c));
        // Grids and lists get stretch 1, so they take up the spare height rather than the other
        // controls.
        into->addWidget(WidgetFor(c.id), c.kind == ui::ControlKind::kGrid || c.kind == ui::ControlKind::kListBox ? 1 : 0);
        break;
    }
  }
}

void DialogWindow::BuildGenericLayout() {
  auto* main = new QVBoxLayout(this);
  // Collected before the layout starts, because a box may stand after its members in the model's
  // list.
  std::set<int> groups;
  for (const ui::Control& c : dialog_.controls())
    if (c.kind == ui::ControlKind::kGroup) groups.insert(c.id);
  LayOutGroup(main, 0, groups);

  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  // OK comes before Cancel whatever their order in the model. A control of another kind with one
  // of these ids is not taken here, as LayOutGroup has already placed it.
  for (int id : {ui::kIdOk, ui::kIdCancel}) {
    const ui::Control* c = dialog_.Find(id);
    if (c && IsOkOrCancel(*c)) bottom->addWidget(WidgetFor(id));
  }
  main->addLayout(bottom);
}

}  // namespace talmiro::qt
