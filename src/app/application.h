// The application: the program's start as a single instance per installation, the parts-entry
// view with its command table, and the orderly close that writes the parts tables and the
// profile back. Both shells drive the same object.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/pde_view.h"
#include "app/profile.h"
#include "platform/instance_lock.h"
#include "suite/installation.h"
#include "ui/command_table.h"
#include "ui/timer.h"
#include "ui/ui.h"

namespace talmiro::app {

struct StartOptions {
  std::optional<std::string> home;     // --home
  std::optional<std::string> profile;  // --profile
  std::string lockFolder;              // sockets and probes; empty = platform::LockFolder()
};

enum class StartResult {
  kRunning,         // the view is up
  kSecondInstance,  // another instance runs on this installation: activate it and end
  kIntegrated,      // the integrated-system probe found one: the message was shown, end
  kFailed,          // the installation or the profile could not be opened (error set)
};

class Application {
 public:
  Application();
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  StartResult Start(const StartOptions& options, ui::Timer& timer, std::string& error);

  CPDEView& view() { return *view_; }
  ui::CommandTable& commands() { return commands_; }
  Profile& profile() { return profile_; }
  ui::Timer* timer() { return timer_; }
  const std::string& root() const { return root_; }
  // The name that stands for this installation in the per-user lock folder (the GUI's
  // activation socket is named after it); the lock itself lies in the installation.
  const std::string& instanceName() const { return instanceName_; }
  const std::string& lockFolder() const { return lockFolder_; }

  // Runs a command by id under its update rule; false when disabled or unknown.
  bool RunCommand(int id);

  // The main frame's close: the parts tables back to their engine parts files, the column
  // widths, the parts selection mode and the input folders into the profile, with the
  // window placement and toolbar state the shell passes (a shell without a window passes
  // none, and the stored ones stay). When the tables cannot be written back they are saved in
  // a rescue folder (and the operator told where). False when the tables or the profile could
  // not be written; `error` then names a profile failure (empty when only the write-back
  // failed, whose message has been shown).
  bool Close(const std::optional<std::string>& windowPos, const std::string& toolbarState,
             std::string& error);

  // What the shell does for the framework's commands.
  std::function<void()> requestClose;
  std::function<void()> toggleToolbar;
  std::function<void()> toggleStatusBar;
  std::function<bool()> toolbarShown;
  std::function<bool()> statusBarShown;

 private:
  Profile profile_;
  std::unique_ptr<suite::Installation> installation_;
  std::unique_ptr<CPDEView> view_;
  ui::CommandTable commands_;
  ui::Timer* timer_ = nullptr;
  platform::NamedMutex instance_;
  std::string root_;
  std::string instanceName_;
  std::string lockFolder_;
};

// The product's name and version for the About box.
inline constexpr const char* kProductName = "Talmiro";
inline constexpr const char* kProductVersion = "2.1.0";

}  // namespace talmiro::app
