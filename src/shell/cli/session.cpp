#include "shell/cli/session.h"

#include <cstdlib>
#include <cstring>
#include <iostream>

#include "config/program_exit.h"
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
