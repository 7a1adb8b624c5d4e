/*
 * Wraps the process environment and the host's answers about the user, the executable and the
 * working folder, returning owned strings.
 */
#include "platform/environment.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace talmiro::platform {

// A variable set to an empty text gives an empty string, not nullopt.
std::optional<std::string> GetEnv(std::string_view name) {
  const std::string key(name);
  const char* value = std::getenv(key.c_str());
  if (!value) return std::nullopt;
  return std::string(value);
}

bool SetEnv(std::string_view name, std::string_view value) {
  const std::string key(name), text(value);
  return ::setenv(key.c_str(), text.c_str(), 1) == 0;
}

std::string HomeFolder() {
  // An empty HOME counts as unset, so the password entry is asked next.
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = ::getpwuid(::getuid())) return pw->pw_dir;
  return "/";
}

std::string ExecutableFolder() {
  char path[4096];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return {};
  // readlink adds no terminating zero, so the length comes from `n`.
  const std::string exe(path, static_cast<size_t>(n));
  const size_t slash = exe.rfind('/');
  // "/opt/x/tool" gives "/opt/x"; for "/tool" the slash itself is kept, giving "/".
  return slash == std::string::npos ? std::string() : exe.substr(0, slash == 0 ? 1 : slash);
}

std::string AbsoluteHostPath(std::string_view path) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(path), error);
  if (error) return std::string(path);
  // Normalising keeps a trailing separator, so "a/../b/" under /w becomes "/w/b/" and the loop
  // trims it to "/w/b".
  std::string text = absolute.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

}  // namespace talmiro::platform
