// Blank Sheet Registration: the sheets of NSTMATER.DAT (material, thickness, size, stock) that
// the sheet selection of a run offers.
#include "common/sheet_registry.h"
#include "gui/common/table_editor.h"

// Describes the program and leaves its whole course, including the exit status, to
// RunTableProgram.
int main(int argc, char** argv) {
  using namespace talmiro;
  gui::TableProgram program;
  program.name = "NSTMATER";
  program.title = QStringLiteral("Blank Sheet Registration");
  program.usage = "[--list | --help]";
  // The refusals named here are the rules of SheetRegistry::Check, so a change to the limits
  // there, such as kMaterialMax, has to be made in this text too.
  program.help =
      "The blank sheets the nesting runs choose from, kept in NSTMATER.DAT of the data folder:\n"
      "material (1 to 7 characters), thickness, sheet size X and Y (in the display unit, three\n"
      "decimals) and the sheets in stock. Rows are added, duplicated, deleted and sorted (a click\n"
      "on a column's title); a sheet registered twice (same material, thickness and size) and a\n"
      "size or thickness of 0 or less are refused when the table is saved. The file is written\n"
      "whole; the bytes of each record the table does not show are kept.\n"
      "  --list   print the sheets as text (tab-separated) and end\n"
      "  --help   print this text and end\n"
      "The installation is the one TALMIRO_HOME names. Exit status 0; 2 for a bad argument;\n"
      "3 when the installation or (with --list) the file cannot be read.\n";
  // The document name is ignored because the default constructor of SheetRegistry finds the
  // installation's one NSTMATER.DAT by itself. It runs when the factory is called, not here.
  program.makeTable = [](const std::string&) { return std::make_unique<engines::SheetRegistry>(); };
  return gui::RunTableProgram(program, argc, argv);
}
