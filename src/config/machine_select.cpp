/*
 * Lets the user pick a machine and makes it current. SelectMachineCommand lists the PERM folder,
 * runs the dialog and hands the chosen name to NsSelectMachine, which loads the parameter file,
 * classifies the machine and, unless told otherwise, writes NST.PR. The configuration is a
 * separate step, TakeMachineConfiguration, that callers run after a successful selection.
 * NsCheckMachineChanged takes the same route when the parameter file is newer than NST.PR. All of
 * them work on the shared record behind Machine().
 */
#include "config/machine_select.h"

#include "base/ascii.h"
#include "base/format.h"
#include "config/config_files.h"
#include "config/config_view.h"
#include "config/current_machine.h"
#include "config/folder_paths.h"
#include "config/machine_class.h"
#include "config/machine_files.h"
#include "config/system_folders.h"
#include "platform/file_system.h"
#include "platform/finder.h"
#include "suite/conf_dlg_lib.h"
#include "ui/ui.h"

namespace talmiro::config {
namespace {

std::string WithoutExtension(const std::string& name) {
  // Cuts at the last dot, so "A.B.PAR" is listed as "A.B".
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

void ShowMessage(const std::string& text) { ui::CurrentUi().Message(text); }

// The machine's configuration brought in and read, as after every change of machine.
void TakeMachineConfiguration(const std::string& name) {
  // The order counts: the machine's configuration has to be in place before NsReadConfig reads it,
  // and the classification uses what was read.
  suite::ConfDlg().CopyMacToConfExp(name, true);
  NsReadConfig();
  NsClassifyCurrentMachine();
  NsCheckOutputFolder();
}

}  // namespace

std::vector<std::string> ListMachineNames() {
  std::vector<std::string> names;
  platform::Finder finder;
  platform::FindData data;
  for (bool found = finder.First(NsPermPath("*.PAR"), data); found; found = finder.Next(data)) {
    if (data.folder || data.hidden) continue;
    // Tested after the filter and before adding, so exactly 1024 machines are listed without a
    // message.
    if (names.size() == kMachineListCapacity) {
      ShowMessage(Format("Sorry !!\nNo more than %d files in folder ",
                         static_cast<int>(kMachineListCapacity)));
      break;
    }
    names.push_back(WithoutExtension(data.name));
  }
  return names;
}

MachineSelectDialog::MachineSelectDialog(std::vector<std::string> names, std::string currentName)
    : ui::Dialog("Machine Select", kResourceId),
      names_(std::move(names)),
      currentName_(std::move(currentName)) {}

void MachineSelectDialog::OnInit() {
  controls().clear();
  chosen_.clear();
  AddLabel(kNameLabel, "");
  std::vector<std::string> items;
  for (const std::string& name : names_) items.push_back(ToUpperAscii(name));
  AddList(kMachineList, items);
  AddButton(ui::kIdOk, "OK", true);
  AddButton(ui::kIdCancel, "Cancel");
  ui::Control& list = At(kMachineList);
  for (size_t i = 0; i < items.size(); ++i) {
    if (EqualsNoCase(items[i], currentName_)) {
      list.selected = static_cast<int>(i);
      break;
    }
  }
  // No entry matched the current machine, so the first is preselected; with an empty folder
  // nothing is, and the label stays blank.
  if (list.selected < 0) {
    ShowMessage("Current machine does not exist. ");
    if (!items.empty()) list.selected = 0;
  }
  ShowSelected();
}

void MachineSelectDialog::ShowSelected() {
  const ui::Control& list = At(kMachineList);
  const bool valid = list.selected >= 0 && list.selected < static_cast<int>(list.items.size());
  At(kNameLabel).caption = valid ? list.items[static_cast<size_t>(list.selected)] : std::string();
}

void MachineSelectDialog::OnChanged(int id) {
  if (id == kMachineList) ShowSelected();
}

bool MachineSelectDialog::OnCommand(int id) {
  // A press on the list arrives here under the list's own id and confirms like OK; other ids go to
  // the base class.
  if (id != ui::kIdOk && id != kMachineList) return Dialog::OnCommand(id);
  const ui::Control& list = At(kMachineList);
  if (list.selected < 0 || list.selected >= static_cast<int>(list.items.size())) {
    // Nothing to choose (an empty folder): the dialog ends as if cancelled.
    if (id == ui::kIdOk) End(0);
    return true;
  }
  ShowSelected();
  // The name is taken from the list and is therefore upper-cased, so later comparisons with it
  // ignore case.
  chosen_ = list.items[static_cast<size_t>(list.selected)];
  End(1);
  return true;
}

int SelectMachineCommand() {
  // Copied, because the selection overwrites the name it is compared with below.
  const std::string remembered = Machine().name;
  MachineSelectDialog dialog(ListMachineNames(), remembered);
  if (ui::CurrentUi().RunModal(dialog) != 1 || dialog.chosen().empty()) return 1;
  if (!NsSelectMachine(dialog.chosen())) return 0;
  View().ResetMzrResults();
  // Choosing the current machine again reloads its parameter file but leaves the configuration as
  // it is.
  if (!EqualsNoCase(Machine().name, remembered)) {
    TakeMachineConfiguration(Machine().name);
    View().RefreshGridColumns();
  }
  NsWriteCurMachine();
  return 1;
}

int NsSelectMachine(std::string_view name, MachineFiles files) {
  const std::string fileName(name);
  // Tested before anything is changed, so a missing file needs no restoring.
  if (!platform::IsReadable(NsPermPath(fileName) + ".PAR")) {
    ShowMessage(Format("Machine parameter file does not exist\n%s", fileName.c_str()));
    return 0;
  }
  // The whole machine is kept so that a refused file leaves everything as it was.
  const CurrentMachine remembered = Machine();
  Machine().name = fileName;
  if (!NsLoadMachine(fileName)) {
    // A failed load leaves the records untouched, so only the name set above has to be put back.
    Machine().name = remembered.name;
    return 0;
  }
  if (Machine().machine.stationCount() >= 100) {
    ShowMessage("This PAR File is broken !!! \nnum_of_station > 99 \nthis module will be crash ! ");
    // Here the load has already replaced the records, so the whole copy goes back.
    Machine() = remembered;
    return 0;
  }
  const std::string inside = Machine().machine.name();
  if (!EqualsNoCase(inside, fileName)) {
    ShowMessage(Format("File name does not much between inside name !\n%s ... File name\n%s ... "
                       "Inside name",
                       fileName.c_str(), inside.c_str()));
    // The file name wins, because later checks build the PERM path from this name and must find
    // the same file again.
    Machine().name = fileName;
  }
  NsClassifyCurrentMachine();
  // Set in both modes, so a caller that asked for no writing finds the pending write noted here.
  PendingWrites().curMachine = true;
  if (files == MachineFiles::kWritten) {
    if (!NsWriteCurMachine()) return 0;
    View().LoadMachineSpecialTools();
  }
  View().ShowMachineName(ToUpperAscii(Machine().name));
  return 1;
}

int NsCheckMachineChanged() {
  const std::string name = Machine().name;
  const std::string parPath = NsPermPath(name) + ".PAR";
  const auto machineTime = platform::ModificationTime(Folders().dataFiles.nstPr);
  const auto parTime = platform::ModificationTime(parPath);
  if (!parTime) {
    ShowMessage(Format("Machine parameter file does not exist\n%s", parPath.c_str()));
    return 0;
  }
  // Equal times count as unchanged. When NST.PR has no time the question is asked, as if the
  // parameter file were newer.
  if (machineTime && *parTime <= *machineTime) return 1;
  const ui::Answer answer = ui::CurrentUi().Message(
      "The original file of nesting machine has been changed\nDo you want to reload nesting "
      "machine?",
      ui::Buttons::kYesNo, ui::Icon::kQuestion);
  // Declining counts as success and writes nothing, so the question returns at the next call while
  // the times stay as they are.
  if (answer != ui::Answer::kYes) return 1;
  if (!NsSelectMachine(name)) return 0;
  // Done here without comparing names, unlike in SelectMachineCommand: the name is the same, but
  // the file behind it has changed.
  TakeMachineConfiguration(Machine().name);
  return 1;
}

}  // namespace talmiro::config
