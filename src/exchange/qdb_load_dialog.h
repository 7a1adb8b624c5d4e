// Dialog 1537 "QDB Load": the parts database browser (server, Connect, folder, the parts of the
// folder for the machine type chosen) above the group with the display unit, the machine type,
// the comment, the part name and "Restore Server Next Time". "Load" makes local copies of the
// chosen parts and fills qdbParts.
#pragma once

#include <string>

#include "exchange/qdb_manager_ini.h"
#include "suite/qdb_client.h"
#include "ui/dialog.h"

namespace talmiro::exchange {

// No more parts than this are loaded at once (the parts list's capacity).
constexpr int kMaxQdbLoad = 200;

class QdbLoadDialog final : public ui::Dialog {
 public:
  static constexpr int kIdDisplayUnit = 1001;
  static constexpr int kIdMachineType = 1002;
  static constexpr int kIdComment = 1003;
  static constexpr int kIdPartsName = 1004;
  static constexpr int kIdRestoreServer = 1005;
  static constexpr int kIdFamilies = 1006;
  static constexpr int kIdGroup = 1007;
  static constexpr int kIdServer = 1101;
  static constexpr int kIdConnect = 1102;
  static constexpr int kIdFolder = 1103;
  static constexpr int kIdParts = 1104;
  static constexpr int kIdCopyFolder = 1105;
  static constexpr int kIdServerLabel = 1111;
  static constexpr int kIdFolderLabel = 1113;
  static constexpr int kIdCopyFolderLabel = 1115;
  static constexpr int kIdUnitLabel = 1121;
  static constexpr int kIdMachineTypeLabel = 1122;
  static constexpr int kIdCommentLabel = 1123;
  static constexpr int kIdPartsNameLabel = 1124;

  // `laserMode` and the current machine's `model` decide the machine types; the local copies go
  // below `localCopyFolder` when the browser names no folder of its own.
  QdbLoadDialog(suite::QdbClient& client, bool laserMode, std::string machineModel, std::string localCopyFolder);

  // 0 millimetres, 1 inch.
  int displayUnit() const { return displayUnit_; }
  // Writes qdbManager.ini from the browser (done when the dialog has closed, either way).
  void SaveSettings() const;

 protected:
  void OnInit() override;
  bool OnCommand(int id) override;
  void OnChanged(int id) override;

 private:
  // False when there is no settings file to apply.
  bool ApplySettingsFile();
  void ConnectToServer();
  void FillFolders();
  void ApplyMachineType();
  void RefreshBrowser();
  void ShowListing();
  void ReportFamilies(bool retry);
  void ShowChoice();
  bool Load();

  suite::QdbClient& client_;
  bool laserMode_;
  std::string machineModel_;
  std::string localCopyFolder_;
  int displayUnit_ = 1;
};

}  // namespace talmiro::exchange
