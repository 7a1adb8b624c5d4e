/*
 * Keeps a Qt table and a ui::Grid in step in both directions. The grid calls Sync through
 * onChanged, which refreshes the model, then the columns, then the current cell, selection and top
 * row. Operator input goes the other way, to the grid's Operator* calls. Two guards stop echoes:
 * syncing_ marks changes the view makes itself, so their Qt signals are not reported as the
 * operator's, and forwarding_ puts off part of a Sync while Qt is in the middle of a change.
 */
#include "shell/qt/grid_view.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QWheelEvent>
#include <algorithm>

#include "shell/qt/grid_delegate.h"
#include "shell/qt/grid_model.h"
#include "shell/qt/qt_text.h"
#include "shell/qt/virtual_keys.h"

namespace talmiro::qt {

// Adding 720, half of 1440, rounds to the nearest pixel for widths that are not negative: 1000
// twips at 96 DPI give 96720 / 1440 = 67.
int PixelsOfTwips(int twips, int dpi) { return (twips * dpi + 720) / 1440; }
// Rounds likewise, so a round trip may change the twips but keeps the pixels at 96 DPI: 67 pixels
// become 1005 twips, which give 67 pixels again. Without a usable DPI it takes 15 twips per pixel,
// the ratio at 96 DPI.
int TwipsOfPixels(int pixels, int dpi) { return dpi > 0 ? (pixels * 1440 + dpi / 2) / dpi : pixels * 15; }

GridView::GridView(ui::Grid& grid, QWidget* parent)
    : QTableView(parent), grid_(grid), model_(new GridModel(grid, this)) {
  setModel(model_);
  setItemDelegate(new GridDelegate(*this));
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Scrolling by item makes the vertical scroll bar's value a model row, which the valueChanged
  // handler and SyncTopRow both rely on.
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  // An edit starts by typing, F2 or a click on the current cell (mousePressEvent); a double
  // click is the grid's own event (adding parts).
  setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
  // With this policy Qt delivers right clicks to mousePressEvent, which passes them to the grid.
  setContextMenuPolicy(Qt::PreventContextMenu);
  setWordWrap(false);
  setCornerButtonEnabled(false);

  // The selection colour of the suite's grids.
  QPalette colours = palette();
  colours.setColor(QPalette::Highlight, QColor(128, 224, 255));
  colours.setColor(QPalette::HighlightedText, Qt::black);
  setPalette(colours);

  QHeaderView* top = horizontalHeader();
  top->setSectionsClickable(true);
  top->setHighlightSections(false);
  // Qt's default minimum would widen columns that the grid wants very narrow.
  top->setMinimumSectionSize(1);
  top->setContextMenuPolicy(Qt::CustomContextMenu);
  // A header click is the grid's (sorting), not a column selection.
  disconnect(top, &QHeaderView::sectionPressed, this, &QTableView::selectColumn);
  connect(top, &QHeaderView::sectionClicked, this, [this](int section) {
    grid_.OperatorLeftClick(0, model_->gridCol(section));
  });
  connect(top, &QHeaderView::customContextMenuRequested, this,
          [this](const QPoint& pos) { HeaderContextMenu(Qt::Horizontal, pos); });
  connect(top, &QHeaderView::sectionResized, this, &GridView::ColumnResized);

  QHeaderView* left = verticalHeader();
  left->setSectionResizeMode(QHeaderView::Fixed);
  left->setDefaultSectionSize(fontMetrics().height() + 6);
  left->setDefaultAlignment(Qt::AlignCenter);
  left->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(left, &QHeaderView::customContextMenuRequested, this,
          [this](const QPoint& pos) { HeaderContextMenu(Qt::Vertical, pos); });
  connect(left, &QHeaderView::sectionDoubleClicked, this, [this](int section) {
    grid_.OperatorDoubleClick(model_->gridRow(section), 0);
  });

  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
    // A scroll made by SyncTopRow comes from the grid and must not be sent back to it.
    if (!syncing_) grid_.SetTopRow(model_->gridRow(value));
  });

  // The corner above the number column shows the header of column 0 ("No.").
  if (auto* corner = findChild<QAbstractButton*>()) corner->installEventFilter(this);

  // Both callbacks capture this, so the destructor has to clear them.
  grid_.onChanged = [this] { Sync(); };
  grid_.onEndEditRequest = [this] { CommitOpenEditor(); };
  Sync();
}

// Writes to the grid, so the grid must outlive the view.
GridView::~GridView() {
  grid_.onChanged = nullptr;
  grid_.onEndEditRequest = nullptr;
}

int GridView::dpi() const { return logicalDpiX() > 0 ? logicalDpiX() : 96; }

QModelIndex GridView::IndexOf(int gridRow, int gridCol) const {
  return model_->index(model_->modelRow(gridRow), model_->modelCol(gridCol));
}

