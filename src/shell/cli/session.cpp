#include "shell/cli/session.h"

#include <cstdlib>
#include <iostream>

#include "config/program_exit.h"

namespace talmiro::cli {

Session::Session(const GlobalOptions& options, std::ostream& out)
    : options_(options), ui_(out), scopedUi_(std::make_unique<ui::ScopedUi>(ui_)) {
  // The system ends the program through this hook (an unreadable configuration, a broken
  // machine file): standard output is flushed first so that every message line is seen.
  config::SetProgramExitHook([&out](int code) {
    out.flush();
    std::exit(code);
  });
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
      return false;
    case app::StartResult::kIntegrated:
      return false;
    case app::StartResult::kFailed:
      std::cerr << "talmiro-cli: " << error << "\n";
      return false;
  }
  return false;
}

bool Session::Close() {
  if (!started_) return true;
  started_ = false;
  std::string error;
  if (!app_.Close(std::nullopt, "", error)) {  // no window: the stored placement stays
    std::cerr << "talmiro-cli: " << error << "\n";
    return false;
  }
  return true;
}

}  // namespace talmiro::cli
