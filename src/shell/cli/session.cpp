#include "shell/cli/session.h"

#include <cstdlib>
#include <cstring>
#include <iostream>

#include "config/program_exit.h"
#include "platform/stop_signals.h"
#include "platform/write_failures.h"

namespace talmiro::cli {

Session::Session(const GlobalOptions& options, std::ostream& out)
    : options_(options), ui_(out), scopedUi_(std::make_unique<ui::ScopedUi>(ui_)) {
  // The system ends the program through this hook (an unreadable configuration, a broken
  // machine file): the installation cannot be used. Standard output is flushed first so that
  // every message line is seen.
  config::SetProgramExitHook([&out](int) {
    out.flush();
    std::exit(kExitInstallation);
  });
  if (options.timeoutSeconds > 0) {
    deadline_ = std::chrono::steady_clock::now() +
                std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(options.timeoutSeconds));
  }
  platform::ResetWriteFailures();
}

Session::~Session() = default;

bool Session::Start() {
  app::StartOptions start;
  start.home = options_.home;
  start.profile = options_.profile;
  std::string error;
  switch (app_.Start(start, timer_, error)) {
    case app::StartResult::kRunning:
      started_ = true;
      platform::CatchStopSignals();
      // A dialog whose window the run has disabled (a drawing program of it runs) is waited
      // for, as an operator waits, before the script acts on it.
      ui_.waitForDialog = [this](ui::Dialog& dialog) {
        timer_.RunUntil([&dialog] { return dialog.windowEnabled() || dialog.ended(); }, 0,
                        [this] { return Interrupted(); });
        if (Interrupted()) app_.view().controller().StopRun();
      };
      return true;
    case app::StartResult::kSecondInstance:
      std::cerr << "talmiro-cli: Talmiro is already running on " << app_.root() << "\n";
      break;
    case app::StartResult::kIntegrated:
      break;
    case app::StartResult::kFailed:
      std::cerr << "talmiro-cli: " << error << "\n";
      break;
  }
  startStatus_ = kExitInstallation;
  return false;
}

bool Session::Interrupted() {
  if (interruption_ != Interruption::kNone) return true;
  if (platform::StopSignalCaught() != 0) interruption_ = Interruption::kSignal;
  else if (deadline_ && std::chrono::steady_clock::now() >= *deadline_) interruption_ = Interruption::kTimeout;
  return interruption_ != Interruption::kNone;
}

bool Session::Close() {
  if (!started_) return true;
  started_ = false;
  std::string error;
  if (!app_.Close(std::nullopt, "", error)) {  // no window: the stored placement stays
    if (!error.empty()) std::cerr << "talmiro-cli: " << error << "\n";
    return false;
  }
  return true;
}

int Session::EndStatus(int status) const {
  const platform::WriteFailureRecord& failures = platform::WriteFailures();
  if (failures.count == 0) return status;
  std::cerr << "talmiro-cli: " << OutputText(failures.lastPath)
            << " could not be written: " << std::strerror(failures.lastError) << "\n";
  return status == kExitDone ? kExitNotWritten : status;
}

}  // namespace talmiro::cli
