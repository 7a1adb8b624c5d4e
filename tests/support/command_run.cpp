/*
 * Runs shell commands to their end, collecting output and exit status, and gives tests small
 * readers for what the commands leave behind: a whole-line search in text and little-endian
 * integers in bytes.
 */
#include <sys/wait.h>

#include <cstdio>
#include <sstream>

#include "support/test_installation.h"

namespace talmiro::testing {

CommandRun RunCommandLine(const std::string& command, bool joinErrors) {
  CommandRun run;
  FILE* pipe = ::popen((joinErrors ? command + " 2>&1" : command).c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
  const int raw = ::pclose(pipe);
  // pclose returns a wait status, not the exit code, which has to be unpacked.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

CommandRun RunCli(const std::string& root, const std::string& arguments) {
  return RunCommandLine(std::string(TALMIRO_CLI) + " --home " + root + " --profile " + root + "/profile.ini " +
                        arguments);
}

bool HasLine(const std::string& out, const std::string& wanted) {
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    if (line == wanted) return true;
  return false;
}

int32_t LeI32(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  // The cast to uint8_t stops a byte of 0x80 or more from spreading its sign into the higher
  // bytes. B0 04 00 00 gives 1200. Four bytes must exist from `at`.
  for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
  return static_cast<int32_t>(v);
}

int16_t LeI16(const std::string& bytes, size_t at) {
  return static_cast<int16_t>(static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8));
}

}  // namespace talmiro::testing
