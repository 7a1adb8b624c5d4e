// The host process environment.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace talmiro::platform {

std::optional<std::string> GetEnv(std::string_view name);
// Sets a variable of the process environment, which the programs it starts inherit.
bool SetEnv(std::string_view name, std::string_view value);
// The user's home folder ($HOME).
std::string HomeFolder();
// The folder of the running program's executable; empty when it cannot be told.
std::string ExecutableFolder();

}  // namespace talmiro::platform
