// G-code(s) Manager: the part programs of the input folder with their size, material, thickness
// and tools; copy, rename and delete (both files of a program together), NC conversion and Draw
// through GcodeSim.
#include <QApplication>
#include <cstdio>

#include "common/engine_context.h"
#include "common/part_program_store.h"
#include "gui/common/gui_program.h"
#include "gui/common/part_program_window.h"
#include "standins/stand_ins.h"

namespace {

using namespace talmiro;

constexpr const char* kProgram = "NSTSTORE";

}  // namespace

// Takes its arguments apart itself, then either prints the list without Qt or opens the window.
int main(int argc, char** argv) {
  bool list = false;
  // Arguments are judged from left to right, and help or an unknown one ends the program at once.
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(
          "usage: NSTSTORE [--list | --help]\n"
          "The part programs of the input folder and of the folders right inside it: each is its\n"
          "code file and its tool data file (GCD/GMT, or LCD/LMT for a laser machine), listed with\n"
          "the code file's size and the material, thickness, part size and tool count of the tool\n"
          "data header. Copy and Rename take both files and refuse a name the file name rule\n"
          "refuses or one already taken; Delete asks first and removes both; Convert NC turns NC\n"
          "files into part programs of a folder of the list for the current machine, through the\n"
          "system's NC conversion (asking before a program of the same name is replaced); Draw (or\n"
          "a double click) shows the program in GcodeSim.\n"
          "  --list   print the part programs as text and end\n"
          "  --help   print this text and end\n"
          "The installation is the one TALMIRO_HOME names. Exit status 0; 2 for a bad argument;\n"
          "3 when the installation cannot be opened.\n",
          stdout);
      return gui::kShown;
    }
    if (a == "--list") {
      // Only noted here, so that the arguments after it are still checked: "--list --bad" is a
      // usage error and prints no list.
      list = true;
      continue;
    }
    // An empty argument is passed over, so a starter may hand one in and still get the window.
    if (!a.empty()) return gui::UsageError(kProgram, "unknown argument \"" + std::string(a) + "\"", "NSTSTORE [--list | --help]");
  }
  // Comes before the Qt start, so listing needs no display.
  if (list) {
    const auto context = engines::EngineContext::Open(kProgram);
    if (!context) return gui::kFailed;
    std::fputs(engines::PartProgramStore::ListText(engines::PartProgramStore().List()).c_str(), stdout);
    return gui::kShown;
  }
  gui::ProgramStart start;
  // Default arguments carry no output file, so the program counts as windowed and a failed start
  // is shown in a box.
  if (!gui::StartProgram(kProgram, argc, argv, gui::ProgramArguments(), start)) return gui::kFailed;
  suite::InstallStandIns();
  // Declared after start, so the window is destroyed before the application and the context that
  // start owns.
  gui::PartProgramWindow window;
  window.show();
  // Any other result of the event loop becomes kFailed, which keeps the status within the
  // documented values.
  return start.app->exec() == 0 ? gui::kShown : gui::kFailed;
}
