/*
 * Reads the patterns and placements of a run from LAYOUT.DAT, has them edited or drawn, and writes
 * them back to the same path. RunLayoutEditor moves the records from LoadLayout into a LayoutEdit,
 * which the window changes and whose layout the save callback gives to SaveLayout. The nested
 * parts come from NSTTMP.DAT, serve for the part sizes and are not written back. The exit status
 * tells whether the window saved.
 */
#include "gui/common/layout_editor.h"

#include <QApplication>
#include <cstring>

#include "common/engine_context.h"
#include "common/nesting_report_file.h"
#include "common/run_results.h"
#include "config/file_utils.h"
#include "config/folder_paths.h"
#include "gui/common/gui_program.h"
#include "gui/common/layout_editor_window.h"
#include "platform/counted_file.h"
#include "platform/file_system.h"
#include "suite/composer_link_lib.h"

namespace talmiro::gui {
namespace {

constexpr const char* kProgram = "LayoutEditor";

// The count must not be negative, and bytes must hold at least count times Record::kSize bytes;
// neither is checked here.
template <typename Record>
std::vector<Record> Records(const std::vector<uint8_t>& bytes, int32_t count) {
  std::vector<Record> records(static_cast<size_t>(count));
  for (size_t i = 0; i < records.size(); ++i) std::memcpy(records[i].data(), bytes.data() + i * Record::kSize, Record::kSize);
  return records;
}

// The reverse of Records: the images stand one after another without gaps, kSize bytes each.
template <typename Record>
std::vector<uint8_t> Bytes(const std::vector<Record>& records) {
  std::vector<uint8_t> bytes(records.size() * Record::kSize);
  for (size_t i = 0; i < records.size(); ++i) std::memcpy(bytes.data() + i * Record::kSize, records[i].data(), Record::kSize);
  return bytes;
}


}  // namespace

bool LoadLayout(const std::string& path, drawing::RunLayout& layout, std::vector<std::string>& names, std::string& error) {
  suite::LayoutExchange exchange;
  if (!suite::ReadLayoutExchange(path, exchange)) {
    // Tells a file that is there but cannot be read whole from one that is missing.
    error = platform::Exists(path) ? path + " is not a whole layout file" : engines::FileErrorText(path);
    return false;
  }
  layout = drawing::RunLayout();
  layout.patterns = Records<patterns::PatternRecord>(exchange.patterns, exchange.patternCount);
  layout.placements = Records<patterns::LocationRecord>(exchange.placements, exchange.placementCount);
  const std::string nested = config::NsDataPath("NSTTMP.DAT");
  // Not fatal: the reason is reported and the layout loads without the nested parts.
  if (!platform::ReadCountedFile(nested, layout.nested)) engines::ReportTo(kProgram, engines::FileErrorText(nested));
  // Gets one name per pattern in the same order, so that an index into the patterns also fits the
  // names.
  names.clear();
  for (const patterns::PatternRecord& p : layout.patterns) {
    std::string folder, name;
    engines::PatternOutput(p, folder, name);
    names.push_back(name);
  }
  return true;
}

bool SaveLayout(const std::string& path, const drawing::RunLayout& layout, std::string& error) {
  suite::LayoutExchange exchange;
  // The counts come from the same vectors as the bytes, so the two always agree in the file.
  exchange.patternCount = static_cast<int32_t>(layout.patterns.size());
  exchange.patterns = Bytes(layout.patterns);
  exchange.placementCount = static_cast<int32_t>(layout.placements.size());
  exchange.placements = Bytes(layout.placements);
  if (suite::WriteLayoutExchange(path, exchange)) return true;
  error = engines::FileErrorText(path);
  return false;
}

int RunLayoutEditor(int argc, char** argv) {
  ProgramArguments arguments;
  std::string error;
  // ParseArguments leaves the error empty when it succeeds, so an empty text below means too many
  // folders.
  if (!ParseArguments(argc, argv, arguments, error) || arguments.positional.size() > 1)
    return UsageError(kProgram, error.empty() ? "one folder is expected" : error,
                      "LayoutEditor [FMS_TEMP] [--output FILE.png|.svg] [--width PIXELS]");
  ProgramStart start;
  if (!StartProgram(kProgram, argc, argv, arguments, start)) return kFailed;
  const bool windowed = start.windowed;
  std::string path = suite::LayoutExchangePath();
  // This path also serves for saving, so a layout goes back to the folder it came from.
  if (!arguments.positional.empty()) path = config::NsJoinPath(arguments.positional[0], "LAYOUT.DAT");
  drawing::RunLayout layout;
  std::vector<std::string> names;
  if (!LoadLayout(path, layout, names, error)) {
    ShowProblem(kProgram, error, windowed);
    return kFailed;
  }
  drawing::PartLibrary parts;
  // Has to run before the next line, which moves layout away and leaves its nested parts unusable
  // here.
  engines::KnowNestedSizes(layout.nested, parts);
  drawing::LayoutEdit edit(std::move(layout), parts);
  if (!windowed) {
    // Guards names[0] below, which does not exist for a layout without patterns.
    if (edit.patternCount() == 0) {
      engines::ReportTo(kProgram, "The layout has no pattern");
      return kFailed;
    }
    return WriteOutput(kProgram, edit.PictureOf(0, names[0]), arguments);
  }
  // The callback holds path and edit by reference; both are declared before the window and so
  // outlive it. Its false tells the window that nothing was saved.
  LayoutEditorWindow window(edit, names, [&] {
    std::string why;
    if (SaveLayout(path, edit.layout(), why)) return true;
    ShowProblem(kProgram, why, true);
    return false;
  });
  window.show();
  start.app->exec();
  // Depends on the window's saved state and not on the event loop's result, so a run ended by a
  // signal after a save still reports it.
  return window.saved() ? kLayoutSaved : kShown;
}

}  // namespace talmiro::gui
