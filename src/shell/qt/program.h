// The start of the desktop program, shared by main() and the tests: the Qt Ui made current,
// the application started as the single instance of its installation, the main window shown
// and the activation socket opened; a second start activates the first and ends.
#pragma once

#include <QString>
#include <memory>
#include <string>

#include "app/application.h"
#include "shell/qt/qt_timer.h"
#include "shell/qt/qt_ui.h"
#include "ui/ui.h"

namespace talmiro::qt {

class ActivationServer;
class MainWindow;

class Program {
 public:
  Program();
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  enum class Outcome { kRunning, kActivatedOther, kEnded };

  // `error` says why a start ended without a window (kEnded); it is empty when the ending was
  // the system's own (its message was shown).
  Outcome Start(const app::StartOptions& options, std::string& error);

  app::Application& application() { return *application_; }
  MainWindow& window() { return *window_; }
  QtUi& ui() { return ui_; }
  QString activationSocket() const { return socket_; }

 private:
  QtUi ui_;
  QtTimer timer_;
  std::unique_ptr<ui::ScopedUi> scopedUi_;
  std::unique_ptr<app::Application> application_;
  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<ActivationServer> server_;
  QString socket_;
};

// Makes the desktop's icon theme available, with a fallback where the platform names none.
void SetUpIconTheme();

}  // namespace talmiro::qt
