/*
 * Performs one script, from a file or standard input, within one session. The source is opened
 * before the session starts, so an unreadable file ends the command with the application still
 * unstarted.
 */
#include "shell/cli/run_command.h"

#include <fstream>
#include <iostream>

#include "shell/cli/script.h"
#include "shell/cli/session.h"

namespace talmiro::cli {

int RunScript(const GlobalOptions& global, const std::string& script) {
  std::ifstream file;
  std::istream* in = &std::cin;
  if (script != "-") {
    file.open(script);
    if (!file) {
      std::cerr << "talmiro-cli: cannot read the script " << script << "\n";
      return kExitUsage;
    }
    in = &file;
  }
  Session session(global, std::cout);
  if (!session.Start()) return session.startStatus();
  ScriptRunner runner(session.app(), session.ui(), session.timer(), std::cout);
  runner.interrupted = [&session] { return session.Interrupted(); };
  const int status = runner.Run(*in, std::cerr);
  const bool closed = session.Close();
  // An interrupted script comes back as kExitFailed, so the timeout has to be told apart here. A
  // failed close shows only when the script itself succeeded.
  if (session.interruption() == Session::Interruption::kTimeout) return session.EndStatus(kExitTimeout);
  if (session.interruption() == Session::Interruption::kSignal) return session.EndStatus(kExitFailed);
  return session.EndStatus(status != kExitDone ? status : (closed ? kExitDone : kExitNotWritten));
}

}  // namespace talmiro::cli
