// The Timer port of the desktop program: a started program's end delivers the next tick at once.
#include <QtTest>

#include "platform/process.h"
#include "shell/qt/qt_timer.h"

using talmiro::platform::Process;
using talmiro::qt::QtTimer;

class QtTimerTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void AProgramsEndBringsTheNextTickForward() {
    QtTimer timer;
    Process process = Process::Start("/bin/true", {}, talmiro::platform::ShowMode::kHidden);
    QVERIFY(process.valid());
    int code = -1;
    bool ended = false;
    // Without the wake-up the first tick would come after an hour.
    timer.Start(3'600'000, [&] {
      if (process.TryExitCode(code) != Process::Poll::kEnded) return;
      ended = true;
      timer.Stop();
    });
    QTRY_VERIFY_WITH_TIMEOUT(ended, 60'000);
    QCOMPARE(code, 0);
    QVERIFY(!timer.running());
  }
};

QTEST_MAIN(QtTimerTest)
#include "qt_timer_test.moc"