QRect GridView::CellRect(int gridRow, int gridCol) const {
  if (gridRow < grid_.fixedRows()) {
    const int section = model_->modelCol(gridCol);
    return QRect(horizontalHeader()->sectionViewportPosition(section), 0,
                 horizontalHeader()->sectionSize(section), horizontalHeader()->height());
  }
  if (gridCol < grid_.fixedCols()) {
    const int section = model_->modelRow(gridRow);
    return QRect(0, verticalHeader()->sectionViewportPosition(section), verticalHeader()->width(),
                 verticalHeader()->sectionSize(section));
  }
  return visualRect(IndexOf(gridRow, gridCol));
}

// The model comes first because the later steps address sections and cells of the new shape. A
// call that arrives while syncing_ is set returns at once, which ends the loop of grid change and
// view change.
void GridView::Sync() {
  if (syncing_) return;
  syncing_ = true;
  model_->Refresh();
  SyncColumns();
  // While Qt is still moving its current cell or selection, pushing the grid's state back
  // would undo the operator's change half-way: that part waits until the forwarding is done.
  if (forwarding_ > 0) {
    pendingSync_ = true;
  } else {
    SyncCurrentAndSelection();
    SyncTopRow();
  }
  syncing_ = false;
}

// A counter rather than a flag, because one forwarded action can set off another. Only when the
// outermost one returns, with the count back at 0, does the postponed Sync run.
void GridView::Forward(const std::function<void()>& action) {
  ++forwarding_;
  action();
  --forwarding_;
  if (forwarding_ == 0 && pendingSync_) {
    pendingSync_ = false;
    Sync();
  }
}

void GridView::SyncColumns() {
  const int cols = grid_.cols();
  // The -1 matches no real width, so a column seen for the first time always gets its width set.
  shownWidths_.resize(static_cast<size_t>(cols), -1);
  for (int c = 0; c < cols; ++c) {
    const int px = PixelsOfTwips(grid_.ColWidth(c), dpi());
    const bool hidden = grid_.ColHidden(c);
    if (c < grid_.fixedCols()) {
      verticalHeader()->setVisible(!hidden);
      // Widths are compared with what was last set, not with the header's present size, so an
      // unchanged width costs no new layout.
      if (shownWidths_[static_cast<size_t>(c)] != px) verticalHeader()->setFixedWidth(px);
    } else {
      const int section = model_->modelCol(c);
      if (isColumnHidden(section) != hidden) setColumnHidden(section, hidden);
      if (!hidden && shownWidths_[static_cast<size_t>(c)] != px) setColumnWidth(section, px);
    }
    // The width of a hidden column is not recorded, so a change made while it is hidden is applied
    // when it is shown again.
    if (!hidden) shownWidths_[static_cast<size_t>(c)] = px;
  }
  horizontalHeader()->setVisible(grid_.fixedRows() > 0);
}

std::vector<int> GridView::ViewSelectedRows() const {
  std::vector<int> rows;
  for (const QModelIndex& index : selectionModel()->selectedRows()) rows.push_back(model_->gridRow(index.row()));
  // Qt lists the rows in the order of its selection ranges. SyncCurrentAndSelection compares this
  // list with the grid's element by element, so the order must not depend on how the operator
  // selected.
  std::sort(rows.begin(), rows.end());
  return rows;
}

void GridView::SyncCurrentAndSelection() {
  const QModelIndex current = IndexOf(grid_.row(), grid_.col());
  if (current.isValid() && current != currentIndex()) {
    // NoUpdate moves the current cell without touching the selection, which is set separately
    // below.
    selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
  }
  const std::vector<int>& wanted = grid_.SelectedRows();
  if (ViewSelectedRows() == wanted) return;
  QItemSelection selection;
  const int lastCol = model_->columnCount() - 1;
  for (int row : wanted) {
    const int r = model_->modelRow(row);
    // Rows in the fixed header or beyond the model have no cells to select.
    if (r < 0 || r >= model_->rowCount() || lastCol < 0) continue;
    selection.select(model_->index(r, 0), model_->index(r, lastCol));
  }
  // One call replaces the whole selection, and an empty list of wanted rows clears it.
  selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void GridView::SyncTopRow() {
  // Qt puts off its layout after a model change. Until that has run, the scroll bar still has its
  // old range and would cut the new value to it.
  executeDelayedItemsLayout();
  const int top = model_->modelRow(grid_.topRow());
  if (top >= 0 && verticalScrollBar()->value() != top) verticalScrollBar()->setValue(top);
}

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  // An invalid current cell, as after a model reset, is not a move by the operator.
  if (syncing_ || !current.isValid()) return;
  Forward([&] { grid_.OperatorMoveTo(model_->gridRow(current.row()), model_->gridCol(current.column())); });
}

void GridView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
  QTableView::selectionChanged(selected, deselected);
  if (syncing_) return;
  Forward([&] {
    // Qt has already moved its current cell when it tells of the new selection.
    const QModelIndex current = currentIndex();
    if (current.isValid()) grid_.OperatorMoveTo(model_->gridRow(current.row()), model_->gridCol(current.column()));
    // The signal's arguments hold only the difference, so the full set of rows is read again.
    grid_.OperatorSelectRows(ViewSelectedRows());
  });
}

