// Machine Parameter Manager: the machine parameter files of the PERM folder, each a machine's
// name, unit and type and its station table.
#include "common/machine_parameters.h"
#include "config/current_machine.h"
#include "gui/common/table_editor.h"

// Sets up a table program with several documents, one per machine, and returns the exit status
// RunTableProgram gives.
int main(int argc, char** argv) {
  using namespace talmiro;
  gui::TableProgram program;
  program.name = "NSTMACH";
  program.title = QStringLiteral("Machine Parameter Manager");
  program.usage = "[MACHINE] [--list | --help]";
  program.help =
      "The machine parameter files PERM\\<MACHINE>.PAR: the machine's name (it must be the file's\n"
      "name), unit (M millimetres, E inches), type (P punch, L laser) and its station table:\n"
      "station, size letter, tool shape, tool size X and Y (in the display unit), angle (degrees,\n"
      "-360 to 360), die clearance, auto-index (A) and special tool name (at most 8 characters).\n"
      "Stations are added, duplicated, deleted and sorted; a machine holds at most 99 stations\n"
      "(72 for a file of a version before 2.00). The file is written whole when it is saved;\n"
      "every byte the table does not show is kept. The current machine is reloaded by the system\n"
      "when it sees its file changed.\n"
      "  MACHINE  the machine opened first (the current machine when none is given)\n"
      "  --list   print the machine's fields and stations as text and end\n"
      "  --help   print this text and end\n"
      "The installation is the one TALMIRO_HOME names. Exit status 0; 2 for a bad argument;\n"
      "3 when the installation or (with --list) the file cannot be read.\n";
  // The document name is the machine name, which PathOf turns into the path of its parameter file.
  // Each call makes a new table, so no rows are carried from one machine to the next.
  program.makeTable = [](const std::string& machine) {
    return std::make_unique<engines::MachineParameters>(engines::MachineParameters::PathOf(machine));
  };
  // Supplies the names that makeTable accepts, so both must keep to machine names and not paths.
  program.documents = [] { return engines::MachineParameters::Machines(); };
  // A function and not a value, so the current machine is looked up when the name is wanted and
  // not while main is still filling in the description.
  program.firstDocument = [] { return config::Machine().name; };
  return gui::RunTableProgram(program, argc, argv);
}
