/*
 * Builds the main frame around the parts form and ties the application and the QtUi to it with
 * callbacks. Commands start from the menus, the toolbar and the stop button, while status texts,
 * enabling and the show or hide toggles come back through the hooks. The hooks capture this
 * window, so the constructor installs them, the destructor clears them, and both objects must
 * outlive the window. ShowAsStored applies a placement and toolbar state of the kind closeEvent
 * hands to the application.
 */
#include "shell/qt/main_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "app/commands.h"
#include "shell/qt/command_menus.h"
#include "shell/qt/lock_indicators.h"
#include "shell/qt/parts_form.h"
#include "shell/qt/program_icon.h"
#include "shell/qt/qt_text.h"
#include "shell/qt/qt_ui.h"
#include "shell/qt/window_placement.h"

namespace talmiro::qt {

MainWindow::MainWindow(app::Application& application, QtUi& ui)
    : application_(application), ui_(ui) {
  setObjectName(QStringLiteral("mainWindow"));
  setWindowTitle(QStringLiteral("Talmiro"));
  setWindowIcon(ProgramIcon());
  resize(1024, 640);

  form_ = new PartsForm(application.view(), this);
  setCentralWidget(form_);

  menus_ = new CommandMenus(application.commands(), *this);
  menus_->BuildMenuBar(*menuBar());
  toolBar_ = new QToolBar(QStringLiteral("Toolbar"), this);
  // saveState and restoreState recognise a toolbar by its object name; another name would orphan
  // stored states.
  toolBar_->setObjectName(QStringLiteral("Toolbar"));
  toolBar_->setAllowedAreas(Qt::AllToolBarAreas);
  menus_->BuildToolBar(*toolBar_);
  addToolBar(Qt::TopToolBarArea, toolBar_);
  menus_->afterCommand = [this] { form_->SyncForm(); };

  hint_ = new QLabel(this);
  hint_->setObjectName(QStringLiteral("hintPane"));
  statusBar()->addWidget(hint_, 1);
  locks_ = new LockIndicators(*statusBar());
  // The way out of a run: the Stop Nesting command (Esc) as a button in the status bar.
  stop_ = new QToolButton(this);
  stop_->setObjectName(QStringLiteral("stopNesting"));
  // As default action the command lends the button its text, icon and enabled state, so an update
  // of the action reaches the button too.
  stop_->setDefaultAction(menus_->ActionFor(app::kCmdStopNesting));
  stop_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  statusBar()->addPermanentWidget(stop_);

  ui_.SetMainWindow(this);
  // While a run lasts the parts form takes no input and the command table's update rules
  // disable every command but the stop; the window itself stays enabled for the stop.
  ui_.enableMainWindow = [this](bool enable) {
    form_->setEnabled(enable);
    menus_->UpdateAll();
  };
  ui_.SetCommands(&application.commands());
  ui_.showStatus = [this](const QString& text) { hint_->setText(text); };
  // Picks up the status text set before showStatus was connected.
  hint_->setText(ui_.statusText());

  application.requestClose = [this] { close(); };
  application.toggleToolbar = [this] { toolBar_->setVisible(!toolBar_->isVisible()); };
  application.toggleStatusBar = [this] { statusBar()->setVisible(!statusBar()->isVisible()); };
  // isHidden tells whether the bar itself was hidden; isVisible would also be false while the
  // window is not yet shown.
  application.toolbarShown = [this] { return !toolBar_->isHidden(); };
  application.statusBarShown = [this] { return !statusBar()->isHidden(); };
  menus_->UpdateAll();
}

MainWindow::~MainWindow() {
  ui_.showStatus = nullptr;
  ui_.enableMainWindow = nullptr;
  ui_.SetMainWindow(nullptr);
  application_.requestClose = nullptr;
  application_.toggleToolbar = nullptr;
  application_.toggleStatusBar = nullptr;
  application_.toolbarShown = nullptr;
  application_.statusBarShown = nullptr;
}

// Placement and toolbar state are applied before the window is shown, so it does not appear in the
// default layout first. An empty toolbar state keeps the constructor's arrangement.
void MainWindow::ShowAsStored() {
  const app::Profile& profile = application_.profile();
  const unsigned shown = ApplyPlacement(*this, profile.windowPos);
  if (!profile.toolbarState.empty()) {
    restoreState(QByteArray::fromBase64(QByteArray::fromStdString(profile.toolbarState)));
  }
  if (shown == kShowMaximized) {
    showMaximized();
  } else {
    show();
  }
}

void MainWindow::Activate() {
  ++activations_;
  if (isMinimized()) showNormal();
  // raise restacks the window, activateWindow asks for the keyboard focus; coming to the front
  // takes both.
  raise();
  activateWindow();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (closed_) {
    event->accept();
    return;
  }
  // A run in progress is not closed under: the operator may stop it first.
  app::CPDEView& view = application_.view();
  // The state is asked twice: the first time to start the stop command, the second to see whether
  // the run really ended. If it did not, the close is ignored and the window stays.
  if (!view.controller().state().idle()) app::StopNestingCommand(view);
  if (!view.controller().state().idle()) {
    event->ignore();
    return;
  }
  // Set before Close and the message, so that another close event arriving meanwhile is accepted
  // without calling Close again.
  closed_ = true;
  std::string error;
  const std::string placement = PlacementOf(*this).Format();
  const std::string toolbarState = saveState().toBase64().toStdString();
  // A failed Close is reported if it gives a text, but does not keep the window open.
  if (!application_.Close(placement, toolbarState, error) && !error.empty()) ui_.Message(error);
  event->accept();
}

}  // namespace talmiro::qt
