/*
 * Turns the program's requests for messages, dialogs, menus and cursor changes into Qt calls. Each
 * window takes its parent from DialogParent at the moment it opens, so it stacks on a modal window
 * already up. The wait-cursor depth links SetWaitCursor with ShowMessage, which puts an arrow over
 * the wait cursor while it asks. Documents and help pages go to the openUrl hook when it is set,
 * else to the desktop.
 */
#include "shell/qt/qt_ui.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QUrl>
#include <QMenu>
#include <QMessageBox>

#include "shell/qt/command_menus.h"
#include "shell/qt/dialog_window.h"
#include "shell/qt/file_dialog.h"
#include "shell/qt/qt_text.h"

namespace talmiro::qt {
namespace {

QMessageBox::StandardButton QtButton(ui::Answer answer) {
  switch (answer) {
    case ui::Answer::kOk: return QMessageBox::Ok;
    case ui::Answer::kCancel: return QMessageBox::Cancel;
    case ui::Answer::kYes: return QMessageBox::Yes;
    case ui::Answer::kNo: return QMessageBox::No;
  }
  return QMessageBox::Ok;
}

QMessageBox::StandardButtons QtButtons(ui::Buttons buttons) {
  switch (buttons) {
    case ui::Buttons::kOk: return QMessageBox::Ok;
    case ui::Buttons::kOkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case ui::Buttons::kYesNo: return QMessageBox::Yes | QMessageBox::No;
    case ui::Buttons::kYesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

QMessageBox::Icon QtIcon(ui::Icon icon) {
  switch (icon) {
    case ui::Icon::kNone: return QMessageBox::NoIcon;
    case ui::Icon::kError: return QMessageBox::Critical;
    case ui::Icon::kWarning: return QMessageBox::Warning;
    case ui::Icon::kInformation: return QMessageBox::Information;
    case ui::Icon::kQuestion: return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

QWidget* QtUi::DialogParent() const {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return mainWindow_;
}

ui::Answer QtUi::ShowMessage(const ui::MessageRequest& request) {
  QMessageBox box(QtIcon(ui::IconOf(request)), ToQt(request.caption), ToQt(request.text), QtButtons(request.buttons),
                  DialogParent());
  // The texts are the system's and the files' own: never read as markup.
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QtButton(ui::DefaultAnswer(request)));
  // A box without a Cancel or an OK alone is not closed by Esc with an answer it does not offer.
  if (request.buttons == ui::Buttons::kOk) box.setEscapeButton(QMessageBox::Ok);
  if (request.buttons == ui::Buttons::kOkCancel || request.buttons == ui::Buttons::kYesNoCancel) {
    box.setEscapeButton(QMessageBox::Cancel);
  }
  // The wait cursor of a long step must not hide that the operator is asked.
  const bool waiting = waitDepth_ > 0;
  // Override cursors form a stack: the arrow goes on top and the restore after exec uncovers the
  // wait cursor again. `waiting` is read once before exec, whose event loop may change waitDepth_,
  // so that push and pop stay paired.
  if (waiting) QApplication::setOverrideCursor(Qt::ArrowCursor);
  box.exec();
  if (waiting) QApplication::restoreOverrideCursor();
  // Without a clicked button, standardButton gives NoButton, which takes the default branch.
  switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok: return ui::Answer::kOk;
    case QMessageBox::Cancel: return ui::Answer::kCancel;
    case QMessageBox::Yes: return ui::Answer::kYes;
    case QMessageBox::No: return ui::Answer::kNo;
    default: break;
  }
  // Closed without a button (Esc where no escape button applies): the box's default answer.
  return ui::DefaultAnswer(request);
}

void QtUi::SetStatusText(std::string_view text) {
  status_ = ToQt(text);
  if (showStatus) showStatus(status_);
}

void QtUi::SetWaitCursor(bool on) {
  if (on) {
    // Waits nest, one pushed cursor per level: on, on, off leaves depth 1 and the wait cursor
    // showing. An off at depth 0 is ignored, since it would pop a cursor this class did not push.
    ++waitDepth_;
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else if (waitDepth_ > 0) {
    --waitDepth_;
    QApplication::restoreOverrideCursor();
  }
}

void QtUi::EnableMainWindow(bool enable) {
  if (enableMainWindow) enableMainWindow(enable);
  else if (mainWindow_) mainWindow_->setEnabled(enable);
}

void QtUi::BringMainWindowToFront() {
  if (!mainWindow_) return;
  // Raising alone does not restore a minimized window.
  if (mainWindow_->isMinimized()) mainWindow_->showNormal();
  mainWindow_->raise();
  mainWindow_->activateWindow();
  // A modal dialog the run was started from (Batch Nesting) stays above the main window.
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != mainWindow_) {
    modal->raise();
    modal->activateWindow();
  }
}

ui::FileDialogResult QtUi::ShowFileDialog(const ui::FileDialogRequest& request) {
  return FileDialog::Run(request, DialogParent());
}

std::optional<std::string> QtUi::ChooseFolder(std::string_view title, std::string_view initialFolder) {
  return ChooseFolderDialog(title, initialFolder, DialogParent());
}

int QtUi::RunModal(ui::Dialog& dialog) { return DialogWindow::Run(dialog, DialogParent()); }

int QtUi::ShowPopupMenu(const std::vector<ui::MenuEntry>& entries, const std::function<bool(int)>& enabled) {
  QMenu menu(DialogParent());
  // Stays 0, the result for a menu closed without a choice. It is read only after exec returns, so
  // it must outlive the menu's actions.
  int chosen = 0;
  FillPopupMenu(menu, entries, commands_, enabled, chosen);
  menu.exec(QCursor::pos());
  return chosen;
}

// Handlers run inside the caller's step, so timer ticks and clicks may re-enter the program before
// this returns.
void QtUi::ProcessPendingEvents() { QCoreApplication::processEvents(); }

bool QtUi::OpenDocument(std::string_view hostPath) {
  const QUrl url = QUrl::fromLocalFile(QString::fromLocal8Bit(hostPath.data(), static_cast<qsizetype>(hostPath.size())));
  // With the hook set the answer is true whatever the hook does; otherwise it is the desktop's
  // own.
  if (openUrl) {
    openUrl(url);
    return true;
  }
  return QDesktopServices::openUrl(url);
}

void QtUi::OpenHelp(const std::string& hostPath, const std::string& anchor) {
  QUrl url = QUrl::fromLocalFile(QString::fromStdString(hostPath));
  // The anchor is set apart from the path because fromLocalFile takes a '#' as part of the file
  // name, not as the start of a fragment.
  if (!anchor.empty()) url.setFragment(QString::fromStdString(anchor));
  if (openUrl) {
    openUrl(url);
  } else {
    QDesktopServices::openUrl(url);
  }
}

}  // namespace talmiro::qt
