#include "shell/qt/qt_timer.h"

#include "platform/child_exit.h"

namespace talmiro::qt {

QtTimer::QtTimer() {
  timer_.setTimerType(Qt::CoarseTimer);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
  if (const int fd = platform::ChildExitFd(); fd >= 0) {
    childExits_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(childExits_.get(), &QSocketNotifier::activated, [this] {
      if (!platform::TakeChildExits() || !timer_.isActive()) return;
      // The tick that would have noticed the end comes now; the next one a full interval later.
      timer_.start();
      Tick();
    });
  }
}

void QtTimer::Tick() {
  // Ticks go on inside the modal dialogs a tick opens (the run controller polls the layout
  // programs while Choose Pattern is open). The handler may restart the timer, which
  // replaces onTick_, so it runs from a copy.
  if (!onTick_) return;
  const std::function<void()> tick = onTick_;
  tick();
}

void QtTimer::Start(int intervalMs, std::function<void()> onTick) {
  onTick_ = std::move(onTick);
  timer_.start(intervalMs);
}

void QtTimer::Stop() { timer_.stop(); }

}  // namespace talmiro::qt
