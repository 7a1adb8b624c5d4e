/*
 * Shows three lock states as labels in the status bar, enabled for on and greyed for off. The
 * states start from the LED files under /sys/class/leds where these can be read. After that an
 * application-wide event filter flips a state at each press of its key, and a delayed second
 * reading corrects it.
 */
#include "shell/qt/lock_indicators.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QStatusBar>
#include <QTimer>

namespace talmiro::qt {
namespace {

// Labels, LED names, on_ and the lock numbers in eventFilter share one index order, so a change to
// one must be made in all.
constexpr const char* kTexts[3] = {"CAP", "NUM", "SCRL"};
constexpr const char* kLedSuffixes[3] = {"capslock", "numlock", "scrolllock"};

}  // namespace

LockIndicators::LockIndicators(QStatusBar& bar) : QObject(&bar) {
  for (size_t i = 0; i < labels_.size(); ++i) {
    labels_[i] = new QLabel(QString::fromLatin1(kTexts[i]), &bar);
    labels_[i]->setAlignment(Qt::AlignCenter);
    // Every label gets the width of the longest text, so the three look alike.
    labels_[i]->setMinimumWidth(labels_[i]->fontMetrics().horizontalAdvance(QStringLiteral("SCRL")) + 12);
    labels_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bar.addPermanentWidget(labels_[i]);
  }
  ReadLeds();
  Show();
  // Installed on the application so that presses are seen whichever widget has the focus.
  qApp->installEventFilter(this);
}

LockIndicators::~LockIndicators() { qApp->removeEventFilter(this); }

bool LockIndicators::ReadLeds() {
  const QDir leds(QStringLiteral("/sys/class/leds"));
  bool found = false;
  for (size_t i = 0; i < on_.size(); ++i) {
    const QStringList names = leds.entryList({QStringLiteral("*::") + QLatin1String(kLedSuffixes[i])});
    // A lock without a readable LED keeps its state, so the one counted from key presses stands.
    // The result is true if at least one LED was read.
    if (names.isEmpty()) continue;
    QFile file(leds.filePath(names.front()) + QStringLiteral("/brightness"));
    if (!file.open(QIODevice::ReadOnly)) continue;
    // Any brightness other than 0 counts as on.
    on_[i] = file.readAll().trimmed() != "0";
    found = true;
  }
  return found;
}

void LockIndicators::Show() {
  for (size_t i = 0; i < labels_.size(); ++i) labels_[i]->setEnabled(on_[i]);
}

bool LockIndicators::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const int lock = key->key() == Qt::Key_CapsLock ? 0 : key->key() == Qt::Key_NumLock ? 1
                     : key->key() == Qt::Key_ScrollLock ? 2 : -1;
    // A key press passes the filter once for every widget it propagates to: count it once.
    if (lock >= 0 && !key->isAutoRepeat() && key->timestamp() != lastPress_) {
      lastPress_ = key->timestamp();
      on_[static_cast<size_t>(lock)] = !on_[static_cast<size_t>(lock)];
      Show();
      // The host's LEDs, where they can be read, have the last word once they have switched.
      QTimer::singleShot(100, this, [this] {
        // The timer is bound to this object, so it does not fire once the indicators are
        // destroyed.
        if (ReadLeds()) Show();
      });
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace talmiro::qt
