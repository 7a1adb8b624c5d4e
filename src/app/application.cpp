#include "app/application.h"

#include "app/close_rescue.h"
#include "app/commands.h"
#include "app/help.h"
#include "app/view_run_calls.h"
#include "config/nesting_mode.h"
#include "entry/dialog_folder.h"
#include "platform/dos_path.h"
#include "platform/environment.h"
#include "platform/host_files.h"
#include "suite/sys_path_lib.h"
#include "ui/ui.h"

namespace talmiro::app {
Application::Application() = default;

Application::~Application() {
  // The view goes first, while the installation is still open.
  view_.reset();
  installation_.reset();
}

StartResult Application::Start(const StartOptions& options, ui::Timer& timer, std::string& error) {
  timer_ = &timer;
  root_ = suite::InstallationRoot(options.home);
  lockFolder_ = options.lockFolder.empty() ? platform::LockFolder() : options.lockFolder;
  instanceName_ = platform::InstallationIdentity("Nesting", root_);
  if (!platform::HostFileExists(suite::SuiteIniPath(root_))) {
    error = "No installation in " + root_ + " (create one with: talmiro-cli init)";
    return StartResult::kFailed;
  }
  // One program per installation: the lock file lies inside it, so the same folder reached
  // through another path text, a symbolic link or another environment is the same lock.
  instance_ = platform::NamedMutex::Create("Nesting", platform::CanonicalHostPath(root_));
  if (instance_.alreadyExisted()) return StartResult::kSecondInstance;
  if (!instance_.owned()) {
    error = "The installation " + root_ + " cannot be locked for this program: " + instance_.error();
    return StartResult::kFailed;
  }
  // The integrated system holds this mutex while it runs; it is only looked at, never taken.
  if (platform::NamedMutex::IsHeld("NestingQuoris", lockFolder_)) {
    ui::CurrentUi().Message(
        "Cannot execute Talmiro at this moment because another Talmiro is running as a part of Quoris. ");
    return StartResult::kIntegrated;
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
  if (OfferRescueFiles(root_)) {
    view_->partsGrid().Clear();
    view_->partsGrid().Fill(1);
    view_->ClearUndoHistory();
  }
  return StartResult::kRunning;
}

bool Application::RunCommand(int id) {
  const bool ran = commands_.Run(id);
  return ran;
}

bool Application::Close(const std::optional<std::string>& windowPos, const std::string& toolbarState,
                        std::string& error) {
  ui::CurrentUi().SetWaitCursor(true);
  const bool writtenBack = view_->WritePartsTablesForClose();
  ui::CurrentUi().SetWaitCursor(false);
  if (!writtenBack) {
    const std::string rescue = SaveRescueFiles(root_);
    const std::string folder = rescue.empty() ? platform::Dos().HostToDos(RescueFolder(root_)) : rescue;
    ui::CurrentUi().Message(rescue.empty()
                                ? "The parts list could not be written back, and it could not be saved in\n" + folder +
                                      "\neither. "
                                : "The parts list could not be written back.\nIt was saved in\n" + folder +
                                      "\nand is offered at the next start. ");
  }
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
  const bool saved = profile_.Save(error);
  // A failed write-back has been shown already; `error` stays the profile's alone.
  if (saved) error.clear();
  return saved && writtenBack;
}

}  // namespace talmiro::app
