// talmiro: the desktop program of the nesting front end.
#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>

#include "shell/qt/program.h"
#include "shell/qt/program_icon.h"

// Sets up the application, reads the command line, starts the program and turns the outcome into
// an exit code.
int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Talmiro"));
  QApplication::setOrganizationName(QStringLiteral("Orvane"));
  QApplication::setApplicationVersion(QStringLiteral("2.1.0"));
  QApplication::setWindowIcon(talmiro::qt::ProgramIcon());
  talmiro::qt::SetUpIconTheme();

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Talmiro, the nesting front end"));
  parser.addHelpOption();
  parser.addVersionOption();
  const QCommandLineOption home(QStringLiteral("home"),
                                QStringLiteral("Installation root (else $TALMIRO_HOME, else ~/.local/share/talmiro)"),
                                QStringLiteral("DIR"));
  const QCommandLineOption profile(QStringLiteral("profile"),
                                   QStringLiteral("Per-user profile file (else ~/.config/talmiro/profile.ini)"),
                                   QStringLiteral("FILE"));
  parser.addOption(home);
  parser.addOption(profile);
  // For --help, --version or an unknown option this call prints its text and exits the process, so
  // nothing below runs.
  parser.process(application);

  talmiro::app::StartOptions options;
  // An option that is not given leaves its field at the default. Paths are passed on in the local
  // 8-bit encoding, and the error text below is converted back from it.
  if (parser.isSet(home)) options.home = parser.value(home).toLocal8Bit().toStdString();
  if (parser.isSet(profile)) options.profile = parser.value(profile).toLocal8Bit().toStdString();

  // Declared after the application and so destroyed before it, as Qt requires of widgets.
  talmiro::qt::Program program;
  std::string error;
  switch (program.Start(options, error)) {
    case talmiro::qt::Program::Outcome::kActivatedOther:
      return 0;
    case talmiro::qt::Program::Outcome::kEnded:
      // An end without an error text shows no message but still returns 1.
      if (!error.empty()) {
        QMessageBox::critical(nullptr, QStringLiteral("Talmiro"), QString::fromLocal8Bit(error.c_str()));
      }
      return 1;
    case talmiro::qt::Program::Outcome::kRunning:
      break;
  }
  return QApplication::exec();
}
