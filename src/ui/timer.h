// The Timer port: the parts-entry view's poll timer. A tick is the only asynchronous event of
// the system; everything else is a synchronous call.
#pragma once

#include <functional>

namespace talmiro::ui {

class Timer {
 public:
  virtual ~Timer() = default;
  // Starts (or restarts) ticking every `intervalMs` milliseconds.
  virtual void Start(int intervalMs, std::function<void()> onTick) = 0;
  virtual void Stop() = 0;
  virtual bool running() const = 0;
};

}  // namespace talmiro::ui
