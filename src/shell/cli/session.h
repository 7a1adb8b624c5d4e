// A headless session: the application started on the installation with the headless Ui and
// Timer, as the program starts, and closed as the program closes.
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "app/application.h"
#include "shell/cli/cli_options.h"
#include "shell/cli/headless_timer.h"
#include "shell/cli/headless_ui.h"

namespace talmiro::cli {

class Session {
 public:
  Session(const GlobalOptions& options, std::ostream& out);
  ~Session();

  // Starts the application; false with the reason on standard error.
  bool Start();
  // Closes as the program does at exit; false when the profile could not be written.
  bool Close();

  app::Application& app() { return app_; }
  HeadlessUi& ui() { return ui_; }
  HeadlessTimer& timer() { return timer_; }

 private:
  GlobalOptions options_;
  HeadlessUi ui_;
  HeadlessTimer timer_;
  std::unique_ptr<ui::ScopedUi> scopedUi_;
  app::Application app_;
  bool started_ = false;
};

}  // namespace talmiro::cli
