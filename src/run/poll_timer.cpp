#include "run/poll_timer.h"

#include <algorithm>

#include "platform/child_exit.h"

namespace talmiro::run {

void PollTimer::Start(int intervalMs, std::function<void()> onTick) {
  intervalMs_ = intervalMs;
  ++starts_;
  onTick_ = std::move(onTick);
  running_ = true;
  next_ = Clock::now() + period();
}

bool PollTimer::Pump(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const Clock::time_point end = Clock::now() + timeout;
  while (!done() && running_) {
    // The end of a started program brings the next tick forward.
    const bool ended = platform::WaitForChildExit(std::min(next_, end));
    if (!ended && next_ > end) return done();
    next_ = ended ? Clock::now() + period() : next_ + period();
    // The handler may stop the timer and start it again for the next program.
    const std::function<void()> tick = onTick_;
    if (tick) tick();
  }
  return done();
}

}  // namespace talmiro::run
