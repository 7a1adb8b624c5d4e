/*
 * Runs the command line program and other programs as child processes, and helps tests deal with
 * windows. An installation is built by running `init` on a temporary folder, and its success has
 * to be asked for afterwards because the constructor only records it. Modal windows are answered
 * from a timer, so the answer must be armed before the call that opens the window and blocks.
 */
#include "support/qt_test_support.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QPixmap>
#include <QProcess>
#include <QTimer>
#include <memory>

namespace talmiro::qt::testing {

QString CliProgram() {
  // talmiro-cli is built beside the GUI: <build>/src/shell/cli/talmiro-cli.
  QDir dir = QFileInfo(QStringLiteral(TALMIRO_GUI_PROGRAM)).dir();
  return dir.absoluteFilePath(QStringLiteral("../cli/talmiro-cli"));
}

QString EngineProgram(const char* name) { return QStringLiteral(TALMIRO_ENGINES_DIR "/") + QLatin1StringView(name); }

Finished RunProgram(const QString& program, const QStringList& args, const QString& home) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("TALMIRO_HOME"), home);
  process.setProcessEnvironment(env);
  process.start(program, args);
  Finished f;
  // A program that cannot be started also fails the wait, so it yields the same untouched result,
  // code -1 and no output, as a crash or a timeout.
  if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) return f;
  f.code = process.exitCode();
  f.out = QString::fromLocal8Bit(process.readAllStandardOutput());
  f.errors = QString::fromLocal8Bit(process.readAllStandardError());
  return f;
}

QtTestInstallation::QtTestInstallation(bool demo) {
  if (!dir_.isValid()) return;
  // The lock folder lies inside the runtime folder, so one mkpath makes both. Each is then limited
  // to its owner, as is expected of an XDG_RUNTIME_DIR.
  QDir().mkpath(lockFolder());
  for (const QString& folder : {runtimeFolder(), lockFolder()}) {
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  QStringList args{QStringLiteral("--home"), root(), QStringLiteral("init")};
  if (demo) args << QStringLiteral("--demo");
  QProcess init;
  init.start(CliProgram(), args);
  ok_ = init.waitForFinished(60000) && init.exitStatus() == QProcess::NormalExit && init.exitCode() == 0;
}

QString QtTestInstallation::Find(const QString& name) const {
  QDirIterator it(root(), QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    if (QFileInfo(path).fileName().compare(name, Qt::CaseInsensitive) == 0) return path;
  }
  return {};
}

void WhenModalOpens(std::function<void(QWidget*)> answer, int timeoutMs) {
  // The application owns the timer, so it keeps polling after this function has returned.
  auto* poll = new QTimer(qApp);
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  QObject::connect(poll, &QTimer::timeout, poll, [poll, clock, answer = std::move(answer), timeoutMs] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) {
      // Keep waiting: giving up would leave the modal that opens later without an answer.
      if (clock->elapsed() > timeoutMs) qWarning("still waiting for a modal window");
      return;
    }
    // The timer stops before the answer runs, since the answer may spin the event loop and would
    // otherwise be called again. Deletion is deferred because this code is still running inside
    // the timer's own signal.
    poll->stop();
    poll->deleteLater();
    answer(modal);
  });
  poll->start(20);
}

QString ArtifactPath(const QString& name) { return QStringLiteral(TALMIRO_QT_ARTIFACTS) + QLatin1Char('/') + name + QStringLiteral(".png"); }

QString KeepScreenshot(QWidget& widget, const QString& name) {
  const QString path = ArtifactPath(name);
  return widget.grab().save(path) ? path : QString();
}

}  // namespace talmiro::qt::testing
