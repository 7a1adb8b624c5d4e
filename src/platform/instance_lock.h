// Named mutexes between processes: a lock file held with flock. The single-instance lock of an
// installation lives inside the installation, so every process that can write it finds the
// same file whatever path text or environment it was started with. The lock lives as long as
// the object and ends with the process; the file is removed when the owner releases it.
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

  // Creates the mutex `name` owned, as the file "<folder>/<name>.lock". alreadyExisted() tells
  // that another process holds it; the mutex is then not owned. `folder` empty = LockFolder().
  static NamedMutex Create(std::string_view name, std::string folder = {});

  // Whether another process holds the mutex `name`, found without taking it (so two programs
  // asking at the same moment never see each other as its holder).
  static bool IsHeld(std::string_view name, std::string folder = {});

  bool owned() const { return fd_ >= 0; }
  bool alreadyExisted() const { return alreadyExisted_; }
  // False when the lock could not be taken at all; error() then says why.
  bool valid() const { return valid_; }
  // "<lock file>: <reason>" when the lock could not be taken.
  const std::string& error() const { return error_; }
  const std::string& path() const { return path_; }
  // Removes the lock file and unlocks it (the file is removed while it is still locked, so a
  // process that opened it meanwhile sees that it no longer names the lock and tries again).
  void Release();

 private:
  int fd_ = -1;
  bool alreadyExisted_ = false;
  bool valid_ = false;
  std::string path_;
  std::string error_;
};

// The folder for per-user lock files and local sockets: $XDG_RUNTIME_DIR/talmiro, else
// /tmp/talmiro-<uid>; created (mode 0700) when missing.
std::string LockFolder();

// A name that stands for an installation in the per-user lock folder (its activation socket):
// "<prefix>-" and 16 hex digits of a digest of the installation's canonical path.
std::string InstallationIdentity(std::string_view prefix, const std::string& root);

}  // namespace talmiro::platform
