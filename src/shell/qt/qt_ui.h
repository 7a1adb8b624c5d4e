// The Ui port on Qt Widgets: message boxes, the status text, the wait cursor, the main
// window's state, the file and folder dialogs, modal Dialog models and popup menus.
#pragma once

#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <functional>

#include "ui/ui.h"

namespace talmiro::ui {
class CommandTable;
}

namespace talmiro::qt {

class QtUi : public ui::Ui {
 public:
  QtUi() = default;

  // The main window the port's window calls act on and the boxes belong to.
  void SetMainWindow(QWidget* window) { mainWindow_ = window; }
  // Where the status text goes (the status bar's first pane).
  std::function<void(const QString&)> showStatus;
  // How the main window is disabled while a run lasts (unset: the whole window).
  std::function<void(bool enable)> enableMainWindow;
  // The commands whose texts the popup menus show.
  void SetCommands(ui::CommandTable* commands) { commands_ = commands; }

  ui::Answer ShowMessage(const ui::MessageRequest& request) override;
  void SetStatusText(std::string_view text) override;
  void SetWaitCursor(bool on) override;
  void EnableMainWindow(bool enable) override;
  void BringMainWindowToFront() override;
  ui::FileDialogResult ShowFileDialog(const ui::FileDialogRequest& request) override;
  std::optional<std::string> ChooseFolder(std::string_view title, std::string_view initialFolder) override;
  int RunModal(ui::Dialog& dialog) override;
  int ShowPopupMenu(const std::vector<ui::MenuEntry>& entries,
                    const std::function<bool(int commandId)>& enabled) override;
  void ProcessPendingEvents() override;
  bool OpenDocument(std::string_view hostPath) override;
  void OpenHelp(const std::string& hostPath, const std::string& anchor) override;
  // How a manual page is opened: the desktop's browser unless a test sets its own.
  std::function<void(const QUrl&)> openUrl;

  // The window a new modal window belongs to: the topmost modal one, else the main window.
  QWidget* DialogParent() const;
  int waitCursorDepth() const { return waitDepth_; }
  // The last status text, also the one set before the status bar existed (at start-up).
  const QString& statusText() const { return status_; }

 private:
  QString status_;
  QPointer<QWidget> mainWindow_;
  ui::CommandTable* commands_ = nullptr;
  int waitDepth_ = 0;
};

}  // namespace talmiro::qt
