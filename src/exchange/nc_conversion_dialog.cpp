/*
 * Lets the operator collect NC files and converts them in list order for the current machine. The
 * dialog's members hold the state, and Show copies it into the controls after a change. Convert
 * passes each accepted file to ConvertNcFileInto, which works in a temporary folder and moves the
 * results out only on success. The last input folder is shared through LastNcInputFolder and is
 * saved when a conversion starts.
 */
#include "exchange/nc_conversion_dialog.h"

#include <utility>

#include "base/ascii.h"
#include "base/format.h"
#include "config/current_machine.h"
#include "config/machine_select.h"
#include "config/nesting_mode.h"
#include "config/system_folders.h"
#include "exchange/nc_file_conversion.h"
#include "platform/file_system.h"
#include "platform/finder.h"
#include "run/extension_set.h"
#include "suite/sys_path_lib.h"
#include "ui/ui.h"

namespace talmiro::exchange {
namespace {

constexpr const char* kWorkFolder = "~CONVERT";

// Any mode other than punch counts as laser. The variable starts as punch, so that is the answer
// if the call leaves it unwritten.
bool LaserMode() {
  int mode = config::kPunchMode;
  suite::SysPath().NstRegistryGetNestingMode(mode);
  return mode != config::kPunchMode;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Cuts at the last dot of the name, so "C:\NC\A.B.NC" gives "A.B".
std::string StemOf(const std::string& path) {
  const size_t slash = path.rfind('\\');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

// A dot before the last backslash belongs to a folder: "C:\JOB.1\PART" has no extension. The
// result comes without its dot.
std::string ExtensionOf(const std::string& path) {
  const size_t slash = path.rfind('\\');
  const size_t dot = path.rfind('.');
  return dot == std::string::npos || (slash != std::string::npos && dot < slash) ? std::string() : path.substr(dot + 1);
}

// Stopping at three characters keeps a drive root such as "C:\" whole.
std::string WithoutTrailingBackslash(std::string folder) {
  while (folder.size() > 3 && folder.back() == '\\') folder.pop_back();
  return folder;
}

// The input folder of the current mode; the suite's input folder when none is stored yet.
std::string ModeInputFolder() {
  const std::string& stored = LaserMode() ? config::InputFolders().laser : config::InputFolders().punch;
  if (!stored.empty()) return stored;
  return WithoutTrailingBackslash(LaserMode() ? config::Folders().LASER_INP : config::Folders().FMS_INP);
}

// Collects the names before returning, so callers can delete or move the files without disturbing
// the search. Subfolders are left out.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  platform::Finder finder;
  platform::FindData data;
  for (bool found = finder.First(folder + "\\*.*", data); found; found = finder.Next(data)) {
    if (!data.folder) names.push_back(data.name);
  }
  return names;
}

}  // namespace

int ConvertNcFileInto(const std::string& machineName, const std::string& outputFolder, const std::string& ncPath,
                      bool& dynamicToolChange) {
  dynamicToolChange = false;
  const std::string work = WithoutTrailingBackslash(outputFolder) + "\\" + kWorkFolder;
  platform::MakeFolders(work);
  // Files left from an interrupted run would otherwise be moved out together with this
  // conversion's results.
  for (const std::string& name : FilesIn(work)) platform::DeleteFile(work + "\\" + name);
  const int result = ConvertNcFile(machineName, work, ncPath);
  // The library's flag is read right after the conversion and counts only for a nonzero result.
  dynamicToolChange = result != 0 && LastDynamicToolChange();
  // Just one case moves files out: result 1 without a dynamic tool change. In the others the loop
  // deletes them.
  const bool keep = result == 1 && !dynamicToolChange;
  for (const std::string& name : FilesIn(work)) {
    const std::string from = work + "\\" + name;
    if (keep) {
      const std::string to = WithoutTrailingBackslash(outputFolder) + "\\" + name;
      // Removes an older file of the same name first, so the rename has a free target.
      if (platform::Exists(to)) platform::DeleteFile(to);
      if (!platform::RenameFile(from, to)) {
        ui::CurrentUi().Message(platform::RtlErrorText(to));
        platform::DeleteFile(from);
        // Convert takes 0 as the signal to stop the whole batch.
        return 0;
      }
    } else {
      platform::DeleteFile(from);
    }
  }
  // Comes after the loop because the loop has by then moved or deleted the files inside.
  platform::RemoveFolder(work);
  return result;
}

NcConversionDialog::NcConversionDialog(ConversionSettings settings)
    : ui::Dialog(LaserMode() ? "Mirako to LCD/LMT Conversion" : "Mirako to GCD/GMT Conversion", 102),
      settings_(std::move(settings)) {
  AddLabel(kIdMachineLabel, "Machine:");
  AddEdit(kIdMachineName).readOnly = true;
  AddButton(kIdMachine, "&Machine");
  AddLabel(kIdOutputLabel, "Output folder:");
  AddEdit(kIdOutputFolder).readOnly = true;
  AddButton(kIdOutput, "Output &Directory");
  AddLabel(kIdFilesLabel, "Files to convert:");
  AddList(kIdFiles, {});
  AddButton(kIdFileSelect, "&File Select...");
  AddButton(kIdClear, "&Clear");
  AddButton(kIdConvert, "Con&vert", true);
  AddButton(ui::kIdOk, "Close");
}

void NcConversionDialog::OnInit() {
  // Both callbacks in the settings may be empty, so they are tested before use. An empty stored
  // folder leaves the remembered one in place.
  if (settings_.readInputFolder) {
    const std::string stored = settings_.readInputFolder();
    if (!stored.empty()) LastNcInputFolder() = stored;
  }
  outputFolder_ = ModeInputFolder();
  Show();
}

void NcConversionDialog::Show() {
  At(kIdMachineName).text = ToUpperAscii(config::Machine().name);
  At(kIdOutputFolder).text = outputFolder_;
  std::vector<std::string> items;
  // Upper case is for display; files_ keeps the spelling that the conversion later receives.
  for (const std::string& file : files_) items.push_back(ToUpperAscii(file));
  At(kIdFiles).items = std::move(items);
}

bool NcConversionDialog::AddFiles(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    bool present = false;
    // files_ grows during the loop, so a path repeated within one selection is dropped as well.
    for (const std::string& file : files_) present = present || EqualsNoCase(file, path);
    if (present) continue;
    // Tested after the duplicate check, so choosing listed files again raises no message even when
    // the list is full. Paths added before the limit was reached stay in the list.
    if (files_.size() == kMaxConversionFiles) {
      ui::CurrentUi().Message("Sorry !\nFile is too much ! ");
      Show();
      return false;
    }
    files_.push_back(path);
  }
  Show();
  return true;
}

void NcConversionDialog::SelectFiles() {
  ui::FileDialogRequest request;
  request.title = "Select";
  request.multiSelect = true;
  request.initialFolder = LastNcInputFolder().empty() ? outputFolder_ : LastNcInputFolder();
  const std::string extension = ToLowerAscii(lastExtension_);
  const std::string& pattern = run::CurrentExtensions().nc;  // ".NC"
  // After a .txt or .inv file was chosen, the next dialog offers that type first: "PART.TXT" leads
  // to "*.txt". Other extensions fall back to the configured NC pattern.
  if (extension == "txt" || extension == "inv") {
    request.filter = Format("Convert Files (*.%s)|*.%s|All files (*.*)|*.*||", extension.c_str(), extension.c_str());
  } else if (!pattern.empty()) {
    const std::string files = "*" + pattern;
    request.filter = Format("NC Files (%s)|%s|All files (*.*)|*.*||", files.c_str(), files.c_str());
  } else {
    request.filter = "NC Files (*)|*|All files (*.*)|*.*||";
  }
  const ui::FileDialogResult chosen = ui::CurrentUi().ShowFileDialog(request);
  if (!chosen.accepted || chosen.paths.empty()) return;
  // The folder comes from the first path and the extension from the last.
  LastNcInputFolder() = FolderOf(chosen.paths.front());
  lastExtension_ = ExtensionOf(chosen.paths.back());
  AddFiles(chosen.paths);
}

int NcConversionDialog::Convert() {
  if (files_.empty()) {
    ui::CurrentUi().Message("No convert data ! ");
    return 0;
  }
  if (settings_.storeInputFolder) settings_.storeInputFolder(LastNcInputFolder());
  // The dot is joined to the program extension only, because the message below prints the two as
  // "name.program/toolData". The test for the second file adds its own.
  const std::string program = "." + run::CurrentExtensions().program;
  const std::string toolData = run::CurrentExtensions().toolData;
  int done = 0;
  for (size_t i = 0; i < files_.size(); ++i) {
    At(kIdFiles).selected = static_cast<int>(i);
    const std::string& file = files_[i];
    const std::string target = WithoutTrailingBackslash(outputFolder_) + "\\" + StemOf(file);
    // Either file already present brings up one question covering both. Any answer but Yes skips
    // this file and goes on with the next.
    if ((platform::Exists(target + program) || platform::Exists(target + "." + toolData)) &&
        ui::CurrentUi().Message(Format("Overwrite warning:\n%s%s/%s\nFile already exists in the output directory. "
                                       "\nDo you want to replace it ?  ",
                                       target.c_str(), program.c_str(), toolData.c_str()),
                                ui::Buttons::kYesNo) != ui::Answer::kYes) {
      continue;
    }
    bool dynamic = false;
    const int result = ConvertNcFileInto(ToUpperAscii(config::Machine().name), outputFolder_, file, dynamic);
    // A failure ends the batch: later files are not tried, but the count so far is still shown.
    if (result == 0) break;
    // A dynamic tool change refuses this one file and the batch continues. Such a file is not
    // counted as done.
    if (dynamic) {
      ui::CurrentUi().Message(
          Format("QTC dynamic tool change code is detected ! \n%s\nCannot convert this part.", file.c_str()));
    } else if (result == 1) {
      ++done;
    }
  }
  ui::CurrentUi().Message(Format(" %d file(s) done ! ", done));
  return done;
}

bool NcConversionDialog::OnCommand(int id) {
  switch (id) {
    case kIdMachine:
      config::SelectMachineCommand();
      // The machine name shown is read from the configuration, so it must be refreshed after the
      // selection.
      Show();
      return true;
    case kIdOutput:
      // Without a chosen folder the old output folder stays.
      if (const auto folder = ui::CurrentUi().ChooseFolder("Choose Directory", outputFolder_)) {
        outputFolder_ = WithoutTrailingBackslash(*folder);
        Show();
      }
      return true;
    case kIdFileSelect:
      SelectFiles();
      return true;
    case kIdClear:
      files_.clear();
      Show();
      return true;
    case kIdConvert:
      // The count is not needed here, and the dialog stays open so more files can be converted.
      Convert();
      return true;
    default:
      return ui::Dialog::OnCommand(id);
  }
}

void NcConversionCommand(ConversionSettings settings) {
  NcConversionDialog dialog(std::move(settings));
  ui::CurrentUi().RunModal(dialog);
}

}  // namespace talmiro::exchange
