// What machine selection and the mode switch ask of the parts-entry view and its neighbours
// (the parts tables, the grid, the special tool names). The view puts its own implementation;
// until then the default keeps the current input folder and loads the machine's special tool
// file, and does nothing else; tests observe it.
#pragma once

#include <string>

namespace talmiro::config {

class ConfigView {
 public:
  virtual ~ConfigView() = default;

  // The current input folder of the parts-entry dialogs (the view's dialog folder).
  virtual std::string CurrentInputFolder();
  virtual void SetCurrentInputFolder(const std::string& folder);
  // Shows the current input folder and the machine name (upper-cased by the caller).
  virtual void ShowInputFolder(const std::string& /*folder*/) {}
  virtual void ShowMachineName(const std::string& /*name*/) {}

  // Writes the regular then the filler parts to their engine parts files and file name lists.
  virtual void WritePartsLists() {}
  // Reloads both tables from the engine parts files and the file name lists.
  virtual void ReloadPartsLists() {}
  // Refills the grid from the active table; recomputes the grid's columns for the mode.
  virtual void RefreshGrid() {}
  virtual void RefreshGridColumns() {}
  // Clears the KVL bins of every row (a KVL unloader after a mode switch).
  virtual void ClearKvlBins() {}
  // Resets the MZR results of the view after a machine selection.
  virtual void ResetMzrResults() {}
  // Ends the production modes that hold the parts list changed (before a punch/laser switch).
  virtual void LeaveProductionModes() {}
  // Brings the current machine's special tool file (PERM\<name>.PSP) into use as NST.PSP
  // (NsLoadMachinePsp).
  virtual void LoadMachineSpecialTools();

 private:
  std::string inputFolder_;
};

// The view of the running program (a default one until the view sets its own).
ConfigView& View();
void SetConfigView(ConfigView* view);

}  // namespace talmiro::config
