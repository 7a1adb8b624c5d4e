#include "standins/system_utility.h"

#include <array>
#include <ctime>
#include <optional>
#include <set>
#include <utility>

#include "base/ascii.h"
#include "base/format.h"
#include "config/folder_paths.h"
#include "config/system_folders.h"
#include "platform/archive.h"
#include "platform/dos_path.h"
#include "platform/environment.h"
#include "platform/file_system.h"
#include "platform/finder.h"
#include "platform/host_files.h"
#include "platform/ini_file.h"
#include "run/work_names.h"
#include "suite/installation.h"
#include "ui/ui.h"

namespace talmiro::suite {
namespace {

// The programs a nesting run starts; without them no run can end.
constexpr std::array<std::string_view, 10> kEnginePrograms{
    "NSPREPRO", "FNPREPRO", "NSTBLANK", "NSTNEST", "FNSTNEST",
    "FNPOST",   "NSTBPOST", "NSTMKLIN", "NSTSCHED", "printtext"};

constexpr std::array<std::string_view, 5> kSuiteIniSections{"File Path", "File Path.Punch", "File Path.Laser",
                                                             "Nesting", "Drives"};

std::string WithoutTrailingBackslash(std::string path) {
  while (path.size() > 3 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  return path;
}

// The full DOS form of a folder, without a trailing backslash; empty when it cannot be mapped.
std::string FullFolder(const std::string& dosFolder) {
  std::string full;
  int error = 0;
  if (dosFolder.empty() || !platform::Dos().FullPath(WithoutTrailingBackslash(dosFolder), full, error)) return {};
  return WithoutTrailingBackslash(full);
}

// The data folder and PERM: what a back-up holds.
std::vector<std::string> BackedUpFolders() {
  std::vector<std::string> folders;
  for (const std::string& folder : {config::Folders().FMS_DATA, config::NsPermPath("")}) {
    std::string full = FullFolder(folder);
    if (!full.empty()) folders.push_back(std::move(full));
  }
  return folders;
}

void CollectFiles(const std::string& folder, std::vector<std::string>& files) {
  platform::Finder finder;
  platform::FindData data;
  for (bool found = finder.First(folder + "\\*.*", data); found; found = finder.Next(data)) {
    const std::string path = folder + "\\" + data.name;
    if (data.folder) {
      CollectFiles(path, files);
    } else {
      files.push_back(path);
    }
  }
}

// "C:\ZELTA\FMS\DATA\NST.PR" -> "C/ZELTA/FMS/DATA/NST.PR".
std::string MemberName(const std::string& dosPath) {
  std::string name = dosPath.substr(0, 1);
  for (char c : dosPath.substr(2)) name += c == '\\' ? '/' : c;
  return name;
}

std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  const std::tm* local = std::localtime(&now);
  std::array<char, 32> text{};
  std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", local);
  return text.data();
}

bool FindProgramIn(const std::string& binFolder, std::string_view program, std::string& found) {
  platform::Finder finder;
  platform::FindData data;
  for (bool more = finder.First(binFolder + "\\*.*", data); more; more = finder.Next(data)) {
    if (data.folder) continue;
    const size_t dot = data.name.rfind('.');
    if (EqualsNoCase(data.name, program) ||
        (dot != std::string::npos && EqualsNoCase(std::string_view(data.name).substr(0, dot), program))) {
      found = binFolder + "\\" + data.name;
      return true;
    }
  }
  return false;
}

ui::Answer Ask(const std::string& text) {
  return ui::CurrentUi().Message(text, ui::Buttons::kYesNo, ui::Icon::kQuestion, "System Utility");
}

void Tell(const std::string& text, ui::Icon icon = ui::Icon::kInformation) {
  ui::CurrentUi().Message(text, ui::Buttons::kOk, icon, "System Utility");
}

}  // namespace

std::vector<FolderState> InstallationFolders() {
  const config::SystemFolders& f = config::Folders();
  const std::vector<std::pair<std::string, std::string>> named{
      {"Zelta", f.Zelta},         {"FMS_DATA", f.FMS_DATA},   {"FMS_TEMP", f.FMS_TEMP},
      {"FMS_BIN", f.FMS_BIN},     {"FMS_INP", f.FMS_INP},     {"FMS_OUT", f.FMS_OUT},
      {"FMS_BATCH", f.FMS_BATCH}, {"Zelta_SCHEDULE", f.Zelta_SCHEDULE}, {"LASER_INP", f.LASER_INP},
      {"LASER_OUT", f.LASER_OUT}, {"PERM", config::NsPermPath("")},
      {std::string(run::kSysFolder), run::WorkFolder(run::kSysFolder)},
      {std::string(run::kNcFolder), run::WorkFolder(run::kNcFolder)},
      {std::string(run::kQdbFolder), run::WorkFolder(run::kQdbFolder)},
  };
  std::vector<FolderState> folders;
  for (const auto& [name, dosPath] : named) {
    FolderState state;
    state.name = name;
    state.dosPath = dosPath;
    const std::string folder = WithoutTrailingBackslash(dosPath);
    if (!folder.empty()) {
      const platform::HostPath host = platform::Dos().Resolve(folder);
      if (host.ok()) state.hostPath = host.host;
      state.exists = platform::IsFolder(folder);
      state.writable = state.exists && platform::IsWritable(folder);
    }
    folders.push_back(std::move(state));
  }
  return folders;
}

std::vector<std::string> CheckInstallation(const std::string& root) {
  std::vector<std::string> findings;
  platform::IniFile ini;
  std::string error;
  if (!ini.Load(SuiteIniPath(root), error)) {
    findings.push_back("suite.ini cannot be read: " + error);
  } else {
    for (std::string_view section : kSuiteIniSections) {
      if (!ini.HasSection(section)) findings.push_back("suite.ini has no section [" + std::string(section) + "]");
    }
  }
  for (const FolderState& folder : InstallationFolders()) {
    // The work folders are made when a command needs them.
    if (folder.name.front() == '~') continue;
    if (folder.dosPath.empty()) {
      findings.push_back("Folder " + folder.name + " is not set");
    } else if (!folder.exists) {
      findings.push_back("Folder " + folder.name + " does not exist: " + folder.dosPath);
    } else if (!folder.writable) {
      findings.push_back("Folder " + folder.name + " cannot be written: " + folder.dosPath);
    }
  }
  const config::DataFilePaths& data = config::Folders().dataFiles;
  for (const std::string* file : {&data.nstConf, &data.nstPr, &data.nstMater}) {
    if (file->empty() || !platform::IsReadable(*file)) findings.push_back("Data file cannot be read: " + *file);
  }
  const std::string bin = FullFolder(config::Folders().FMS_BIN);
  for (std::string_view program : kEnginePrograms) {
    std::string found;
    if (bin.empty() || !FindProgramIn(bin, program, found)) {
      findings.push_back("Engine program missing in FMS_BIN: " + std::string(program));
      continue;
    }
    const platform::HostPath host = platform::Dos().Resolve(found);
    if (!host.ok() || !platform::HostFileIsExecutable(host.host)) {
      findings.push_back("Engine program cannot be run: " + found);
    }
  }
  return findings;
}

bool BackUpInstallation(const std::string& dosFolder, std::string& archive, std::string& error) {
  std::vector<platform::ArchiveMember> members;
  for (const std::string& folder : BackedUpFolders()) {
    std::vector<std::string> files;
    CollectFiles(folder, files);
    for (const std::string& file : files) {
      const platform::HostPath host = platform::Dos().Resolve(file);
      if (!host.ok()) continue;
      members.push_back({MemberName(file), host.host});
    }
  }
  const std::string folder = FullFolder(dosFolder);
  const platform::HostPath host = platform::Dos().Resolve(folder);
  if (folder.empty() || !host.ok()) {
    error = dosFolder + ": " + (host.reason.empty() ? std::string("no such folder") : host.reason);
    return false;
  }
  const std::string name = "talmiro-" + Timestamp() + ".tar.gz";
  if (!platform::WriteTarGz(host.host + "/" + name, members, error)) return false;
  archive = folder + "\\" + name;
  return true;
}

std::string RestoreTarget(const std::string& memberName) {
  if (!platform::IsSafeMemberName(memberName) || memberName.size() < 3 || memberName[1] != '/' ||
      AsciiUpper(memberName[0]) < 'A' || AsciiUpper(memberName[0]) > 'Z' || memberName.back() == '/') {
    return {};
  }
  std::string dos = std::string(1, memberName[0]) + ":\\";
  for (char c : memberName.substr(2)) dos += c == '/' ? '\\' : c;
  std::string full;
  int error = 0;
  if (!platform::Dos().FullPath(dos, full, error)) return {};
  bool below = false;
  for (const std::string& folder : BackedUpFolders()) {
    const std::string prefix = folder + "\\";
    below = below || (full.size() > prefix.size() && StartsWithNoCase(full, prefix));
  }
  if (!below) return {};
  const platform::HostPath host = platform::Dos().Resolve(full);
  return host.ok() ? host.host : std::string();
}

bool RestoreInstallation(const std::string& archiveDosPath, std::vector<std::string>& restored, std::string& error) {
  restored.clear();
  const platform::HostPath host = platform::Dos().Resolve(archiveDosPath);
  if (!host.ok()) {
    error = archiveDosPath + ": " + host.reason;
    return false;
  }
  return platform::ExtractArchive(host.host, [&restored](const std::string& name) {
    std::string target = RestoreTarget(name);
    if (!target.empty()) restored.push_back(name);
    return target;
  }, error);
}

int ClearWorkFolders() {
  int deleted = 0;
  for (std::string_view work : {run::kSysFolder, run::kNcFolder, run::kQdbFolder}) {
    const std::string folder = run::WorkFolder(work);
    platform::Finder finder;
    platform::FindData data;
    std::vector<std::string> files;
    for (bool found = finder.First(folder + "\\*.*", data); found; found = finder.Next(data)) {
      if (!data.folder) files.push_back(folder + "\\" + data.name);
    }
    for (const std::string& file : files) {
      if (platform::DeleteFile(file)) ++deleted;
    }
  }
  return deleted;
}

SystemUtilityDialog::SystemUtilityDialog(std::string root) : ui::Dialog("System Utility"), root_(std::move(root)) {
  AddLabel(1000, "Folders of the installation:");
  AddGrid(kFolders, {"Folder", "Setting", "Host folder", "Exists", "Writable"}).readOnly = true;
  AddLabel(1007, "Check of the installation:");
  AddList(kFindings, {});
  AddButton(kCheck, "Check &Again");
  AddButton(kBackUp, "&Back Up...");
  AddButton(kRestore, "&Restore...");
  AddButton(kClearWork, "Clear &Work Folders");
  // The only way out: the id that a dialog's default answer presses.
  AddButton(ui::kIdOk, "&Close", true);
}

void SystemUtilityDialog::OnInit() { Refresh(); }

void SystemUtilityDialog::Refresh() {
  ui::Control& grid = At(kFolders);
  grid.cells.clear();
  for (const FolderState& folder : InstallationFolders()) {
    grid.cells.push_back({folder.name, folder.dosPath, folder.hostPath, folder.exists ? "yes" : "no",
                          folder.writable ? "yes" : "no"});
  }
  ui::Control& findings = At(kFindings);
  findings.items = CheckInstallation(root_);
  if (findings.items.empty()) findings.items.push_back("Everything is in place.");
}

bool SystemUtilityDialog::OnCommand(int id) {
  switch (id) {
    case kCheck:
      Refresh();
      return true;
    case kBackUp:
      BackUp();
      return true;
    case kRestore:
      Restore();
      return true;
    case kClearWork:
      ClearWork();
      return true;
    default:
      return ui::Dialog::OnCommand(id);
  }
}

void SystemUtilityDialog::BackUp() {
  const std::optional<std::string> folder =
      ui::CurrentUi().ChooseFolder("Folder for the back-up", config::Folders().FMS_OUT);
  if (!folder) return;
  std::string archive;
  std::string error;
  if (!BackUpInstallation(*folder, archive, error)) {
    Tell("The back-up could not be written:\n" + error, ui::Icon::kError);
    return;
  }
  Tell("The data and PERM folders were backed up into\n" + archive);
}

void SystemUtilityDialog::Restore() {
  ui::FileDialogRequest request;
  request.title = "Restore from Back-up";
  request.filter = "Back-ups (*.tar.gz)|*.tar.gz|All Files (*.*)|*.*||";
  request.initialFolder = config::Folders().FMS_OUT;
  const ui::FileDialogResult chosen = ui::CurrentUi().ShowFileDialog(request);
  if (!chosen.accepted || chosen.paths.empty()) return;
  const std::string& archive = chosen.paths.front();
  std::string folders;
  for (const std::string& folder : BackedUpFolders()) folders += "\n" + folder;
  if (Ask("The files of the back-up\n" + archive + "\nwill replace those of the same name in:" + folders +
          "\n\nRestore them ?") != ui::Answer::kYes) {
    return;
  }
  std::vector<std::string> restored;
  std::string error;
  if (!RestoreInstallation(archive, restored, error)) {
    Tell("Nothing was restored:\n" + error, ui::Icon::kError);
    return;
  }
  Tell(Format("%zu files were restored. Start Talmiro again so that it reads them.", restored.size()));
  Refresh();
}

void SystemUtilityDialog::ClearWork() {
  if (Ask("Delete every file in the work folders ~SYS, ~NC and ~QDB ?") != ui::Answer::kYes) return;
  Tell(Format("%d files were deleted.", ClearWorkFolders()));
}

void StandInSysToolsLib::SystemUtil(int /*view*/) {
  SystemUtilityDialog dialog(platform::GetEnv("TALMIRO_HOME").value_or(""));
  ui::CurrentUi().RunModal(dialog);
}

}  // namespace talmiro::suite
