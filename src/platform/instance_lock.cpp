/*
 * Takes a lock between processes with a non-blocking flock on a file named after the mutex. Create
 * opens the file and tries the lock; the descriptor kept in fd_ is the ownership itself, so a move
 * hands it over and Release, which the destructor calls, ends it.
 */
#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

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

NamedMutex::~NamedMutex() { Release(); }

NamedMutex::NamedMutex(NamedMutex&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      alreadyExisted_(other.alreadyExisted_),
      valid_(other.valid_),
      path_(std::move(other.path_)) {}

NamedMutex& NamedMutex::operator=(NamedMutex&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
    alreadyExisted_ = other.alreadyExisted_;
    valid_ = other.valid_;
    path_ = std::move(other.path_);
  }
  return *this;
}

NamedMutex NamedMutex::Create(std::string_view name, std::string folder) {
  NamedMutex mutex;
  if (folder.empty()) folder = LockFolder();
  mutex.path_ = folder + "/" + std::string(name) + ".lock";
  const int fd = ::open(mutex.path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return mutex;
  mutex.valid_ = true;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // close may change errno, so the flock error is kept for the caller.
    const int error = errno;
    ::close(fd);
    // EWOULDBLOCK means that another open of the file holds the lock; a different error leaves the
    // object neither valid nor already existing.
    mutex.alreadyExisted_ = error == EWOULDBLOCK;
    mutex.valid_ = mutex.alreadyExisted_;
    errno = error;
    return mutex;
  }
  mutex.fd_ = fd;
  return mutex;
}

void NamedMutex::Release() {
  if (fd_ >= 0) {
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
  }
}

}  // namespace talmiro::platform
