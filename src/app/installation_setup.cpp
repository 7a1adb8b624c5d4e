#include "app/installation_setup.h"

#include "app/demo_installation.h"
#include "app/demo_parts_database.h"
#include "batch/batch_messages.h"
#include "config/default_files.h"
#include "platform/atomic_file.h"
#include "platform/dos_path.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/host_files.h"
#include "platform/ini_file.h"
#include "suite/installation.h"

namespace talmiro::app {
namespace {

// Folders on drive C that are not "File Path" values. The input folders lie directly below
// the install root: the work folders of a run are made below Zelta\<input folder's name>, and
// the system finds the work copies through the input folder, so the two must be one.
constexpr const char* kExtraFolders[] = {"c:\\zelta\\perm", "c:\\zelta\\qorm"};

// The batch message catalogue in FMS_BIN, unless it holds these texts already (an engines
// folder may serve several installations).
bool WriteBatchMessages(const std::string& binFolder, std::string& error) {
  const std::string path = binFolder + "BATERROR.MSG";
  const std::string text = batch::DefaultBatchMessages();
  std::string present;
  if (platform::File file = platform::File::Open(path, "rb")) {
    char buffer[4096];
    for (size_t n; (n = file.Read(buffer, sizeof buffer)) > 0 && present.size() <= text.size();) present.append(buffer, n);
  }
  if (present == text || platform::WriteWholeFile(path, text.data(), text.size())) return true;
  error = platform::RtlErrorText(path);
  error.pop_back();
  return false;
}

}  // namespace

const std::vector<FolderDefault>& DefaultFolderSettings() {
  static const std::vector<FolderDefault> defaults = {
      {"Zelta", "c:\\zelta", "c:\\zelta"},
      {"FMS_INP", "c:\\zelta\\inp", "c:\\zelta\\linp"},
      {"FMS_OUT", "c:\\zelta\\fms\\out", "c:\\zelta\\laser\\out"},
      {"FMS_BIN", "c:\\zelta\\fms\\bin\\", "c:\\zelta\\fms\\bin\\"},
      {"FMS_DATA", "c:\\zelta\\fms\\data\\", "c:\\zelta\\fms\\data\\"},
      {"FMS_TEMP", "c:\\zelta\\fms\\temp\\", "c:\\zelta\\fms\\temp\\"},
      {"LASER", "c:\\zelta\\laser", "c:\\zelta\\laser"},
      {"LASER_INP", "c:\\zelta\\linp", "c:\\zelta\\linp"},
      {"LASER_OUT", "c:\\zelta\\laser\\out", "c:\\zelta\\laser\\out"},
      {"FMS_BATCH", "c:\\zelta\\fms\\batch", "c:\\zelta\\fms\\batch"},
      {"Zelta_SCHEDULE", "c:\\zelta\\fms\\schedule", "c:\\zelta\\fms\\schedule"},
      {"Klp_bin", "c:\\zelta\\klp\\bin", "c:\\zelta\\klp\\bin"},
  };
  return defaults;
}

bool CreateInstallation(const InstallationOptions& options, std::string& error) {
  const std::string iniPath = suite::SuiteIniPath(options.root);
  if (platform::HostFileExists(iniPath) && !options.force) {
    error = "An installation exists already in " + options.root +
            " (use --force to make it anew)";
    return false;
  }
  const std::string driveC = options.root + "/drive_c";
  if (!platform::MakeHostFolders(driveC, error)) return false;

  platform::IniFile ini;
  ini.Set("Drives", "C", driveC);
  // The engine programs stay where they were built or installed; FMS_BIN names that folder.
  std::string enginesDos;
  if (!options.enginesFolder.empty()) {
    platform::DosFileSystem view;
    view.MapDrive('C', driveC);
    enginesDos = view.HostToDos(options.enginesFolder);
    if (enginesDos.back() != '\\') enginesDos += '\\';
  }
  for (const FolderDefault& folder : DefaultFolderSettings()) {
    // The common-line pattern editor and its library are among the engines.
    const bool bin = (std::string_view(folder.key) == "FMS_BIN" || std::string_view(folder.key) == "Klp_bin") &&
                     !enginesDos.empty();
    ini.Set("File Path", folder.key, bin ? enginesDos.c_str() : folder.punch);
    ini.Set("File Path.Punch", folder.key, bin ? enginesDos.c_str() : folder.punch);
    ini.Set("File Path.Laser", folder.key, bin ? enginesDos.c_str() : folder.laser);
  }
  ini.Set("Nesting", "Mode", "1");
  ini.Set("System data", "Schedule name", "");
  ini.Set("Environment", "Zelta", "c:\\zelta");
  ini.Set("Environment", "Zelta_QORM", "c:\\zelta\\qorm\\");
  ini.Set("Environment", "FMS_INP", "c:\\zelta\\inp");
  ini.Set("Environment", "FMS_DATA", "c:\\zelta\\fms\\data\\");
  ini.Set("Environment", "KLP_BIN", enginesDos.empty() ? "c:\\zelta\\klp\\bin" : enginesDos.c_str());
  // The demo installs the parts database client with its database.
  if (options.demo) ini.Set("QDB Client", "Server", kDemoPartsDatabase);

  // The folders are made through the DOS view of the new drive map.
  platform::DosFileSystem& dos = platform::Dos();
  const auto savedDrives = dos.Drives();
  dos.MapDrive('C', driveC);
  bool made = true;
  auto makeFolder = [&](const std::string& dosPath) {
    if (made && !platform::MakeFolders(dosPath)) {
      error = platform::RtlErrorText(dosPath);
      error.pop_back();
      made = false;
    }
  };
  for (const FolderDefault& folder : DefaultFolderSettings()) {
    makeFolder(folder.punch);
    makeFolder(folder.laser);
  }
  for (const char* folder : kExtraFolders) makeFolder(folder);
  if (made && !config::WriteDefaultConfigFiles(error)) made = false;
  // The catalogue goes into the installation's own bin folder; the engines' folder brings its
  // own (nothing is written outside the installation).
  if (made && !WriteBatchMessages("c:\\zelta\\fms\\bin\\", error)) made = false;
  if (made && options.demo && !WriteDemoInstallation(error)) made = false;
  if (options.demo) ini.Set("QTC File Path", "Storage Database", kDemoStorageDatabase);
  dos.UnmapAll();
  for (const auto& [letter, root] : savedDrives) dos.MapDrive(letter, root);
  if (!made) return false;

  return ini.Save(iniPath, error);
}

}  // namespace talmiro::app
