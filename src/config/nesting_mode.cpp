/*
 * Switches the program between punch and laser nesting by swapping a set of working files in the
 * data folder and then reloading the state that depends on them. ModeSwitchChecks and
 * ModeSwitchSteps only build lists from the mode; SwitchFiles carries them out on disk.
 * NsChangeNestingMode wraps the swap: it remembers the input folder, changes the suite's registry
 * settings, swaps, reloads configuration and machine, and refreshes the view. The dialog calls it
 * when the chosen mode differs from the current one, while start-up sets the mode from the machine
 * and leaves the files alone.
 */
#include "config/nesting_mode.h"

#include "base/ascii.h"
#include "base/format.h"
#include "config/config_files.h"
#include "config/config_view.h"
#include "config/current_machine.h"
#include "config/machine_class.h"
#include "config/machine_files.h"
#include "config/system_folders.h"
#include "platform/file_system.h"
#include "records/nest_config.h"
#include "suite/sys_path_lib.h"
#include "ui/ui.h"

namespace talmiro::config {
namespace {

// The names of one mode's copies of the file set.
struct ModeCopies {
  const char* machine;  // PUNCH.PR / LASER.PR
  const char* psp;      // PUNCH.PSP / LASER.PSP
  char prefix;          // P / L
};

constexpr ModeCopies kPunchCopies{"PUNCH.PR", "PUNCH.PSP", 'P'};
constexpr ModeCopies kLaserCopies{"LASER.PR", "LASER.PSP", 'L'};

// The working files that each mode keeps a prefixed copy of, in the order they are handled.
constexpr const char* kPrefixedFiles[] = {"NSTCONF.DAT", "FNCONF.DAT", "NSTPARTS.DAT",
                                          "NSTSTAND.DAT"};
constexpr const char* kListFiles[] = {"FileNameList.txt", "FileNameListFiller.txt"};

std::string Prefixed(char prefix, const char* name) { return std::string(1, prefix) + name; }

// A value other than kPunchMode counts as laser, here and in Leaving, so the two always name
// different sets.
const ModeCopies& Incoming(int newMode) { return newMode == kPunchMode ? kPunchCopies : kLaserCopies; }
const ModeCopies& Leaving(int newMode) { return newMode == kPunchMode ? kLaserCopies : kPunchCopies; }

// File names are appended directly, so the folder must end with a backslash, as the default does.
// It is looked up at each call; a mode change therefore uses the value in force after its registry
// path change.
std::string DataFolder() {
  std::string folder;
  if (!suite::SysPath().NstRegi_getenv("FMS_DATA", folder)) folder = "c:\\zelta\\fms\\data\\";
  return folder;
}

void InternalError(const char* routine) {
  ui::CurrentUi().Message(std::string("Internal Error:\n") + routine);
}

// All checks run before the first copy, so an unreadable file ends the swap with 0 while the
// folder is still unchanged. The PSP files are not among the checks because their steps allow a
// missing source.
int SwitchFiles(int newMode) {
  const std::string folder = DataFolder();
  for (const std::string& name : ModeSwitchChecks(newMode)) {
    const std::string path = folder + name;
    if (!platform::IsReadable(path)) {
      ui::CurrentUi().Message(Format("Part File Does Not Exist\n%s", path.c_str()));
      return 0;
    }
  }
  // A failed copy is not reported: the set is swapped as far as the files allow.
  for (const ModeFileStep& step : ModeSwitchSteps(newMode)) {
    const std::string from = folder + step.from;
    const std::string to = folder + step.to;
    const bool present = step.kind == ModeFileStep::kCopy || platform::Exists(from);
    if (present) {
      platform::CopyFile(from, to);
    } else if (step.kind == ModeFileStep::kCopyOrDelete) {
      platform::DeleteFile(to);
    }
  }
  return 1;
}

}  // namespace

ModeExtensions& Extensions() {
  static ModeExtensions extensions;
  return extensions;
}

ModeInputFolders& InputFolders() {
  static ModeInputFolders folders;
  return folders;
}

// Follows the type of the current machine, not the registry's mode, so it has to run again
// whenever another machine has been read.
void NsApplyModeExtensions() {
  const bool laser = IsLaserMachineType(Machine().classification.machineType);
  ModeExtensions& e = Extensions();
  e.code = laser ? "LCD" : "GCD";
  e.geometry = laser ? "LMT" : "GMT";
  e.codeDot = "." + e.code;
  e.geometryDot = "." + e.geometry;
}

// For laser the order is NST.PR, the four plain data files, LASER.PR, LNSTCONF.DAT and the other L
// copies, then the two lists plain and prefixed: 14 names.
std::vector<std::string> ModeSwitchChecks(int newMode) {
  const ModeCopies& in = Incoming(newMode);
  std::vector<std::string> checks = {"NST.PR"};
  for (const char* name : kPrefixedFiles) checks.emplace_back(name);
  checks.emplace_back(in.machine);
  for (const char* name : kPrefixedFiles) checks.push_back(Prefixed(in.prefix, name));
  for (const char* name : kListFiles) checks.emplace_back(name);
  for (const char* name : kListFiles) checks.push_back(Prefixed(in.prefix, name));
  return checks;
}

std::vector<ModeFileStep> ModeSwitchSteps(int newMode) {
  const ModeCopies& in = Incoming(newMode);
  const ModeCopies& out = Leaving(newMode);
  std::vector<ModeFileStep> steps;
  // The working files saved as the copies of the mode being left ...
  steps.push_back({ModeFileStep::kCopy, "NST.PR", out.machine});
  steps.push_back({ModeFileStep::kCopyIfPresent, "NST.PSP", out.psp});
  for (const char* name : kPrefixedFiles) {
    steps.push_back({ModeFileStep::kCopy, name, Prefixed(out.prefix, name)});
  }
  // ... the copies of the new mode brought in ...
  steps.push_back({ModeFileStep::kCopy, in.machine, "NST.PR"});
  for (const char* name : kPrefixedFiles) {
    steps.push_back({ModeFileStep::kCopy, Prefixed(in.prefix, name), name});
  }
  // When the new mode has no PSP copy, NST.PSP is deleted; otherwise the one of the mode being
  // left would stay beside the new NST.PR.
  steps.push_back({ModeFileStep::kCopyOrDelete, in.psp, "NST.PSP"});
  // ... and the file name lists.
  for (const char* name : kListFiles) {
    steps.push_back({ModeFileStep::kCopy, name, Prefixed(out.prefix, name)});
  }
  for (const char* name : kListFiles) {
    steps.push_back({ModeFileStep::kCopy, Prefixed(in.prefix, name), name});
  }
  return steps;
}

int NsSwitchFilesToPunch() { return SwitchFiles(kPunchMode); }
int NsSwitchFilesToLaser() { return SwitchFiles(kLaserMode); }

// `newMode` must differ from the mode in force. For the same mode the swap would save the working
// files over the other mode's copies and then replace them with this mode's older copies.
void NsChangeNestingMode(int newMode) {
  ConfigView& view = View();
  suite::SysPathLib& paths = suite::SysPath();
  const bool toPunch = newMode == kPunchMode;
  view.LeaveProductionModes();
  if (toPunch) {
    // Going to punch means leaving laser, so the folder in use is kept as laser's before the paths
    // change and the input folder is reset.
    InputFolders().laser = view.CurrentInputFolder();
    const int changed = paths.NstRegistryChangePathToPunch();
    const int set = paths.NstRegistrySetNestingModeToPunch();
    NsSwitchFilesToPunch();
    if (!changed) InternalError("NstRegistryChangePathToPunch");
    if (!set) InternalError("NstRegistrySetNestingModeToPunchh");
  } else {
    InputFolders().punch = view.CurrentInputFolder();
    const int changed = paths.NstRegistryChangePathToLaser();
    const int set = paths.NstRegistrySetNestingModeToLaser();
    NsSwitchFilesToLaser();
    if (!changed) InternalError("NstRegistryChangePathToLaser");
    if (!set) InternalError("NstRegistrySetNestingModeToLaser");
  }
  if (!NsLoadConfiguration()) return;  // the program has been ended
  NsResetInputFolder();

  std::string& remembered = toPunch ? InputFolders().punch : InputFolders().laser;
  // `remembered` is a reference, so the fallback chosen on the first visit to a mode is also kept
  // for later switches.
  if (remembered.empty()) {
    std::string fmsInp;
    remembered = paths.NstRegi_getenv("FMS_INP", fmsInp) ? fmsInp : Folders().inputFolder;
  }
  view.SetCurrentInputFolder(remembered);

  NsGetMachineClass();
  NsReadCurMachine();
  // Needs the machine just read, as do the two checks below. A mismatch is only reported: the
  // extensions then follow the machine and not `newMode`.
  NsApplyModeExtensions();
  const bool laserMachine = IsLaserMachineType(Machine().classification.machineType);
  if (laserMachine && toPunch) InternalError("NST.PR is still LASER machine mode ");
  if (!laserMachine && !toPunch) InternalError("NST.PR is still PUNCH machine mode ");

  view.ReloadPartsLists();
  view.RefreshGrid();
  view.RefreshGridColumns();
  if (Configuration().unloaderKind() == 2) view.ClearKvlBins();
  view.ShowInputFolder(view.CurrentInputFolder());
  view.ShowMachineName(ToUpperAscii(Machine().name));
}

ChangeModeDialog::ChangeModeDialog() : ui::Dialog("Change Nesting Mode", kResourceId) {}

void ChangeModeDialog::OnInit() {
  controls().clear();
  int mode = 0;
  if (!suite::SysPath().NstRegistryGetNestingMode(mode)) InternalError("NstRegistryGetNestingMode");
  // Only kPunchMode selects "Punch"; another value, such as the initial 0, is treated as laser.
  currentMode_ = mode == kPunchMode ? kPunchMode : kLaserMode;
  AddRadioGroup(kModeGroup, "Nesting Mode", {"Punch", "Laser"}, currentMode_ == kPunchMode ? 0 : 1);
  AddButton(ui::kIdOk, "OK", true);
  AddButton(ui::kIdCancel, "Cancel");
}

bool ChangeModeDialog::OnCommand(int id) {
  if (id != ui::kIdOk) return Dialog::OnCommand(id);
  const int newMode = At(kModeGroup).selected == 0 ? kPunchMode : kLaserMode;
  if (newMode != currentMode_) NsChangeNestingMode(newMode);
  End(1);
  return true;
}

int ChangeModeCommand() {
  // The swap copies files on disk, so the lists are written before a switch can start, even if the
  // dialog is then cancelled.
  View().WritePartsLists();
  ChangeModeDialog dialog;
  return ui::CurrentUi().RunModal(dialog);
}

void NsSetModeAtStartUp() {
  suite::SysPathLib& paths = suite::SysPath();
  const bool laser = IsLaserMachineType(Machine().classification.machineType);
  int set = 0;
  if (laser) {
    paths.NstRegistryChangePathToLaser();
    set = paths.NstRegistrySetNestingModeToLaser();
  } else {
    paths.NstRegistryChangePathToPunch();
    set = paths.NstRegistrySetNestingModeToPunch();
  }
  NsApplyModeExtensions();
  int mode = 0;
  const int got = paths.NstRegistryGetNestingMode(mode);
  // True when the mode read back contradicts the machine: a laser machine with mode 1 gives true
  // == true, a punch machine with mode 2 gives false == false.
  const bool readBackDiffers = got && (mode == kPunchMode) == laser;
  if (got != set || readBackDiffers) InternalError("NstRegistrySetNestingModeToPunch/Laser/Get");
}

}  // namespace talmiro::config
