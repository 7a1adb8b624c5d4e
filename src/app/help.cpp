/*
 * Leads from a dialog's caption to a page of the operator's manual and opens it. The caption is
 * turned into a file name and anchor, and the file is then looked for in the manual folders
 * derived from the program folder; the first hit goes to the user interface, and with no hit a
 * warning lists the paths tried. The program folder is shared state that has to be set before a
 * page is opened.
 */
#include "app/help.h"

#include <array>
#include <utility>

#include "platform/host_files.h"
#include "ui/ui.h"

namespace talmiro::app {
namespace {

// The static inside the function is built on first use, so the folder can be set or read during
// start-up whatever the order in which other globals are initialised.
std::string& ProgramFolderRecord() {
  static std::string folder;
  return folder;
}

struct DialogPage {
  std::string_view caption;
  std::string_view file;
  std::string_view anchor;
};

// The dialogs with a section of their own in the manual.
constexpr std::array<DialogPage, 16> kDialogPages{{
    {"About Nesting", "help.html", "about"},
    {"System Utility", "utility.html", "system-utility"},
    {"QDB Load", "file.html", "qdb-load"},
    {"QDB Load - Missing Special Tool File", "file.html", "qdb-load"},
    {"Mirako to GCD/GMT Conversion", "utility.html", "nc-conversion"},
    {"Mirako to LCD/LMT Conversion", "utility.html", "nc-conversion"},
    {"Machine Select", "machine.html", "select"},
    {"Change Nesting Mode", "configuration.html", "change-mode"},
    {"Nesting Configuration", "configuration.html", "nesting-configuration"},
    {"Material Select", "grid.html", "chooser"},
    {"Bin Size Select", "grid.html", "chooser"},
    {"Sheet Selection", "nesting-run.html", ""},
    {"Choose Pattern", "nesting-run.html", ""},
    {"Rename", "nesting-run.html", ""},
    {"New Schedule Name", "nesting-run.html", ""},
    {"Select Part File", "grid.html", "add-parts"},
}};

// The dialogs whose caption goes on with the file or entry they show.
constexpr std::array<DialogPage, 4> kDialogCaptionStarts{{
    {"MRP file - ", "batch.html", ""},
    {"Status of Parts - ", "batch.html", ""},
    {"Pattern List - ", "batch.html", ""},
    {"Pattern Parts - ", "batch.html", ""},
}};

}  // namespace

const std::string& ProgramFolder() { return ProgramFolderRecord(); }
void SetProgramFolder(std::string hostFolder) { ProgramFolderRecord() = std::move(hostFolder); }

// The order is the search order. "/usr/bin" gives "/usr/share/doc/talmiro/manual", then
// "/usr/bin/manual"; a name without a slash takes "." as its prefix. The folder must come without
// a trailing slash, since only the text after the last slash is cut off.
std::vector<std::string> ManualFolders(const std::string& programFolder) {
  const size_t slash = programFolder.rfind('/');
  const std::string prefix = slash == std::string::npos ? std::string(".") : programFolder.substr(0, slash);
  return {(prefix.empty() ? std::string() : prefix) + "/share/doc/talmiro/manual", programFolder + "/manual"};
}

HelpPage HelpPageOfDialog(std::string_view caption) {
  for (const DialogPage& page : kDialogPages) {
    if (page.caption == caption) return {std::string(page.file), std::string(page.anchor)};
  }
  for (const DialogPage& page : kDialogCaptionStarts) {
    if (caption.starts_with(page.caption)) return {std::string(page.file), std::string(page.anchor)};
  }
  return {std::string(kManualContentsPage), {}};
}

void OpenHelpPage(const HelpPage& page) {
  std::string lookedFor;
  for (const std::string& folder : ManualFolders(ProgramFolder())) {
    const std::string path = folder + "/" + page.file;
    if (platform::HostFileExists(path)) {
      ui::CurrentUi().OpenHelp(path, page.anchor);
      return;
    }
    lookedFor += "\n" + path;
  }
  ui::CurrentUi().Message("The operator's manual cannot be found. Looked for:" + lookedFor, ui::Buttons::kOk,
                          ui::Icon::kWarning);
}

void HelpTopicsCommand() { OpenHelpPage({std::string(kManualContentsPage), {}}); }

}  // namespace talmiro::app
