// The suite's system utility over the installation's files: its folders with their host paths, a
// check of suite.ini, the data files and the engine programs, back-up and restore of the data and
// PERM folders as one .tar.gz, and the emptying of the work folders.
#pragma once

#include <string>
#include <vector>

#include "suite/sys_tools_lib.h"
#include "ui/dialog.h"

namespace talmiro::suite {

struct FolderState {
  std::string name;      // the setting's name: FMS_DATA, PERM, ~SYS ...
  std::string dosPath;   // as the settings hold it
  std::string hostPath;  // where it is on this machine; empty when it cannot be mapped
  bool exists = false;
  bool writable = false;
};

// The installation's folders: those of "File Path", PERM and the work folders.
std::vector<FolderState> InstallationFolders();

// One line per finding of the check of the installation in `root` (a host folder): missing
// suite.ini sections, folders missing or not writable, configuration, machine and material files
// that cannot be read, engine programs missing in FMS_BIN or not
// executable. Empty when everything is in place.
std::vector<std::string> CheckInstallation(const std::string& root);

// Writes the files of the data folder and of PERM into `dosFolder`\talmiro-YYYYMMDD-HHMMSS.tar.gz.
// The archive's member names are the files' DOS paths with the drive letter as first component
// ("C/zelta/fms/data/NST.PR"). On success `archive` is the DOS path written.
bool BackUpInstallation(const std::string& dosFolder, std::string& archive, std::string& error);

// The host file a member of a back-up is put back into: only files below the data folder or PERM
// are taken; anything else (other folders, unmapped drives, "..", absolute names) is refused
// with an empty result.
std::string RestoreTarget(const std::string& memberName);

// Puts the files of a back-up back (after every member was checked); the member names restored.
bool RestoreInstallation(const std::string& archiveDosPath, std::vector<std::string>& restored,
                         std::string& error);

// Deletes every file in ~SYS, ~NC and ~QDB; the number of files deleted.
int ClearWorkFolders();

// Dialog "System Utility".
class SystemUtilityDialog final : public ui::Dialog {
 public:
  static constexpr int kFolders = 1001;
  static constexpr int kFindings = 1002;
  static constexpr int kBackUp = 1003;
  static constexpr int kRestore = 1004;
  static constexpr int kClearWork = 1005;
  static constexpr int kCheck = 1006;

  explicit SystemUtilityDialog(std::string root);

 protected:
  void OnInit() override;
  bool OnCommand(int id) override;

 private:
  void Refresh();
  void BackUp();
  void Restore();
  void ClearWork();

  std::string root_;
};

class StandInSysToolsLib final : public SysToolsLib {
 public:
  void SystemUtil(int view) override;
};

}  // namespace talmiro::suite
