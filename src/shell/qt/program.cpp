#include "shell/qt/program.h"

#include <QDir>
#include <QIcon>
#include <clocale>

#include "shell/qt/main_window.h"
#include "shell/qt/qt_text.h"
#include "shell/qt/single_instance.h"
#include "standins/stand_ins.h"

namespace talmiro::qt {

Program::Program() : application_(std::make_unique<app::Application>()) { suite::InstallStandIns(); }

// The server goes first because its onActivate handler uses window_.
Program::~Program() {
  // The window refers to the application, the application to the Ui: end in that order.
  server_.reset();
  window_.reset();
  application_.reset();
  scopedUi_.reset();
}

Program::Outcome Program::Start(const app::StartOptions& options, std::string& error) {
  // QApplication has set the process locale from the environment. The system's files are
  // locale-free, so numbers keep the C locale's '.' whatever LANG says; the rest of the locale
  // (texts, collation) stays the user's.
  std::setlocale(LC_NUMERIC, "C");
  scopedUi_ = std::make_unique<ui::ScopedUi>(ui_);
  SetUpIconTheme();
  const app::StartResult result = application_->Start(options, timer_, error);
  socket_ = ActivationSocketPath(QString::fromLocal8Bit(application_->lockFolder().c_str()),
                                 QString::fromLocal8Bit(application_->instanceName().c_str()));
  switch (result) {
    case app::StartResult::kSecondInstance:
      ActivateRunningInstance(socket_);
      return Outcome::kActivatedOther;
    case app::StartResult::kIntegrated:
      return Outcome::kEnded;
    case app::StartResult::kFailed:
      if (error.empty()) error = "The program could not start.";
      return Outcome::kEnded;
    case app::StartResult::kRunning:
      break;
  }
  window_ = std::make_unique<MainWindow>(*application_, ui_);
  window_->ShowAsStored();
  server_ = std::make_unique<ActivationServer>();
  server_->onActivate = [this] { window_->Activate(); };
  // Without the socket the program runs on; a second start then only ends.
  server_->Listen(socket_);
  return Outcome::kRunning;
}

void SetUpIconTheme() {
  const QString theme = QIcon::themeName();
  // "hicolor" counts as no theme, being the base that other themes fall back on.
  if (!theme.isEmpty() && theme != QLatin1String("hicolor")) return;
  for (const QString& candidate : {QStringLiteral("Adwaita"), QStringLiteral("breeze"), QStringLiteral("gnome")}) {
    for (const QString& path : QIcon::themeSearchPaths()) {
      if (QDir(path + QLatin1Char('/') + candidate).exists()) {
        QIcon::setThemeName(candidate);
        return;
      }
    }
  }
}

}  // namespace talmiro::qt
