/*
 * Walks through a part program step by step, or writes the whole drawing to a file. The file
 * argument is split into a path and two extensions, the part is loaded once, and each view of it
 * is a new picture built from a step count. In the window the slider holds that count: the buttons
 * and the play timer move the slider, and its change signal redraws the picture and the status
 * line.
 */
#include "gui/common/program_viewer.h"

#include <QAction>
#include <QApplication>
#include <QSlider>
#include <QTimer>
#include <QToolBar>
#include <algorithm>

#include "base/ascii.h"
#include "base/format.h"
#include "common/engine_context.h"
#include "gui/common/gui_program.h"
#include "shell/qt/picture_view.h"

namespace talmiro::gui {
namespace {

constexpr const char* kProgram = "GcodeSim";
constexpr int kPlayStepMs = 120;

// The part program path as the system passes it: maybe in quotes, maybe with its extension.
std::string PartPath(std::string path, bool laser, std::string& codeExtension, std::string& toolExtension) {
  // The length test matters for a lone quote, which is first and last character at once and would
  // make size() - 2 wrap round.
  if (path.size() >= 2 && path.front() == '"' && path.back() == '"') path = path.substr(1, path.size() - 2);
  codeExtension = laser ? "LCD" : "GCD";
  toolExtension = laser ? "LMT" : "GMT";
  const size_t dot = path.rfind('.');
  const size_t cut = path.find_last_of("\\/:");
  // A dot counts as the start of an extension only after the last separator, so D:\OUT.1\A7 keeps
  // its whole path. For a laser part, A7.LMT names the tool file and leaves the code extension at
  // LCD, while A7.NC makes it NC; the path becomes A7 both times.
  if (dot != std::string::npos && (cut == std::string::npos || dot > cut)) {
    const std::string extension = path.substr(dot + 1);
    if (!EqualsNoCase(extension, toolExtension)) codeExtension = extension;
    path.resize(dot);
  }
  return path;
}

const char* KindText(drawing::ProgramStep::Kind kind) {
  switch (kind) {
    case drawing::ProgramStep::Kind::kToolChange: return "tool change";
    case drawing::ProgramStep::Kind::kHit: return "hit";
    case drawing::ProgramStep::Kind::kRapid: return "move";
    case drawing::ProgramStep::Kind::kLine: return "cut";
    case drawing::ProgramStep::Kind::kArc: return "arc";
  }
  return "";
}

}  // namespace

drawing::Picture ProgramPicture(const drawing::LoadedPart& part, size_t steps) {
  drawing::Picture picture;
  picture.title = part.name;
  picture.symbols.push_back(drawing::PartSymbol(part, steps, true));
  picture.pieces.push_back({0, {}, {}, 0, drawing::Ink::kExtent});
  picture.warnings = picture.symbols.front().warnings;
  picture.frame = drawing::Box{0, 0, part.width, part.height, false};
  const drawing::Point origin = drawing::PartOrigin(part);
  const drawing::Box& reached = part.program.positions;
  // The frame covers the part and every position of the whole program, moved to the part's origin:
  // with the origin at X10, a position at X0 widens it to -10. It does not depend on `steps`, so
  // the frame stays the same while stepping.
  if (!reached.empty) picture.frame.Add(drawing::Box{reached.minX - origin.x, reached.minY - origin.y, reached.maxX - origin.x, reached.maxY - origin.y, false});
  const size_t n = std::min(steps, part.program.steps.size());
  if (n == 0) return picture;
  // Where the program is: the tool in use at its last position.
  const drawing::ProgramStep& last = part.program.steps[n - 1];
  const drawing::Point at{last.to.x - origin.x, last.to.y - origin.y};
  std::vector<drawing::Shape> marks;
  if (const drawing::ToolShape* tool = drawing::FindTool(part, last.tool)) marks = drawing::ToolOutline(*tool);
  // A tool that is not found, or has no outline, is still marked by a small circle, so the
  // position stays visible.
  if (marks.empty()) marks.push_back(drawing::Shape::Circle(drawing::Ink::kSelected, {0, 0}, 2));
  for (drawing::Shape& mark : marks) {
    mark.ink = drawing::Ink::kSelected;
    picture.shapes.push_back(drawing::Transformed(mark, drawing::Affine::Translate(at.x, at.y)));
  }
  return picture;
}

std::string StepText(const drawing::LoadedPart& part, size_t steps) {
  const size_t total = part.program.steps.size();
  // Steps are counted from 1 here, so step n is steps[n - 1], and a count past the end describes
  // the last step.
  const size_t n = std::min(steps, total);
  std::string text = Format("Step %zu of %zu", n, total);
  if (n > 0) {
    const drawing::ProgramStep& s = part.program.steps[n - 1];
    text += Format("  line %zu  T%d", s.line, s.tool);
    if (const drawing::ToolShape* tool = drawing::FindTool(part, s.tool))
      text += Format(" %s %.3f", tool->shape.c_str(), tool->sizeX);
    text += Format("  %s X%.3f Y%.3f", KindText(s.kind), s.to.x, s.to.y);
  }
  // The count is that of the whole program, not of the steps walked so far.
  text += Format("  (%d tool changes)", part.program.toolChanges);
  return text;
}

int RunProgramViewer(int argc, char** argv) {
  ProgramArguments arguments;
  std::string error;
  if (!ParseArguments(argc, argv, arguments, error) || arguments.positional.empty() || arguments.positional.size() > 3)
    return UsageError(kProgram, error.empty() ? "a part program file is expected" : error,
                      "GcodeSim FILE [0 [0|1]] [--output FILE.png|.svg] [--width PIXELS]");
  const bool laser = arguments.positional.size() == 3 && arguments.positional[2] == "1";
  ProgramStart start;
  if (!StartProgram(kProgram, argc, argv, arguments, start)) return kFailed;
  const bool windowed = start.windowed;
  std::string codeExtension, toolExtension;
  const std::string path = PartPath(arguments.positional[0], laser, codeExtension, toolExtension);
  const drawing::LoadedPart part = drawing::LoadPart(path, codeExtension, toolExtension, laser);
  for (const std::string& warning : part.warnings) engines::ReportTo(kProgram, warning);
  if (!part.haveCode) {
    // front() needs at least one warning, so LoadPart has to leave one whenever it finds no code.
    ShowProblem(kProgram, part.warnings.front(), windowed);
    return kFailed;
  }
  const size_t total = part.program.steps.size();
  if (!windowed) return WriteOutput(kProgram, ProgramPicture(part, total), arguments);

  // The window is given this object's address, so `show` replaces its contents in place, and it is
  // declared before the window in order to outlive it.
  auto picture = std::make_unique<drawing::Picture>(ProgramPicture(part, total));
  PictureWindow window(QStringLiteral("GcodeSim - %1").arg(QString::fromLatin1(part.name)), picture.get());
  window.SetWarnings(part.warnings);
  QToolBar* bar = window.toolBar();
  bar->addSeparator();
  QAction* first = bar->addAction(QIcon::fromTheme(QStringLiteral("media-skip-backward")), QStringLiteral("First"));
  QAction* back = bar->addAction(QIcon::fromTheme(QStringLiteral("media-seek-backward")), QStringLiteral("Step back"));
  QAction* play = bar->addAction(QIcon::fromTheme(QStringLiteral("media-playback-start")), QStringLiteral("Play"));
  QAction* step = bar->addAction(QIcon::fromTheme(QStringLiteral("media-seek-forward")), QStringLiteral("Step"));
  QAction* last = bar->addAction(QIcon::fromTheme(QStringLiteral("media-skip-forward")), QStringLiteral("Last"));
  play->setCheckable(true);
  back->setShortcut(Qt::Key_Left);
  step->setShortcut(Qt::Key_Right);
  play->setShortcut(Qt::Key_Space);
  auto* slider = new QSlider(Qt::Horizontal, &window);
  // One position more than there are steps: 0 is the state before the first step. The limit keeps
  // a larger count within the slider's int.
  slider->setRange(0, static_cast<int>(std::min<size_t>(total, INT32_MAX)));
  slider->setValue(slider->maximum());
  slider->setMinimumWidth(300);
  bar->addWidget(slider);

  auto show = [&](int n) {
    *picture = ProgramPicture(part, static_cast<size_t>(n));
    window.SetPicture(picture.get(), false);
    window.SetStatus(QString::fromLatin1(StepText(part, static_cast<size_t>(n))));
  };
  QObject::connect(slider, &QSlider::valueChanged, &window, show);
  QObject::connect(first, &QAction::triggered, slider, [slider] { slider->setValue(0); });
  // setValue keeps to the slider's range, so a step back at 0 or a step at the end changes nothing
  // and redraws nothing.
  QObject::connect(back, &QAction::triggered, slider, [slider] { slider->setValue(slider->value() - 1); });
  QObject::connect(step, &QAction::triggered, slider, [slider] { slider->setValue(slider->value() + 1); });
  QObject::connect(last, &QAction::triggered, slider, [slider] { slider->setValue(slider->maximum()); });
  QTimer timer;
  timer.setInterval(kPlayStepMs);
  QObject::connect(&timer, &QTimer::timeout, slider, [slider, play, &timer] {
    // The end is noticed one tick after the last step was shown. Releasing the button fires
    // `toggled`, which stops the timer a second time without harm.
    if (slider->value() >= slider->maximum()) {
      timer.stop();
      play->setChecked(false);
      return;
    }
    slider->setValue(slider->value() + 1);
  });
  QObject::connect(play, &QAction::toggled, &window, [slider, &timer](bool on) {
    if (!on) return timer.stop();
    // Play at the end starts again from step 0; otherwise it goes on from the current step.
    if (slider->value() >= slider->maximum()) slider->setValue(0);
    timer.start();
  });
  // The slider got its value before the signal was connected, so the first picture and status have
  // to be set by hand.
  show(slider->value());
  window.view()->Fit();
  window.show();
  start.app->exec();
  return kShown;
}

}  // namespace talmiro::gui
