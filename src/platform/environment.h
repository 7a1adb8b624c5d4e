// The host process environment.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace talmiro::platform {

std::optional<std::string> GetEnv(std::string_view name);
// The user's home folder ($HOME).
std::string HomeFolder();

}  // namespace talmiro::platform
