#include "standins/conf_dlg_lib.h"

#include "base/format.h"
#include "platform/atomic_file.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "records/machine_records.h"
#include "records/nest_config.h"
#include "standins/nest_config_dialog.h"
#include "suite/err_box_lib.h"
#include "suite/sys_path_lib.h"
#include "ui/dialog.h"
#include "ui/ui.h"

namespace talmiro::suite {
namespace {

std::string FilePathValue(std::string_view key) {
  std::string value;
  if (!SysPath().NstGetRegistryCharStrValue("File Path", key, value)) return {};
  return value;
}

bool ReadConfig(const std::string& path, config::NestConfig& config) {
  platform::File file = platform::File::Open(path, "rb");
  return file && file.ReadExact(config.data(), config.size());
}

bool WriteConfig(const std::string& path, const config::NestConfig& config) {
  return platform::WriteWholeFile(path, config.data(), config.size());
}

// The current machine's name as NST.PR holds it (the machine record follows the 64-byte header).
std::string CurrentMachineName() {
  const std::string folder = FilePathValue("FMS_DATA");
  if (folder.empty()) return {};
  platform::File file = platform::File::Open(folder + "NST.PR", "rb");
  config::_machine machine;
  if (!file || !file.Seek(64, SEEK_SET) || !file.ReadExact(machine.data(), machine.size())) {
    return {};
  }
  return machine.name();
}

constexpr int kTemplateMachineLabel = 1001;
constexpr int kTemplateSave = 1002;
constexpr int kTemplateLoad = 1003;

}  // namespace

std::string ConfigurationFilePath() {
  const std::string folder = FilePathValue("FMS_DATA");
  return folder.empty() ? std::string() : folder + "NSTCONF.DAT";
}

std::string MachineTemplatePath(std::string_view machineName) {
  const std::string root = FilePathValue("Zelta");
  if (root.empty() || machineName.empty()) return {};
  return root + "\\PERM\\" + std::string(machineName) + ".CNF";
}

int StandInConfDlgLib::CopyMacToConfExp(std::string_view machineName, bool /*overwrite*/) {
  const std::string from = MachineTemplatePath(machineName);
  const std::string to = ConfigurationFilePath();
  if (from.empty() || to.empty()) return 0;
  if (!platform::Exists(from)) return 1;  // no template: the configuration stays
  config::NestConfig config;
  if (!ReadConfig(from, config)) {
    wfcermsg("Unable to open", from);
    return 0;
  }
  if (!WriteConfig(to, config)) {
    wfcermsg("Unable to write", to);
    return 0;
  }
  return 1;
}

int StandInConfDlgLib::DlgNstConf(int /*parent*/, int /*option*/) {
  const std::string path = ConfigurationFilePath();
  config::NestConfig config;
  if (path.empty() || !ReadConfig(path, config)) {
    wfcermsg("Unable to open", path);
    return 0;
  }
  NestConfigDialog dialog(config);
  if (ui::CurrentUi().RunModal(dialog) != 1) return 0;
  if (!WriteConfig(path, dialog.config())) {
    wfcermsg("Unable to write", path);
    return 0;
  }
  return 1;
}

int StandInConfDlgLib::DlgNstMacConf() {
  const std::string machine = CurrentMachineName();
  ui::Dialog dialog("Configuration Templates");
  dialog.AddLabel(kTemplateMachineLabel,
                  machine.empty() ? std::string("No current machine") : "Machine: " + machine);
  for (const auto& [id, caption] : {std::pair{kTemplateSave, "&Save as Machine Template"},
                                    std::pair{kTemplateLoad, "&Load Machine Template"}}) {
    ui::Control& button = dialog.AddButton(id, caption);
    button.enabled = !machine.empty();
    button.disabledHint = "No machine is selected.";
  }
  dialog.AddButton(ui::kIdCancel, "Close", true);
  dialog.OnPress(kTemplateSave, [&] {
    const std::string from = ConfigurationFilePath();
    const std::string to = MachineTemplatePath(machine);
    config::NestConfig config;
    if (!ReadConfig(from, config)) {
      wfcermsg("Unable to open", from);
    } else if (!WriteConfig(to, config)) {
      wfcermsg("Unable to write", to);
    } else {
      ui::CurrentUi().Message(Format("Configuration template saved:\n%s", to.c_str()));
    }
  });
  dialog.OnPress(kTemplateLoad, [&] {
    const std::string from = MachineTemplatePath(machine);
    if (!platform::Exists(from)) {
      ui::CurrentUi().Message(Format("No configuration template:\n%s", from.c_str()));
    } else if (CopyMacToConfExp(machine, true)) {
      ui::CurrentUi().Message(Format("Configuration template loaded:\n%s", from.c_str()));
    }
  });
  ui::CurrentUi().RunModal(dialog);
  return 1;
}

}  // namespace talmiro::suite
