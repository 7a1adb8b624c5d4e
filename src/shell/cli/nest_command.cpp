#include "shell/cli/nest_command.h"

#include <filesystem>
#include <iostream>

#include "app/commands.h"
#include "app/mrp_commands.h"
#include "drawing/nesting_report.h"
#include "platform/dos_path.h"
#include "platform/file_system.h"
#include "entry/parts_entry.h"
#include "shell/cli/script.h"
#include "shell/cli/session.h"

namespace talmiro::cli {
namespace {

// The report the post-processor wrote for the run, copied to a host file.
bool CopyReport(const std::string& hostFile) {
  const std::string report = drawing::ReportPathOfLastRun();
  if (report.empty() || !platform::Exists(report)) {
    std::cerr << "talmiro-cli: the run left no nesting report" << (report.empty() ? "" : " " + report) << '\n';
    return false;
  }
  if (platform::CopyFile(report, platform::Dos().HostToDos(hostFile))) return true;
  std::cerr << "talmiro-cli: " << platform::RtlErrorText(platform::Dos().HostToDos(hostFile));
  return false;
}

}  // namespace

int RunNest(const GlobalOptions& global, const std::vector<std::string>& arguments, const std::string& report) {
  // Lists named by host paths relative to the folder talmiro-cli was started in are made
  // absolute before the start moves the working folder.
  std::vector<std::string> lists;
  for (const std::string& list : arguments) {
    std::error_code error;
    const bool onHost = !list.empty() && list[0] != '/' && std::filesystem::exists(list, error);
    lists.push_back(onHost ? std::filesystem::absolute(list, error).string() : list);
  }
  std::error_code absolute;
  const std::string reportFile = report.empty() ? report : std::filesystem::absolute(report, absolute).string();
  Session session(global, std::cout);
  if (!session.Start()) return session.startStatus();
  app::Application& app = session.app();
  app::CPDEView& view = app.view();
  ScriptRunner runner(app, session.ui(), session.timer(), std::cout);
  runner.interrupted = [&session] { return session.Interrupted(); };

  // An empty regular list, without the confirmation of Delete All.
  view.OnTabSelected(0);
  entry::Parts().ClearActive();
  view.ClearUndoHistory();
  view.partsGrid().Clear();
  view.partsGrid().Fill(1);
  bool listsWhole = true;
  for (const std::string& list : lists) {
    session.ui().QueueFiles({list});
    listsWhole = app::LoadFromMrpFileCommand(view) && listsWhole;
  }

  bool reachedEnd = false;
  if (!app.commands().IsEnabled(app::kCmdNesting)) {
    std::cout << "DISABLED " << app::kCmdNesting << '\n';
  } else {
    view.controller().ClearTrace();
    app.RunCommand(app::kCmdNesting);
    const run::RunState& state = view.controller().state();
    const bool started = !state.idle() || !view.controller().trace().empty();
    runner.Wait(0);
    reachedEnd = started && state.idle() && !state.stopped;
  }
  runner.Dump();
  if (reachedEnd && !reportFile.empty()) reachedEnd = CopyReport(reportFile);
  const bool closed = session.Close();
  if (session.interruption() == Session::Interruption::kTimeout) return session.EndStatus(kExitTimeout);
  if (!closed) return session.EndStatus(kExitNotWritten);
  // A list not read whole tells more than the run over what was read.
  if (!listsWhole) return session.EndStatus(kExitListNotWhole);
  return session.EndStatus(reachedEnd && session.interruption() == Session::Interruption::kNone ? kExitDone
                                                                                               : kExitFailed);
}

}  // namespace talmiro::cli
