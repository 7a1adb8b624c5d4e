/*
 * Carries a window program from its arguments to its exit status and supplies the window that
 * shows a picture. ParseArguments comes first, because the output file it finds decides whether
 * StartProgram runs off screen or with windows. An output run then ends through WriteOutput, the
 * other in the event loop. Stop signals reach that loop through one process-wide value that a
 * timer polls. PictureWindow draws, saves and prints from one borrowed picture pointer.
 */
#include "gui/common/gui_program.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QToolBar>
#include <QTimer>
#include <atomic>
#include <charconv>
#include <csignal>
#include <cstdio>

#include "common/engine_context.h"
#include "shell/qt/picture_painter.h"
#include "shell/qt/picture_view.h"

namespace talmiro::gui {
namespace {

// 0 means that no signal has come. It is never set back, so a stop once asked for stands.
std::atomic<int> terminateSignal{0};

// Does nothing but store the number, because Qt calls are not allowed inside a signal handler.
extern "C" void OnTerminate(int signal) { terminateSignal.store(signal); }

// The longest a signal normally waits before the running event loop acts on it.
constexpr int kTerminatePollMs = 100;

}  // namespace

void QuitOnTerminate(QApplication& app) {
  struct sigaction action {};
  action.sa_handler = OnTerminate;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  // A child of the application, so it is deleted with it. It fires only while an event loop runs.
  auto* poll = new QTimer(&app);
  QObject::connect(poll, &QTimer::timeout, &app, [] {
    // As the value stays set, a later tick tries again if the loop is still running.
    if (terminateSignal.load() == 0) return;
    QApplication::closeAllWindows();
    QApplication::quit();
  });
  poll->start(kTerminatePollMs);
}

// Only the two options are taken out. Everything else, unknown options included, lands in
// positional for the caller to judge.
bool ParseArguments(int argc, char** argv, ProgramArguments& arguments, std::string& error) {
  arguments = ProgramArguments();
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--output" || a == "--width") {
      // The comma sets the error text and then returns false.
      if (i + 1 >= argc) return error = std::string(a) + " needs a value", false;
      // Takes the next argument whatever it looks like and moves i past it, so that the value is
      // not read again as an argument.
      std::string_view value = argv[++i];
      // The system's starters put a path with a blank in quotes.
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
      if (a == "--output") {
        arguments.output = QString::fromLocal8Bit(value.data(), static_cast<qsizetype>(value.size()));
        // Tested here so that an unusable file name is refused before Qt or the installation is
        // opened.
        if (qt::PictureFormatOf(*arguments.output).isEmpty())
          return error = "--output takes a .png or .svg file", false;
      } else {
        int width = 0;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), width);
        // The whole text must be a number: "800px" stops before the end and is refused, and so is
        // 8 as below 16.
        if (ec != std::errc() || end != value.data() + value.size() || width < 16 || width > 16384)
          return error = "--width takes 16 to 16384 pixels", false;
        arguments.width = width;
      }
      continue;
    }
    arguments.positional.emplace_back(a);
  }
  return true;
}

