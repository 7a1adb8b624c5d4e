// A headless session: the application started on the installation with the headless Ui and
// Timer, as the program starts, and closed as the program closes.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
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

  // Starts the application; false with the reason on standard error and the exit status in
  // startStatus(). From then on SIGINT and SIGTERM stop the run instead of ending the program.
  bool Start();
  int startStatus() const { return startStatus_; }
  // Closes as the program does at exit; false when the parts tables or the profile could not
  // be written.
  bool Close();
  // The status of a session that ended with `status`: a file that could not be written (the
  // system has shown its message) is named on standard error and turns a success into
  // kExitNotWritten.
  int EndStatus(int status) const;

  // Why the command is to end before its time: a stop signal, or --timeout ran out.
  enum class Interruption { kNone, kSignal, kTimeout };
  // Looks for a stop signal and the time limit; once one was seen it stays.
  bool Interrupted();
  Interruption interruption() const { return interruption_; }

  app::Application& app() { return app_; }
  HeadlessUi& ui() { return ui_; }
  HeadlessTimer& timer() { return timer_; }

 private:
  GlobalOptions options_;
  std::optional<std::chrono::steady_clock::time_point> deadline_;
  Interruption interruption_ = Interruption::kNone;
  HeadlessUi ui_;
  HeadlessTimer timer_;
  std::unique_ptr<ui::ScopedUi> scopedUi_;
  app::Application app_;
  bool started_ = false;
  int startStatus_ = kExitDone;
};

}  // namespace talmiro::cli
