#include "shell/cli/headless_timer.h"

#include <chrono>

#include "platform/child_exit.h"

namespace talmiro::cli {

void HeadlessTimer::Start(int intervalMs, std::function<void()> onTick) {
  intervalMs_ = intervalMs > 0 ? intervalMs : 100;
  onTick_ = std::move(onTick);
  running_ = true;
}

HeadlessTimer::WaitEnd HeadlessTimer::RunUntil(const std::function<bool()>& done, double seconds,
                                               const std::function<bool()>& interrupted) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  // A run that is not done moves on only through ticks; without a running timer nothing will
  // move it, so the wait ends.
  while (!done() && running_) {
    if (interrupted && interrupted()) return WaitEnd::kInterrupted;
    if (seconds > 0 &&
        std::chrono::duration<double>(Clock::now() - start).count() >= seconds) {
      return WaitEnd::kTimeOut;
    }
    // The tick comes after the interval, or as soon as a started program ends.
    platform::WaitForChildExit(Clock::now() + std::chrono::milliseconds(intervalMs_));
    if (running_ && onTick_) {
      auto tick = onTick_;  // the tick may restart the timer with another handler
      tick();
    }
  }
  return WaitEnd::kDone;
}

}  // namespace talmiro::cli
