// Last Hit Assignment: which tools of the current machine's turret punch last in a part, and in
// which order.
#include "common/last_hits.h"
#include "config/current_machine.h"
#include "gui/common/table_editor.h"

// Only describes the program; reading the arguments, showing the table and choosing the exit
// status are left to RunTableProgram.
int main(int argc, char** argv) {
  using namespace talmiro;
  gui::TableProgram program;
  program.name = "LASTHIT";
  program.title = QStringLiteral("Last Hit Assignment");
  program.usage = "[--list | --help]";
  program.help =
      "The last hits of the current machine's turret (the stations of NST.PR): per station an\n"
      "order from 1 to 99 in which its tool punches after the others of a part, or none. No\n"
      "order may be given twice. The stations themselves are changed with the Machine Parameter\n"
      "Manager (NSTMACH).\n"
      "The assignment is kept in PERM\\<MACHINE>.LHT, a text file of this program: the line\n"
      "\"LASTHIT 1\", then one line \"STATION ORDER\" per station with a last hit (stations not in\n"
      "the turret now keep their lines). It is written whole when it is saved.\n"
      "  --list   print the stations and their last hits as text and end\n"
      "  --help   print this text and end\n"
      "The installation is the one TALMIRO_HOME names. Exit status 0; 2 for a bad argument;\n"
      "3 when the installation or (with --list) the file cannot be read.\n";
  // The document name is ignored, as there is only the one table of the current machine. The
  // machine is read when the factory is called, not while main fills in the description.
  program.makeTable = [](const std::string&) {
    const config::CurrentMachine& machine = config::Machine();
    // The table gets its own copy of the stations, taken at this moment, together with the path
    // formed from the same machine's name. Both must come from one machine, or orders would be
    // paired with another turret.
    return std::make_unique<engines::LastHits>(engines::LastHits::PathOf(machine.name),
                                               std::vector<config::_tools>(machine.tools.begin(), machine.tools.end()));
  };
  return gui::RunTableProgram(program, argc, argv);
}
