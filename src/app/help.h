// The operator's manual: the program's folder it is found in, the page that belongs to a
// dialog, and the Help Topics command that opens it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace talmiro::app {

inline constexpr std::string_view kManualContentsPage = "index.html";

struct HelpPage {
  std::string file;    // a page of the manual, "machine.html"
  std::string anchor;  // a section of it, may be empty
};

// The host folder of the running program (no trailing '/'), stored at start-up.
const std::string& ProgramFolder();
void SetProgramFolder(std::string hostFolder);

// Where the manual is looked for, in order: the installed manual beside the program
// (<prefix>/share/doc/talmiro/manual for a program in <prefix>/bin) and the copy a build places
// next to the program (manual/).
std::vector<std::string> ManualFolders(const std::string& programFolder);

// The manual's page for a dialog, by its caption; the contents page when it has none.
HelpPage HelpPageOfDialog(std::string_view caption);

// Opens the page in the desktop's browser through the Ui; when the manual is not installed the
// operator is told which files were looked for.
void OpenHelpPage(const HelpPage& page);
// "&Help Topics" and F1: the contents page.
void HelpTopicsCommand();

}  // namespace talmiro::app