bool GridView::BeginEdit(const QModelIndex& index) {
  if (!index.isValid()) return false;
  return grid_.OperatorBeginEdit(model_->gridRow(index.row()), model_->gridCol(index.column()));
}

void GridView::EditorClosing(QWidget* editor) {
  // Closed without its text taken (Esc, or the model was reset under it).
  if (editor == editor_ && grid_.editing()) grid_.OperatorCancelEdit();
  if (editor == editor_) editor_ = nullptr;
}

void GridView::CommitOpenEditor() {
  // Committing runs the grid's rules, which may close the editor or open another. The copy lets
  // the last step close it only if it is still the open one.
  QWidget* editor = editor_;
  if (!editor) return;
  Q_EMIT itemDelegate()->commitData(editor);
  if (editor_ == editor) Q_EMIT itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void GridView::ColumnResized(int section, int, int newSize) {
  // Widths set by SyncColumns also arrive here, and a column being hidden reports size 0; neither
  // is a width chosen by the operator.
  if (syncing_ || newSize <= 0) return;
  const int c = model_->gridCol(section);
  if (c < 0 || c >= grid_.cols()) return;
  shownWidths_.resize(static_cast<size_t>(grid_.cols()), -1);
  // Recording the dragged width keeps the next SyncColumns from setting it again: 100 pixels at 96
  // DPI are stored as 1500 twips, which turn back into 100.
  shownWidths_[static_cast<size_t>(c)] = newSize;
  // SetColWidth may announce a change; with the guard set, that Sync does nothing while Qt is
  // still resizing the section.
  syncing_ = true;
  grid_.SetColWidth(c, TwipsOfPixels(newSize, dpi()));
  syncing_ = false;
}

void GridView::HeaderContextMenu(Qt::Orientation orientation, const QPoint& pos) {
  if (orientation == Qt::Horizontal) {
    const int section = horizontalHeader()->logicalIndexAt(pos);
    // A click beyond the last section gives -1 and is ignored.
    if (section >= 0) grid_.OperatorRightClick(0, model_->gridCol(section));
  } else {
    const int section = verticalHeader()->logicalIndexAt(pos);
    if (section >= 0) grid_.OperatorRightClick(model_->gridRow(section), 0);
  }
}

void GridView::keyPressEvent(QKeyEvent* event) {
  const int key = VirtualKeyOf(event->key(), event->modifiers());
  if (key != 0) {
    // The grid hears of the key before Qt acts on it. Except for the two keys below, the base
    // class then handles it too, and a cursor move comes back through currentChanged.
    grid_.OperatorKeyDown(key, event->modifiers().testFlag(Qt::ShiftModifier),
                          event->modifiers().testFlag(Qt::ControlModifier));
  }
  // Delete and F5 are commands of the grid's owner, never the start of an edit.
  if (key == ui::kKeyDelete || key == ui::kKeyF5) {
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

void GridView::wheelEvent(QWheelEvent* event) {
  // The grid's wheel rule moves the top row; the view does not scroll on its own.
  const int delta = event->angleDelta().y();
  if (delta != 0) grid_.OperatorWheel(delta);
  // Accepted even without vertical movement, so the event does not go on to a parent widget.
  event->accept();
}

void GridView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid()) grid_.OperatorRightClick(model_->gridRow(index.row()), model_->gridCol(index.column()));
    event->accept();
    return;
  }
  const QModelIndex index = indexAt(event->position().toPoint());
  // Worked out before the base class runs, because that makes the clicked cell current. Tested
  // afterwards, the first click on any cell would already open an editor; this way the first click
  // selects and the next one edits. Clicks with Shift or Ctrl remain plain selection.
  const bool onCurrent = event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier &&
                         index.isValid() && index == currentIndex() && !editor_;
  QTableView::mousePressEvent(event);
  if (onCurrent) edit(index);
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  if (event->button() == Qt::LeftButton && index.isValid()) {
    grid_.OperatorDoubleClick(model_->gridRow(index.row()), model_->gridCol(index.column()));
  }
  event->accept();
}

bool GridView::eventFilter(QObject* watched, QEvent* event) {
  auto* corner = qobject_cast<QAbstractButton*>(watched);
  if (corner && event->type() == QEvent::Paint) {
    QPainter painter(corner);
    QStyleOptionHeader option;
    option.initFrom(corner);
    // Disabled only as a button (no select-all), never drawn as a disabled header.
    option.state |= QStyle::State_Enabled;
    option.palette.setCurrentColorGroup(QPalette::Active);
    option.rect = corner->rect();
    option.text = ToQt(grid_.Text(0, 0));
    option.textAlignment = Qt::AlignCenter;
    option.position = QStyleOptionHeader::OnlyOneSection;
    style()->drawControl(QStyle::CE_Header, &option, &painter, corner);
    // Returning true keeps the button from painting itself over the header just drawn.
    return true;
  }
  return QTableView::eventFilter(watched, event);
}

}  // namespace talmiro::qt
