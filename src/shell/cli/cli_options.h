// The options every talmiro-cli command shares, and the exit statuses of the contract.
#pragma once

#include <optional>
#include <string>

namespace talmiro::cli {

// The exit statuses, one per way a command ends (the README lists them).
constexpr int kExitDone = 0;          // the script or the run reached its end
constexpr int kExitFailed = 1;        // a script line could not be performed, or a check or program stopped the run
constexpr int kExitUsage = 2;         // wrong usage
// nest: a parts list could not be read whole, or a row of it was refused while loading.
constexpr int kExitListNotWhole = 3;
constexpr int kExitInstallation = 4;  // the installation cannot be used: missing, unreadable, in use, not lockable
constexpr int kExitNotWritten = 5;    // a file the script or the run asked for could not be written
// `--timeout SECONDS` of nest and run ran out (the run was stopped), as timeout(1) reports it.
constexpr int kExitTimeout = 124;

struct GlobalOptions {
  std::optional<std::string> home;
  std::optional<std::string> profile;
  // --timeout SECONDS of nest and run: the run is stopped when it has not ended by then; 0 = none.
  double timeoutSeconds = 0;
};

}  // namespace talmiro::cli
