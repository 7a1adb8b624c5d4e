// Host-path helpers for the program's own files outside the DOS view (the installation's
// suite.ini, the per-user profile).
#pragma once

#include <string>

namespace talmiro::platform {

bool HostFileExists(const std::string& hostPath);
bool HostFolderExists(const std::string& hostPath);
// Creates a host folder and its missing parents; false with `error` set when it cannot.
bool MakeHostFolders(const std::string& hostPath, std::string& error);
// True when the host file exists and this process may run it.
bool HostFileIsExecutable(const std::string& hostPath);

// The canonical form of a host path (symbolic links, "." and ".." resolved, no trailing slash);
// the text unchanged when it does not exist.
std::string CanonicalHostPath(const std::string& hostPath);

}  // namespace talmiro::platform
