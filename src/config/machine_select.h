// Machine selection: the Machine Select dialog (131) and the command around it, making a machine
// current from its parameter file, and the reload check after the machine manager has run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/dialog.h"

namespace talmiro::config {

constexpr size_t kMachineListCapacity = 1024;

// The machine names: every plain file matching PERM\*.PAR (hidden entries and folders skipped),
// without the extension, in the order found. A 1025th file shows
// "Sorry !!\nNo more than %d files in folder " and ends the listing.
std::vector<std::string> ListMachineNames();

// Dialog 131 "Machine Select": the list of names (upper-cased), the chosen name above it, OK and
// Cancel. Pressing the list (its double click) selects the pressed entry and confirms.
class MachineSelectDialog : public ui::Dialog {
 public:
  static constexpr int kResourceId = 131;
  static constexpr int kNameLabel = 1000;
  static constexpr int kMachineList = 1001;

  MachineSelectDialog(std::vector<std::string> names, std::string currentName);
  // The confirmed name; empty unless the dialog ended with OK on an entry.
  const std::string& chosen() const { return chosen_; }

 protected:
  void OnInit() override;
  bool OnCommand(int id) override;
  void OnChanged(int id) override;

 private:
  void ShowSelected();

  std::vector<std::string> names_;
  std::string currentName_;
  std::string chosen_;
};

// The machine command: the dialog, then the selection, the machine's configuration when the
// machine changed, and NST.PR written. 1 when cancelled or done; 0 when the selection failed.
int SelectMachineCommand();
// What a selection writes of the machine's own files: NST.PR (and NST.PSP from the machine's
// special tool file) at once, or neither, for a caller that writes them itself before anything
// reads them (a pass that selects machine after machine writes only what the last one left).
enum class MachineFiles { kWritten, kLeftToCaller };
// Makes `name` the current machine from PERM\<name>.PAR. 1 on success; 0 on failure, with the
// previous machine still current (a file with 100 or more stations is refused).
int NsSelectMachine(std::string_view name, MachineFiles files = MachineFiles::kWritten);
// After the machine parameter manager: when the current machine's parameter file is newer than
// NST.PR, asks whether to reload it. 0 only when the parameter file is missing or the reload
// failed.
int NsCheckMachineChanged();

}  // namespace talmiro::config
