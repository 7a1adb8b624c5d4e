/*
 * Runs a shell command through a pipe, collects its output until end of file and turns the wait
 * status into a plain exit code.
 */
#include <sys/wait.h>

#include <cstdio>

#include "support/test_installation.h"

namespace talmiro::testing {

CommandRun RunCommandLine(const std::string& command, bool joinErrors) {
  CommandRun run;
  FILE* pipe = ::popen((joinErrors ? command + " 2>&1" : command).c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
  const int raw = ::pclose(pipe);
  // A command ended by a signal has no exit code, so it gives -1.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

}  // namespace talmiro::testing
