// The options every talmiro-cli command shares, and the exit statuses of the contract.
#pragma once

#include <optional>
#include <string>

namespace talmiro::cli {

constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
// nest: a parts list could not be read whole, or a row of it was refused while loading.
constexpr int kExitListNotWhole = 3;
// `--timeout SECONDS` of nest and run ran out (the run was stopped), as timeout(1) reports it.
constexpr int kExitTimeout = 124;

struct GlobalOptions {
  std::optional<std::string> home;
  std::optional<std::string> profile;
  // --timeout SECONDS of nest and run: the run is stopped when it has not ended by then; 0 = none.
  double timeoutSeconds = 0;
};

}  // namespace talmiro::cli
