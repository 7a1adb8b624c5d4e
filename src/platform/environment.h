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
// A host path made absolute against the process's working folder, lexically normalised and
// without a trailing separator ("/" stays "/"); symbolic links are left as they are.
std::string AbsoluteHostPath(std::string_view path);

}  // namespace talmiro::platform
