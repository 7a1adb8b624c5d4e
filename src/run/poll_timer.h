// A Timer port for programs without a window system's event loop (the tests, the benchmarks):
// Pump waits for each tick in turn and delivers it on the calling thread, so a tick stays the
// one event from outside, as with the view's window timer. The end of a started program
// delivers the next tick at once.
#pragma once

#include <chrono>
#include <functional>

#include "ui/timer.h"

namespace talmiro::run {

class PollTimer : public ui::Timer {
 public:
  // `tickMs` > 0 ticks at that period whatever interval is asked (tests that need no real
  // 100 ms wait); 0 keeps the interval asked for.
  explicit PollTimer(int tickMs = 0) : tickMs_(tickMs) {}

  void Start(int intervalMs, std::function<void()> onTick) override;
  void Stop() override { running_ = false; }
  bool running() const override { return running_; }

  int requestedIntervalMs() const { return intervalMs_; }
  int starts() const { return starts_; }

  // Delivers ticks until `done` holds, the timer stops, or `timeout` passes. True when `done`
  // holds at the end.
  bool Pump(const std::function<bool()>& done, std::chrono::milliseconds timeout);

 private:
  using Clock = std::chrono::steady_clock;
  std::chrono::milliseconds period() const { return std::chrono::milliseconds(tickMs_ > 0 ? tickMs_ : intervalMs_); }

  int tickMs_;
  int intervalMs_ = 0;
  int starts_ = 0;
  bool running_ = false;
  Clock::time_point next_{};
  std::function<void()> onTick_;
};

}  // namespace talmiro::run
