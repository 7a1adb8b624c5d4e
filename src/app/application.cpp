#include "app/application.h"

#include <functional>

#include "app/commands.h"
#include "app/help.h"
#include "app/view_run_calls.h"
#include "base/format.h"
#include "config/nesting_mode.h"
#include "entry/dialog_folder.h"
#include "platform/environment.h"
#include "platform/host_files.h"
#include "suite/sys_path_lib.h"
#include "ui/ui.h"

namespace talmiro::app {
namespace {

// One instance per installation: the lock's name carries a digest of the root folder.
std::string InstanceName(const std::string& root) {
  return Format("Nesting-%016zx", std::hash<std::string>{}(root));
}

}  // namespace

Application::Application() = default;

Application::~Application() {
  view_.reset();
  installation_.reset();
}

StartResult Application::Start(const StartOptions& options, ui::Timer& timer, std::string& error) {
  timer_ = &timer;
  root_ = suite::InstallationRoot(options.home);
  lockFolder_ = options.lockFolder.empty() ? platform::LockFolder() : options.lockFolder;
  instanceName_ = InstanceName(root_);
  instance_ = platform::NamedMutex::Create(instanceName_, lockFolder_);
  if (instance_.alreadyExisted()) return StartResult::kSecondInstance;
  {
    platform::NamedMutex probe = platform::NamedMutex::Create("NestingQuoris", lockFolder_);
    if (probe.alreadyExisted()) {
      ui::CurrentUi().Message(
          "Cannot execute Talmiro at this moment because another Talmiro is running as a part of Quoris. ");
      return StartResult::kIntegrated;
    }
  }
  if (!platform::HostFileExists(suite::SuiteIniPath(root_))) {
    error = "No installation in " + root_ + " (create one with: talmiro-cli init)";
    return StartResult::kFailed;
  }
  installation_ = suite::Installation::Open(root_, error);
  if (!installation_) return StartResult::kFailed;
  // The suite's programs find the installation through the environment they inherit.
  platform::SetEnv("TALMIRO_HOME", root_);
  if (!profile_.Load(options.profile.value_or(Profile::DefaultPath()), error)) {
    return StartResult::kFailed;
  }
  view_ = std::make_unique<CPDEView>(profile_, timer);
  UseLauncherForPrinting();
  view_->runCommand = [this](int id) { RunCommand(id); };
  BuildCommandTable(*this);
  view_->OnInitialUpdate();
  // The folder of the running program, for the files placed beside it (the manual).
  const std::string folder = platform::ExecutableFolder();
  if (folder.empty()) ui::CurrentUi().Message("Internal Error\nExecBasePath");
  SetProgramFolder(folder);
  return StartResult::kRunning;
}

bool Application::RunCommand(int id) {
  const bool ran = commands_.Run(id);
  return ran;
}

bool Application::Close(const std::optional<std::string>& windowPos, const std::string& toolbarState,
                        std::string& error) {
  ui::CurrentUi().SetWaitCursor(true);
  view_->WritePartsTablesForClose();
  ui::CurrentUi().SetWaitCursor(false);
  const std::array<int, kGridColumns> widths = view_->partsGrid().CurrentWidths();
  for (int c = 0; c < kGridColumns; ++c) {
    if (widths[static_cast<size_t>(c)] != 0) profile_.columnWidths[static_cast<size_t>(c)] = widths[static_cast<size_t>(c)];
  }
  int mode = config::kPunchMode;
  suite::SysPath().NstRegistryGetNestingMode(mode);
  profile_.punchInputDirectory = config::InputFolders().punch;
  profile_.laserInputDirectory = config::InputFolders().laser;
  (mode == config::kPunchMode ? profile_.punchInputDirectory : profile_.laserInputDirectory) =
      entry::DialogFolder();
  profile_.windowPosGiven = windowPos.has_value();
  if (windowPos) profile_.windowPos = *windowPos;
  profile_.toolbarState = toolbarState;
  return profile_.Save(error);
}

}  // namespace talmiro::app
