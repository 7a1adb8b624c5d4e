/*
 * Tests and prepares paths that are already in host form, without any DOS path resolution. The
 * tests use stat, so a symbolic link counts as what it points to.
 */
#include "platform/host_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#ifdef TALMIRO_MEMORY_FILES
#include "platform/memory_files.h"
#endif

namespace talmiro::platform {

bool HostFileExists(const std::string& hostPath) {
  struct stat st;
  return ::stat(hostPath.c_str(), &st) == 0;
}

bool HostFolderExists(const std::string& hostPath) {
  struct stat st;
  return ::stat(hostPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool MakeHostFolders(const std::string& hostPath, std::string& error) {
#ifdef TALMIRO_MEMORY_FILES
  if (memory::HandlesFolder(hostPath)) return true;
#endif
  // Makes each prefix in turn: "/a/b" gives "/a" at i = 2 and "/a/b" at i = 4. Starting at 1 skips
  // the empty prefix before a leading slash.
  for (size_t i = 1; i <= hostPath.size(); ++i) {
    if (i < hostPath.size() && hostPath[i] != '/') continue;
    const std::string level = hostPath.substr(0, i);
    if (::mkdir(level.c_str(), 0777) != 0 && errno != EEXIST) {
      error = level + ": " + std::strerror(errno);
      return false;
    }
  }
  // EEXIST is also what mkdir gives for a plain file, so the last level is checked here.
  if (!HostFolderExists(hostPath)) {
    error = hostPath + ": not a folder";
    return false;
  }
  return true;
}

bool HostFileIsExecutable(const std::string& hostPath) {
  struct stat st;
  return ::stat(hostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(hostPath.c_str(), X_OK) == 0;
}

std::string CanonicalHostPath(const std::string& hostPath) {
  char resolved[PATH_MAX];
  if (!::realpath(hostPath.c_str(), resolved)) return hostPath;
  return resolved;
}

}  // namespace talmiro::platform
