/*
 * Turns mouse drags and menu actions into calls on the shared LayoutEdit, which decides whether a
 * change is accepted. After a change Redraw takes a fresh picture from edit_ into shown_, so
 * shown_ is a display copy that a drag may alter without touching the layout. Press, Drag and
 * Release run in that order and share held_, pressed_, corner_ and heldPlacement_. The layout is
 * written through save_ alone, from Save or from the question in closeEvent, and saved_ tells the
 * caller whether that succeeded.
 */
#include "gui/common/layout_editor_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>

#include "base/format.h"
#include "shell/qt/picture_view.h"

namespace talmiro::gui {

// The window keeps a reference to `edit`, which must outlive it. `names` needs an entry for each
// pattern, because names_ is indexed by pattern number without a check.
LayoutEditorWindow::LayoutEditorWindow(drawing::LayoutEdit& edit, std::vector<std::string> names, std::function<bool()> save)
    : edit_(edit), names_(std::move(names)), save_(std::move(save)), list_(new QListWidget(this)), view_(new qt::PictureView(this)),
      status_(new QLabel(this)) {
  setWindowTitle(QStringLiteral("LayoutEditor"));
  auto* split = new QSplitter(Qt::Horizontal, this);
  split->addWidget(list_);
  split->addWidget(view_);
  split->setStretchFactor(1, 1);
  list_->setMinimumWidth(220);
  setCentralWidget(split);
  statusBar()->addWidget(status_, 1);

  QToolBar* bar = addToolBar(QStringLiteral("Layout"));
  bar->setMovable(false);
  QMenu* layout = menuBar()->addMenu(QStringLiteral("&Layout"));
  // Puts one action into both the menu and the toolbar, so that its shortcut and slot are set in a
  // single place.
  auto add = [&](const char* icon, const QString& text, QKeySequence key, auto slot) {
    QAction* a = layout->addAction(QIcon::fromTheme(QLatin1StringView(icon)), text);
    a->setShortcut(key);
    connect(a, &QAction::triggered, this, slot);
    bar->addAction(a);
    return a;
  };
  add("document-save", QStringLiteral("&Save"), QKeySequence::Save, &LayoutEditorWindow::Save);
  // Escape goes through close(), so closeEvent still asks about unsaved changes.
  add("process-stop", QStringLiteral("&Cancel"), QKeySequence(Qt::Key_Escape), &QWidget::close);
  bar->addSeparator();
  add("object-rotate-left", QStringLiteral("&Turn 90°"), QKeySequence(Qt::Key_R), &LayoutEditorWindow::TurnSelected);
  add("edit-delete", QStringLiteral("&Delete Part"), QKeySequence::Delete, &LayoutEditorWindow::DeleteSelected);
  add("edit-undo", QStringLiteral("&Put Back"), QKeySequence(Qt::CTRL | Qt::Key_Z), &LayoutEditorWindow::PutBack);
  QAction* fit = bar->addAction(QIcon::fromTheme(QStringLiteral("zoom-fit-best")), QStringLiteral("Fit"));
  connect(fit, &QAction::triggered, view_, &qt::PictureView::Fit);

  view_->onPress = [this](drawing::Point at, Qt::MouseButton button) { return Press(at, button); };
  view_->onDrag = [this](drawing::Point at) { Drag(at); };
  view_->onRelease = [this](drawing::Point at) { Release(at); };
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) ShowPattern(static_cast<size_t>(row));
  });
  // The list is filled with its signals blocked; choosing row 0 afterwards emits
  // currentRowChanged, and that draws the first pattern. The connection above therefore has to
  // exist by now.
  UpdateList();
  if (edit_.patternCount() > 0) list_->setCurrentRow(0);
  resize(1200, 760);
}

// Rebuilds the rows, because sizes and usage can change with an edit. Signals stay blocked:
// clear() and setCurrentRow() would otherwise call ShowPattern, which drops the selection and
// comes back here through Redraw.
void LayoutEditorWindow::UpdateList() {
  const QSignalBlocker block(list_);
  const int row = list_->currentRow();
  list_->clear();
  for (size_t i = 0; i < edit_.patternCount(); ++i) {
    const patterns::PatternRecord& p = edit_.layout().patterns[i];
    // Sizes and ratio are kept in thousandths: 2500000 is shown as 2500.000, and a ratio of 87500
    // as 87.500%.
    list_->addItem(QString::fromLatin1(Format("%s\n%.3f x %.3f  %.3f%%", names_[i].c_str(), p.sizeX() / 1000.0,
                                              p.sizeY() / 1000.0, p.ratio() / 1000.0)));
  }
  if (row >= 0 && row < list_->count()) list_->setCurrentRow(row);
}

void LayoutEditorWindow::ShowPattern(size_t pattern) {
  // The view is fitted only for a different pattern, so choosing the same one again keeps the
  // zoom. pattern_ starts at 0, so the first display of pattern 0 is recognised by shown_ having
  // no pieces yet.
  const bool other = pattern != pattern_ || shown_.pieces.empty();
  pattern_ = pattern;
  selected_ = -1;
  Redraw();
  if (other) view_->Fit();
}

