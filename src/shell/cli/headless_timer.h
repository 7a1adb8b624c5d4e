// The Timer of the headless operator: ticks are delivered only while a script waits, each after
// the interval or as soon as a started program ends.
#pragma once

#include <functional>

#include "ui/timer.h"

namespace talmiro::cli {

class HeadlessTimer final : public ui::Timer {
 public:
  enum class WaitEnd {
    kDone,         // `done` holds, or the timer stopped with nothing more to deliver
    kTimeOut,      // `seconds` passed first
    kInterrupted,  // `interrupted` said so first
  };

  void Start(int intervalMs, std::function<void()> onTick) override;
  void Stop() override { running_ = false; }
  bool running() const override { return running_; }

  // Delivers ticks at the timer's interval until `done` holds (or the timer is stopped with
  // nothing more to deliver), `seconds` have passed (0 = no limit) or `interrupted` holds.
  WaitEnd RunUntil(const std::function<bool()>& done, double seconds, const std::function<bool()>& interrupted);

 private:
  bool running_ = false;
  int intervalMs_ = 100;
  std::function<void()> onTick_;
};

}  // namespace talmiro::cli
