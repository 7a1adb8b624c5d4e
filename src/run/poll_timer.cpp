#include "run/poll_timer.h"

#include <thread>

namespace talmiro::run {

void PollTimer::Start(int intervalMs, std::function<void()> onTick) {
  intervalMs_ = intervalMs;
  ++starts_;
  onTick_ = std::move(onTick);
  running_ = true;
  next_ = Clock::now() + std::chrono::milliseconds(tickMs_ > 0 ? tickMs_ : intervalMs);
}

bool PollTimer::Pump(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const Clock::time_point end = Clock::now() + timeout;
  while (!done() && running_) {
    if (next_ > end) return done();
    std::this_thread::sleep_until(next_);
    next_ += std::chrono::milliseconds(tickMs_ > 0 ? tickMs_ : intervalMs_);
    // The handler may stop the timer and start it again for the next program.
    const std::function<void()> tick = onTick_;
    if (tick) tick();
  }
  return done();
}

}  // namespace talmiro::run