std::unique_ptr<QApplication> StartQt(int& argc, char** argv, const ProgramArguments& arguments) {
  // Must come before the QApplication, which picks its platform when it is constructed. A platform
  // the user has set is kept.
  if (arguments.output && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt keeps a reference to argc, so the caller's variable must live as long as the application.
  auto app = std::make_unique<QApplication>(argc, argv);
  QuitOnTerminate(*app);
  return app;
}

int UsageError(const std::string& program, const std::string& reason, const std::string& usage) {
  engines::ReportTo(program, reason);
  engines::ReportTo(program, "usage: " + usage);
  return kUsage;
}

bool StartProgram(const std::string& program, int& argc, char** argv, const ProgramArguments& arguments,
                  ProgramStart& start) {
  // Qt comes before the installation, because a failure to open it may need a message box. After
  // false, start.app is still set.
  start.app = StartQt(argc, argv, arguments);
  start.windowed = !arguments.output;
  start.context = engines::EngineContext::Open(program);
  if (start.context) return true;
  ShowProblem(program, "The installation cannot be opened", start.windowed);
  return false;
}

void ShowProblem(const std::string& program, const std::string& text, bool windowed) {
  engines::ReportTo(program, text);
  if (windowed) QMessageBox::warning(nullptr, QString::fromLatin1(program), QString::fromLatin1(text));
}

// May be called only when arguments.output is set, as it is dereferenced unchecked.
int WriteOutput(const std::string& program, const drawing::Picture& picture, const ProgramArguments& arguments) {
  QString error;
  if (qt::SavePicture(picture, *arguments.output, arguments.width, error)) return kShown;
  engines::ReportTo(program, error.toStdString());
  return kFailed;
}

// The picture is borrowed: it must outlive the window or be replaced through SetPicture. With a
// null one, saving and printing do nothing.
PictureWindow::PictureWindow(const QString& title, const drawing::Picture* picture)
    : picture_(picture), view_(new qt::PictureView(this)) {
  setWindowTitle(title);
  setCentralWidget(view_);
  view_->SetPicture(picture);

  fileMenu_ = menuBar()->addMenu(QStringLiteral("&File"));
  toolBar_ = addToolBar(QStringLiteral("Picture"));
  toolBar_->setMovable(false);
  QAction* save = fileMenu_->addAction(QIcon::fromTheme(QStringLiteral("document-save-as")), QStringLiteral("&Save picture..."));
  save->setShortcut(QKeySequence::SaveAs);
  connect(save, &QAction::triggered, this, &PictureWindow::SavePicture);
  QAction* print = fileMenu_->addAction(QIcon::fromTheme(QStringLiteral("document-print")), QStringLiteral("&Print..."));
  print->setShortcut(QKeySequence::Print);
  connect(print, &QAction::triggered, this, &PictureWindow::Print);
  fileMenu_->addSeparator();
  QAction* close = fileMenu_->addAction(QStringLiteral("&Close"));
  close->setShortcut(QKeySequence::Close);
  connect(close, &QAction::triggered, this, &QWidget::close);
  QAction* fit = toolBar_->addAction(QIcon::fromTheme(QStringLiteral("zoom-fit-best")), QStringLiteral("Fit"));
  fit->setToolTip(QStringLiteral("Show the whole picture (double click)"));
  connect(fit, &QAction::triggered, view_, &qt::PictureView::Fit);
  // The same actions as in the menu, so each keeps one shortcut and one handler.
  toolBar_->addAction(save);
  toolBar_->addAction(print);

  status_ = new QLabel(this);
  warnings_ = new QLabel(this);
  warnings_->setStyleSheet(QStringLiteral("color: #b83232"));
  statusBar()->addWidget(status_, 1);
  statusBar()->addPermanentWidget(warnings_);
  resize(1100, 720);
}

void PictureWindow::SetStatus(const QString& text) { status_->setText(text); }

void PictureWindow::SetWarnings(const std::vector<std::string>& warnings) {
  if (warnings.empty()) {
    warnings_->clear();
    warnings_->setToolTip({});
    return;
  }
  warnings_->setText(warnings.size() == 1 ? QStringLiteral("1 warning") : QStringLiteral("%1 warnings").arg(warnings.size()));
  QString all;
  for (const std::string& w : warnings) all += QString::fromLatin1(w) + QLatin1Char('\n');
  // Removes the line break after the last warning, which would show as an empty line in the
  // tooltip.
  all.chop(1);
  warnings_->setToolTip(all);
}

void PictureWindow::SetPicture(const drawing::Picture* picture, bool fit) {
  // The window's pointer and the view's must change together, or saving and printing would use
  // another picture than the one shown.
  picture_ = picture;
  view_->SetPicture(picture, fit);
}

void PictureWindow::SavePicture() {
  if (!picture_) return;
  const QString name = QFileDialog::getSaveFileName(this, QStringLiteral("Save picture"), {},
                                                    QStringLiteral("PNG picture (*.png);;SVG picture (*.svg)"));
  if (name.isEmpty()) return;
  QString error;
  // The width is fixed here; "--width" applies to output runs only.
  if (!qt::SavePicture(*picture_, name, 2400, error)) QMessageBox::warning(this, windowTitle(), error);
}

void PictureWindow::Print() {
  if (!picture_) return;
  QPrinter printer(QPrinter::HighResolution);
  // Set before the dialog opens, so it is a proposal the operator can change. A square picture
  // gets landscape.
  printer.setPageOrientation(picture_->frame.width() >= picture_->frame.height() ? QPageLayout::Landscape
                                                                                   : QPageLayout::Portrait);
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  QPainter painter(&printer);
  qt::PicturePainter pictures(picture_);
  // Read after the dialog, since paper and resolution may have changed in it. Only the size is
  // used, because the painter's origin already lies at the corner of the printable area.
  const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
  pictures.Paint(painter, qt::PicturePainter::FitTransform(picture_->FrameWithBorder(0.02), page.size()));
}

}  // namespace talmiro::gui
