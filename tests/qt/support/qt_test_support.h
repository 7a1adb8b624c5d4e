// Qt test support: a fresh installation in a temporary folder with its own profile and lock
// folder, answering the next modal window from the test, and screenshots kept as artefacts.
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <string>

namespace talmiro::qt::testing {

// A temporary installation made by `talmiro-cli init` (with --demo when asked); the profile
// and the lock folder live inside it too, so tests never touch the user's own.
class QtTestInstallation {
 public:
  explicit QtTestInstallation(bool demo = true);

  bool ok() const { return ok_; }
  QString root() const { return dir_.path() + QStringLiteral("/home"); }
  QString profile() const { return dir_.path() + QStringLiteral("/profile.ini"); }
  // XDG_RUNTIME_DIR for a program started on the installation, and its lock folder.
  QString runtimeFolder() const { return dir_.path() + QStringLiteral("/run"); }
  QString lockFolder() const { return runtimeFolder() + QStringLiteral("/talmiro"); }
  // The host folder of drive C.
  QString driveC() const { return root() + QStringLiteral("/drive_c"); }
  // Finds a file below the installation without regard to case ("" when none).
  QString Find(const QString& name) const;

 private:
  QTemporaryDir dir_;
  bool ok_ = false;
};

// The talmiro-cli built beside the desktop program.
QString CliProgram();
// A stand-in program of the suite built beside it.
QString EngineProgram(const char* name);

// A program run to its end on the installation of `home` (TALMIRO_HOME): its exit code (-1
// when it did not end normally within two minutes) and what it wrote.
struct Finished {
  int code = -1;
  QString out;
  QString errors;
};
Finished RunProgram(const QString& program, const QStringList& args, const QString& home);

// Runs `answer` on the next modal window that opens (polling from the event loop), once; after
// `timeoutMs` it warns that it is still waiting.
void WhenModalOpens(std::function<void(QWidget*)> answer, int timeoutMs = 10000);

// <artefacts>/<name>.png.
QString ArtifactPath(const QString& name);

// Saves a picture of the widget as <artefacts>/<name>.png; the path, or "" when it failed.
QString KeepScreenshot(QWidget& widget, const QString& name);

}  // namespace talmiro::qt::testing
