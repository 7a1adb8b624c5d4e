// The main frame: the window titled "Talmiro" with the menu bar, the toolbar and the status bar
// (hint pane and the Caps, Num and Scroll Lock indicators) built from the command table, the
// parts-entry form filling the client area, and the close that hands the placement and the
// toolbar state to the application.
#pragma once

#include <QMainWindow>

#include "app/application.h"

class QLabel;
class QToolBar;
class QToolButton;

namespace talmiro::qt {

class CommandMenus;
class LockIndicators;
class PartsForm;
class QtUi;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  MainWindow(app::Application& application, QtUi& ui);
  ~MainWindow() override;

  // Restores the stored placement and toolbar state and shows the window.
  void ShowAsStored();
  // A second start asked for this window: restored when minimized and brought to the front.
  void Activate();
  int activations() const { return activations_; }

  PartsForm& form() const { return *form_; }
  CommandMenus& menus() const { return *menus_; }
  QToolBar& toolBar() const { return *toolBar_; }
  QLabel& hintPane() const { return *hint_; }
  QToolButton& stopButton() const { return *stop_; }
  LockIndicators& lockIndicators() const { return *locks_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  app::Application& application_;
  QtUi& ui_;
  PartsForm* form_;
  CommandMenus* menus_;
  QToolBar* toolBar_;
  QLabel* hint_;
  LockIndicators* locks_;
  QToolButton* stop_;
  bool closed_ = false;
  int activations_ = 0;
};

}  // namespace talmiro::qt
