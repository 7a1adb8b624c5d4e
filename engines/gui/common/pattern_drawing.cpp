/*
 * Turns a pattern number from the command line into one picture, shown in a window or written to
 * the output file. The arguments are checked before the program is started, and the run's layout
 * is loaded after that. The layout gives the pattern's record, its name and the part sizes for the
 * picture, and both ways out use that same picture.
 */
#include "gui/common/pattern_drawing.h"

#include <QApplication>
#include <charconv>

#include "base/format.h"
#include "common/engine_context.h"
#include "common/nesting_report_file.h"
#include "common/run_results.h"
#include "drawing/pattern_picture.h"
#include "gui/common/gui_program.h"
#include "shell/qt/picture_view.h"

namespace talmiro::gui {

int RunPatternDrawing(const char* program, int argc, char** argv) {
  ProgramArguments arguments;
  std::string error;
  int number = 0;
  if (ParseArguments(argc, argv, arguments, error) && arguments.positional.size() == 1) {
    const std::string& text = arguments.positional[0];
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character it cannot use, so the end check refuses "12x"; an
    // empty or too large number comes back as an error code, and 0 fails the last test.
    if (ec != std::errc() || end != text.data() + text.size() || number < 1) error = "the pattern number is " + text;
  } else if (error.empty()) {
    error = "one pattern number is expected";
  }
  if (!error.empty())
    return UsageError(program, error, Format("%s PATTERN [--output FILE.png|.svg] [--width PIXELS]", program));
  ProgramStart start;
  if (!StartProgram(program, argc, argv, arguments, start)) return kFailed;
  const bool windowed = start.windowed;
  drawing::RunLayout layout;
  if (!drawing::LoadRunLayout(layout, error)) {
    ShowProblem(program, error, windowed);
    return kFailed;
  }
  if (static_cast<size_t>(number) > layout.patterns.size()) {
    ShowProblem(program, Format("Pattern %d is not in the run (%zu patterns)", number, layout.patterns.size()), windowed);
    return kFailed;
  }
  // Patterns count from 1 for the operator and from 0 in the vector, so number 3 reads
  // patterns[2].
  const patterns::PatternRecord& pattern = layout.patterns[static_cast<size_t>(number - 1)];
  std::string folder, name;
  engines::PatternOutput(pattern, folder, name);
  drawing::PartLibrary parts;
  engines::KnowNestedSizes(layout.nested, parts);
  const drawing::Picture picture = drawing::PatternPicture(layout, static_cast<size_t>(number - 1), name, parts);
  for (const std::string& warning : picture.warnings) engines::ReportTo(program, warning);
  if (!windowed) return WriteOutput(program, picture, arguments);

  PictureWindow window(QStringLiteral("%1 - %2").arg(QLatin1StringView(program), QString::fromLatin1(name)), &picture);
  window.SetStatus(QString::fromLatin1(
      drawing::PatternSummary(pattern, name, drawing::PieceCount(layout, static_cast<size_t>(number - 1)))));
  window.SetWarnings(picture.warnings);
  window.show();
  start.app->exec();
  return kShown;
}

}  // namespace talmiro::gui
