#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/host_files.h"

namespace talmiro::platform {

std::string LockFolder() {
  std::string folder;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    folder = std::string(runtime) + "/talmiro";
  } else {
    folder = "/tmp/talmiro-" + std::to_string(::getuid());
  }
  ::mkdir(folder.c_str(), 0700);
  return folder;
}

std::string InstallationIdentity(std::string_view prefix, const std::string& root) {
  // FNV-1a: the same digest in every process and every build.
  uint64_t digest = 14695981039346656037ull;
  for (const unsigned char c : CanonicalHostPath(root)) {
    digest ^= c;
    digest *= 1099511628211ull;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(digest));
  return std::string(prefix) + "-" + hex;
}

NamedMutex::~NamedMutex() { Release(); }

NamedMutex::NamedMutex(NamedMutex&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      alreadyExisted_(other.alreadyExisted_),
      valid_(other.valid_),
      path_(std::move(other.path_)),
      error_(std::move(other.error_)) {}

NamedMutex& NamedMutex::operator=(NamedMutex&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
    alreadyExisted_ = other.alreadyExisted_;
    valid_ = other.valid_;
    path_ = std::move(other.path_);
    error_ = std::move(other.error_);
  }
  return *this;
}

NamedMutex NamedMutex::Create(std::string_view name, std::string folder) {
  NamedMutex mutex;
  if (folder.empty()) folder = LockFolder();
  mutex.path_ = folder + "/" + std::string(name) + ".lock";
  const auto fail = [&mutex](int error) {
    mutex.error_ = mutex.path_ + ": " + std::strerror(error);
    errno = error;
    return std::move(mutex);
  };
  // The owner removes the file when it ends; a lock taken on a file that was removed (or
  // replaced) meanwhile is no lock at all, so it is taken again on the file the path names now.
  for (int attempt = 0; attempt < 100; ++attempt) {
    // The permissions follow the umask, so that everyone who may write the installation may
    // take its lock; a lock file left by another user's crashed program is taken read-only.
    int fd = ::open(mutex.path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0 && errno == EACCES) fd = ::open(mutex.path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return fail(errno);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      ::close(fd);
      if (error != EWOULDBLOCK) return fail(error);
      mutex.alreadyExisted_ = true;
      mutex.valid_ = true;
      errno = error;
      return mutex;
    }
    struct stat held, named;
    if (::fstat(fd, &held) == 0 && ::stat(mutex.path_.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino) {
      mutex.fd_ = fd;
      mutex.valid_ = true;
      return mutex;
    }
    ::close(fd);
  }
  return fail(EAGAIN);
}

bool NamedMutex::IsHeld(std::string_view name, std::string folder) {
  if (folder.empty()) folder = LockFolder();
  const std::string path = folder + "/" + std::string(name) + ".lock";
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  // A holder has the file locked exclusively; a shared lock is refused only then.
  const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

void NamedMutex::Release() {
  if (fd_ >= 0) {
    ::unlink(path_.c_str());
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
  }
}

}  // namespace talmiro::platform
