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

struct GlobalOptions {
  std::optional<std::string> home;
  std::optional<std::string> profile;
};

}  // namespace talmiro::cli
