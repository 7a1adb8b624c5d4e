// Test support for the launcher and run controller tests: the stand-in program linked into the
// installation's FMS_BIN folder under the suite programs' names, its exit codes queued per name
// and its calls read back.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "support/test_installation.h"

namespace talmiro::testing {

// The host folder of FMS_BIN in a test installation (c:\zelta\fms\bin\).
inline std::string FmsBinHost(const TestInstallation& inst) { return inst.driveC() + "/zelta/fms/bin"; }

// Links the stand-in program into `folder` under each name.
inline void LinkFakePrograms(const std::string& folder, std::initializer_list<const char*> names) {
  std::filesystem::create_directories(folder);
  for (const char* name : names) {
    const std::filesystem::path link = std::filesystem::path(folder) / name;
    std::error_code ignored;
    std::filesystem::remove(link, ignored);
    std::filesystem::create_symlink(TALMIRO_FAKE_PROGRAM, link);
  }
}

// Queues exit codes ("CODE" or "CODE MS") for the next starts of a program.
inline void QueueExitCodes(const std::string& folder, const std::string& name,
                           std::initializer_list<const char*> codes) {
  std::string text = ReadHostFile(folder + "/" + name + ".codes");
  for (const char* code : codes) text += std::string(code) + "\n";
  WriteHostFile(folder + "/" + name + ".codes", text);
}

// The argument vectors of the programs started in `folder`, one tab-separated line each.
inline std::vector<std::string> Calls(const std::string& folder) {
  std::vector<std::string> calls;
  const std::string log = ReadHostFile(folder + "/calls.log");
  size_t start = 0;
  for (size_t nl; (nl = log.find('\n', start)) != std::string::npos; start = nl + 1)
    calls.push_back(log.substr(start, nl - start));
  return calls;
}

}  // namespace talmiro::testing