// Brings picture, status line, list and modified mark in line with edit_. Whatever a drag did to
// shown_ is lost here, and that is how a refused part returns to its place. `message` is appended
// to the status line and lasts until the next call.
void LayoutEditorWindow::Redraw(const QString& message) {
  if (pattern_ >= edit_.patternCount()) return;
  shown_ = edit_.PictureOf(pattern_, names_[pattern_]);
  // The new picture can have fewer pieces than the one the selection was made in, so an index past
  // its end is dropped before it is used.
  if (selected_ >= static_cast<int>(shown_.pieces.size())) selected_ = -1;
  if (selected_ >= 0) shown_.pieces[static_cast<size_t>(selected_)].tint = drawing::Ink::kSelected;
  view_->SetPicture(&shown_, false);
  const patterns::PatternRecord& p = edit_.layout().patterns[pattern_];
  QString text = QString::fromLatin1(Format("%s  %zu pieces  usage %.3f%%", names_[pattern_].c_str(), shown_.pieces.size(),
                                            p.ratio() / 1000.0));
  if (edit_.deletedCount(pattern_) > 0) text += QStringLiteral("  (%1 deleted)").arg(edit_.deletedCount(pattern_));
  if (!message.isEmpty()) text += QStringLiteral("  -  ") + message;
  status_->setText(text);
  UpdateList();
  setWindowModified(edit_.modified());
}

// Starts a drag when the left button hits a part. True claims the mouse for the drag; false leaves
// it to the view.
bool LayoutEditorWindow::Press(drawing::Point at, Qt::MouseButton button) {
  if (button != Qt::LeftButton) return false;
  const int piece = edit_.PieceAt(pattern_, at);
  if (piece < 0) return false;  // a drag beside the parts pans
  selected_ = piece;
  held_ = piece;
  pressed_ = at;
  corner_ = edit_.Corner(pattern_, piece);
  // Redraw replaces shown_, so the placement is read after it, from the picture the drag will work
  // on.
  Redraw();
  heldPlacement_ = shown_.pieces[static_cast<size_t>(piece)].placement;
  return true;
}

void LayoutEditorWindow::Drag(drawing::Point at) {
  if (held_ < 0) return;
  const double dx = at.x - pressed_.x, dy = at.y - pressed_.y;
  drawing::Piece& piece = shown_.pieces[static_cast<size_t>(held_)];
  // Each step starts from the placement at the press and adds the whole distance, so rounding does
  // not add up over many mouse moves. Pressed at (100, 50) and now at (130, 45), the part is
  // shifted by (30, -5).
  piece.placement = drawing::Affine::Translate(dx, dy) * heldPlacement_;
  const int rotation = edit_.layout().placements[piece.source].rotation();
  // Only asks whether the part would fit; the layout stays unchanged until Release. The corner is
  // calculated here as it is for Move, so the colour refers to the spot where the part would be
  // dropped.
  piece.tint = edit_.Fits(pattern_, held_, corner_.x + dx, corner_.y + dy, rotation) ? drawing::Ink::kSelected
                                                                                    : drawing::Ink::kRefused;
  view_->PictureChanged();
}

void LayoutEditorWindow::Release(drawing::Point at) {
  if (held_ < 0) return;
  const int piece = held_;
  // The drag ends before any of the returns below, so a later Drag or Release finds nothing held.
  held_ = -1;
  const double dx = at.x - pressed_.x, dy = at.y - pressed_.y;
  // A plain click, or a drag back to its starting point, only selects: Move is not called.
  if (dx == 0 && dy == 0) return Redraw();
  if (edit_.Move(pattern_, piece, corner_.x + dx, corner_.y + dy)) return Redraw();
  Redraw(QStringLiteral("The part cannot lie there: it would overlap another part or leave the sheet less its margin"));
}

void LayoutEditorWindow::TurnSelected() {
  if (selected_ < 0) return Redraw(QStringLiteral("Click a part first"));
  if (!edit_.Turn(pattern_, selected_)) return Redraw(QStringLiteral("The part has no room to turn where it is"));
  Redraw();
}

void LayoutEditorWindow::DeleteSelected() {
  if (selected_ < 0) return Redraw(QStringLiteral("Click a part first"));
  edit_.Delete(pattern_, selected_);
  // The index belonged to the deleted piece; kept, it could mark whichever piece has that number
  // in the new picture.
  selected_ = -1;
  Redraw();
}

void LayoutEditorWindow::PutBack() {
  // The count is checked first so that the operator can tell "nothing was deleted" from "the place
  // is taken".
  if (edit_.deletedCount(pattern_) == 0) return Redraw(QStringLiteral("No part of this pattern was deleted"));
  if (!edit_.PutBack(pattern_)) return Redraw(QStringLiteral("The place of the deleted part is taken"));
  Redraw();
}

// A failed save leaves the window open with the edits intact. closing_ is set before close() so
// that closeEvent accepts without asking, whatever edit_.modified() says after the save.
void LayoutEditorWindow::Save() {
  if (!save_()) return;
  saved_ = true;
  closing_ = true;
  close();
}

void LayoutEditorWindow::closeEvent(QCloseEvent* event) {
  if (closing_ || !edit_.modified()) return event->accept();
  const auto answer = QMessageBox::question(this, windowTitle(), QStringLiteral("Save the changed layout?"),
                                            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                            QMessageBox::Save);
  if (answer == QMessageBox::Cancel) return event->ignore();
  // Discard passes by this block and closes with saved_ still false; a save that fails keeps the
  // window open.
  if (answer == QMessageBox::Save) {
    if (!save_()) return event->ignore();
    saved_ = true;
  }
  event->accept();
}

}  // namespace talmiro::gui
