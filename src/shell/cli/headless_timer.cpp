#include "shell/cli/headless_timer.h"

#include <chrono>
#include <thread>

namespace talmiro::cli {

void HeadlessTimer::Start(int intervalMs, std::function<void()> onTick) {
  intervalMs_ = intervalMs > 0 ? intervalMs : 100;
  onTick_ = std::move(onTick);
  running_ = true;
}

HeadlessTimer::WaitEnd HeadlessTimer::RunUntil(const std::function<bool()>& done, double seconds,
                                               const std::function<bool()>& interrupted) {
  const auto start = std::chrono::steady_clock::now();
  // A run that is not done moves on only through ticks; without a running timer nothing will
  // move it, so the wait ends.
  while (!done() && running_) {
    if (interrupted && interrupted()) return WaitEnd::kInterrupted;
    if (seconds > 0 &&
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= seconds) {
      return WaitEnd::kTimeOut;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(intervalMs_));
    if (running_ && onTick_) {
      auto tick = onTick_;  // the tick may restart the timer with another handler
      tick();
    }
  }
  return WaitEnd::kDone;
}

}  // namespace talmiro::cli
