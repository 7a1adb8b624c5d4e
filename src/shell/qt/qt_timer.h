// The Timer port on a QTimer: the parts-entry view's poll ticks arrive from the Qt event loop,
// and the end of a started program delivers the next tick at once.
#pragma once

#include <QSocketNotifier>
#include <QTimer>
#include <functional>
#include <memory>

#include "ui/timer.h"

namespace talmiro::qt {

class QtTimer final : public ui::Timer {
 public:
  QtTimer();
  void Start(int intervalMs, std::function<void()> onTick) override;
  void Stop() override;
  bool running() const override { return timer_.isActive(); }

 private:
  void Tick();

  QTimer timer_;
  std::unique_ptr<QSocketNotifier> childExits_;
  std::function<void()> onTick_;
};

}  // namespace talmiro::qt
