// What every program with a window shares: its arguments with "--output FILE.png|.svg" (draw
// without a window, for tests and scripts) and "--width PIXELS", the Qt start (off screen for
// an output run), problems shown in a box or on standard error, and the picture window with
// its status line, "Save picture..." and "Print...".
#pragma once

#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drawing/picture.h"

class QApplication;
class QLabel;
class QMenu;
class QToolBar;

namespace talmiro::qt {
class PictureView;
}
namespace talmiro::engines {
class EngineContext;
}

namespace talmiro::gui {

// The exit codes of the drawing programs: the run controller takes 1 from a program of the
// drawing channel as "the layout was edited", so a drawing never ends with it.
inline constexpr int kShown = 0;
inline constexpr int kFailed = 3;
inline constexpr int kUsage = 2;

struct ProgramArguments {
  std::vector<std::string> positional;
  std::optional<QString> output;
  int width = 1600;
};

// Takes "--output FILE" and "--width N" out of the arguments. False with the reason.
bool ParseArguments(int argc, char** argv, ProgramArguments& arguments, std::string& error);

// The Qt application of the program; an output run needs no display.
std::unique_ptr<QApplication> StartQt(int& argc, char** argv, const ProgramArguments& arguments);

// The reason and the usage line on standard error; kUsage.
int UsageError(const std::string& program, const std::string& reason, const std::string& usage);

// What a program with a window starts with: Qt, and the installation opened as the system
// opens it. False (after the problem was shown) when the installation cannot be opened.
struct ProgramStart {
  std::unique_ptr<QApplication> app;
  std::unique_ptr<engines::EngineContext> context;
  bool windowed = true;
};
bool StartProgram(const std::string& program, int& argc, char** argv, const ProgramArguments& arguments,
                  ProgramStart& start);

// SIGTERM and SIGINT (a stopped run ends its programs so) close the windows and end the event
// loop normally, so that the program ends with its own exit code.
void QuitOnTerminate(QApplication& app);

// A problem the operator must see: a box when the program has a window, else standard error
// ("PROGRAM: text").
void ShowProblem(const std::string& program, const std::string& text, bool windowed);

// Writes the picture to the output file. kShown, or kFailed after the reason on standard error.
int WriteOutput(const std::string& program, const drawing::Picture& picture, const ProgramArguments& arguments);

// A main window around a picture view.
class PictureWindow : public QMainWindow {
  Q_OBJECT

 public:
  PictureWindow(const QString& title, const drawing::Picture* picture);

  qt::PictureView* view() const { return view_; }
  QMenu* fileMenu() const { return fileMenu_; }
  QToolBar* toolBar() const { return toolBar_; }
  void SetStatus(const QString& text);
  // The picture's warnings beside the status line, one per line in its tooltip.
  void SetWarnings(const std::vector<std::string>& warnings);
  // The picture shown changed (another one, or moved pieces).
  void SetPicture(const drawing::Picture* picture, bool fit);

 private:
  void SavePicture();
  void Print();

  const drawing::Picture* picture_;
  qt::PictureView* view_;
  QMenu* fileMenu_;
  QToolBar* toolBar_;
  QLabel* status_;
  QLabel* warnings_;
};

}  // namespace talmiro::gui
