#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/dos_path.h"
#include "platform/fault_injection.h"
#include "platform/file_system.h"

namespace talmiro::platform {
namespace {

// Creates the temporary file beside `targetHost` with the target's permissions (or the
// default ones for a new file). Returns the descriptor, or -1 with errno set.
int CreateTemp(const std::string& targetHost, std::string& tempHost) {
  const size_t slash = targetHost.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : targetHost.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? targetHost : targetHost.substr(slash + 1);
  tempHost = folder + "." + name + ".tmpXXXXXX";
  const int fd = ::mkstemp(tempHost.data());
  if (fd < 0) return -1;
  struct stat st;
  mode_t mode;
  if (::stat(targetHost.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  ::fchmod(fd, mode);
  return fd;
}

}  // namespace

AtomicFile::~AtomicFile() { Abandon(); }

bool AtomicFile::Begin(std::string_view dosPath, bool text) {
  Abandon();
  const std::string path(dosPath);
  if (Faults().ShouldFail(FaultOp::kOpen, path)) return false;
  const HostPath host = Dos().Resolve(path);
  if (!host.ok()) {
    errno = host.error;
    return false;
  }
  if (host.exists && IsReadOnlyHost(host.host, host.info)) {
    errno = EACCES;
    return false;
  }
  const int fd = CreateTemp(host.host, tempHost_);
  if (fd < 0) {
    tempHost_.clear();
    return false;
  }
  std::FILE* stream = ::fdopen(fd, "wb");
  if (!stream) {
    const int error = errno;
    ::close(fd);
    ::unlink(tempHost_.c_str());
    tempHost_.clear();
    errno = error;
    return false;
  }
  targetHost_ = host.host;
  file_ = File::Adopt(stream, path, text);
  return true;
}

bool AtomicFile::Commit() {
  if (tempHost_.empty()) {
    errno = EBADF;
    return false;
  }
  const bool written = !file_.Error();
  const int writeError = errno;
  if (!file_.Close() || !written) {
    const int error = written ? errno : (writeError ? writeError : EIO);
    Abandon();
    errno = error;
    return false;
  }
  if (::rename(tempHost_.c_str(), targetHost_.c_str()) != 0) {
    const int error = errno;
    Abandon();
    errno = error;
    return false;
  }
  tempHost_.clear();
  return true;
}

void AtomicFile::Abandon() {
  if (file_.IsOpen()) {
    const int error = errno;
    file_ = File();
    errno = error;
  }
  if (!tempHost_.empty()) {
    const int error = errno;
    ::unlink(tempHost_.c_str());
    errno = error;
    tempHost_.clear();
  }
}

bool WriteWholeFile(std::string_view dosPath, const void* data, size_t size) {
  AtomicFile out;
  if (!out.Begin(dosPath)) return false;
  if (!out.file().WriteExact(data, size)) {
    const int error = errno ? errno : EIO;
    out.Abandon();
    errno = error;
    return false;
  }
  return out.Commit();
}

bool WriteWholeHostFile(const std::string& hostPath, std::string_view content) {
  std::string temp;
  const int fd = CreateTemp(hostPath, temp);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < content.size()) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      ::unlink(temp.c_str());
      errno = error;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  if (::close(fd) != 0 || ::rename(temp.c_str(), hostPath.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    errno = error;
    return false;
  }
  return true;
}

}  // namespace talmiro::platform
