// The Timer port on a QTimer: the parts-entry view's poll ticks arrive from the Qt event loop.
#pragma once

#include <QTimer>
#include <functional>

#include "ui/timer.h"

namespace talmiro::qt {

class QtTimer final : public ui::Timer {
 public:
  QtTimer();
  void Start(int intervalMs, std::function<void()> onTick) override;
  void Stop() override;
  bool running() const override { return timer_.isActive(); }

 private:
  QTimer timer_;
  std::function<void()> onTick_;
};

}  // namespace talmiro::qt
