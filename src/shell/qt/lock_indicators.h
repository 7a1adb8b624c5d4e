// The status bar's Caps Lock, Num Lock and Scroll Lock indicators. Qt does not report the lock
// states, so they are read from the keyboard LEDs the host exposes where it does, and otherwise
// follow the lock keys pressed while the program runs.
#pragma once

#include <QLabel>
#include <QObject>
#include <array>

class QStatusBar;

namespace talmiro::qt {

class LockIndicators : public QObject {
  Q_OBJECT

 public:
  explicit LockIndicators(QStatusBar& bar);
  ~LockIndicators() override;

  // 0 Caps Lock, 1 Num Lock, 2 Scroll Lock.
  bool on(int lock) const { return on_[static_cast<size_t>(lock)]; }
  const QLabel& label(int lock) const { return *labels_[static_cast<size_t>(lock)]; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Show();
  bool ReadLeds();

  std::array<QLabel*, 3> labels_{};
  std::array<bool, 3> on_{};
  quint64 lastPress_ = 0;
};

}  // namespace talmiro::qt
