// Named mutexes between processes (the single-instance lock): a lock file held with flock in
// the user's runtime folder. The lock lives as long as the object and ends with the process.
#pragma once

#include <string>
#include <string_view>

namespace talmiro::platform {

class NamedMutex {
 public:
  NamedMutex() = default;
  ~NamedMutex();
  NamedMutex(NamedMutex&& other) noexcept;
  NamedMutex& operator=(NamedMutex&& other) noexcept;
  NamedMutex(const NamedMutex&) = delete;
  NamedMutex& operator=(const NamedMutex&) = delete;

  // Creates the mutex `name` owned. alreadyExisted() tells that another process holds it; the
  // mutex is then not owned. `folder` empty = LockFolder().
  static NamedMutex Create(std::string_view name, std::string folder = {});

  bool owned() const { return fd_ >= 0; }
  bool alreadyExisted() const { return alreadyExisted_; }
  // False when the lock file could not be made at all (errno set).
  bool valid() const { return valid_; }
  const std::string& path() const { return path_; }
  void Release();

 private:
  int fd_ = -1;
  bool alreadyExisted_ = false;
  bool valid_ = false;
  std::string path_;
};

// The folder for lock files and local sockets: $XDG_RUNTIME_DIR/talmiro, else
// /tmp/talmiro-<uid>; created (mode 0700) when missing.
std::string LockFolder();

}  // namespace talmiro::platform
