#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/dos_path.h"
#include "platform/fault_injection.h"
#include "platform/file_system.h"
#include "platform/write_failures.h"
#ifdef TALMIRO_MEMORY_FILES
#include "platform/memory_files.h"
#endif

namespace talmiro::platform {
namespace {

// Creates the temporary file beside `targetHost` with the target's permissions (or, for a new
// file, the default ones the host gives with the process's umask). Returns the descriptor, or
// -1 with errno set. `resolved`, when given, is the target's resolution: its stat tells
// whether the target exists.
int CreateTemp(const std::string& targetHost, std::string& tempHost, const HostPath* resolved = nullptr) {
  const size_t slash = targetHost.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : targetHost.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? targetHost : targetHost.substr(slash + 1);
  struct stat st {};
  const bool exists = resolved ? resolved->exists : ::stat(targetHost.c_str(), &st) == 0;
  const mode_t mode = exists ? (resolved ? resolved->info : st).st_mode & 07777 : 0666;
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    uint64_t bits = 0;
    if (::getrandom(&bits, sizeof bits, 0) != sizeof bits) return -1;
    std::string suffix(6, 'X');
    for (char& c : suffix) {
      c = kLetters[bits % (sizeof kLetters - 1)];
      bits /= sizeof kLetters - 1;
    }
    tempHost = folder + "." + name + ".tmp" + suffix;
    const int fd = ::open(tempHost.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, exists ? 0600 : mode);
    if (fd >= 0) {
      // An existing target's permissions exactly, whatever the umask.
      if (exists) ::fchmod(fd, mode);
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  errno = EEXIST;
  return -1;
}

// Notes the failed write and leaves errno as it was.
bool Refused(std::string_view path) {
  const int error = errno;
  NoteWriteFailure(path, error);
  errno = error;
  return false;
}

// Whether the regular file `path` holds exactly `content` (small files only; a link is never
// taken for its target).
bool HoldsBytes(const std::string& path, std::string_view content) {
  if (content.size() > (1u << 16)) return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  struct stat st {};
  bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == static_cast<off_t>(content.size());
  if (same && !content.empty()) {
    const auto bytes = std::make_unique_for_overwrite<char[]>(content.size());
    same = ::pread(fd, bytes.get(), content.size(), 0) == static_cast<ssize_t>(content.size()) &&
           std::memcmp(bytes.get(), content.data(), content.size()) == 0;
  }
  ::close(fd);
  return same;
}

// Whether the regular file `target` holds exactly the bytes of the open file `temp`, which the
// caller has just written and flushed and whose target had `size` bytes before (small files).
bool SameSmallFile(int temp, const std::string& target, off_t size) {
  if (temp < 0 || size < 0 || size > (1 << 16)) return false;
  std::string bytes(static_cast<size_t>(size) + 1, '\0');
  return ::pread(temp, bytes.data(), bytes.size(), 0) == size &&
         HoldsBytes(target, std::string_view(bytes).substr(0, static_cast<size_t>(size)));
}

}  // namespace

AtomicFile::~AtomicFile() { Abandon(); }

bool AtomicFile::Begin(std::string_view dosPath, bool text, NewTarget newTarget) {
  Abandon();
  const std::string path(dosPath);
  if (Faults().ShouldFail(FaultOp::kOpen, path)) return Refused(path);
#ifdef TALMIRO_MEMORY_FILES
  if (memory::Handles(path)) {
    targetHost_ = path;
    tempHost_ = path + ".~tmp";
    memory_ = true;
    memory::Put(tempHost_, {});
    file_ = File::Open(tempHost_, text ? "w" : "wb");
    if (!file_) return Refused(path);
    return true;
  }
  memory_ = false;
#endif
  const HostPath host = Dos().Resolve(path);
  if (!host.ok()) {
    errno = host.error;
    return Refused(path);
  }
  if (host.exists && IsReadOnlyHost(host.host, host.info)) {
    errno = EACCES;
    return Refused(path);
  }
  // A new target written under its own name is made with O_EXCL, so that a file someone
  // else makes meanwhile is never written over; it then goes through a temporary file.
  int fd = -1;
  direct_ = false;
  if (newTarget == NewTarget::kDirect && !host.exists) {
    fd = ::open(host.host.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      tempHost_ = host.host;
      direct_ = true;
    }
  }
  if (fd < 0) fd = CreateTemp(host.host, tempHost_, &host);
  if (fd < 0) {
    tempHost_.clear();
    return Refused(path);
  }
  std::FILE* stream = ::fdopen(fd, "wb");
  if (!stream) {
    const int error = errno;
    ::close(fd);
    ::unlink(tempHost_.c_str());
    tempHost_.clear();
    errno = error;
    return Refused(path);
  }
  targetHost_ = host.host;
  targetSize_ = host.exists && S_ISREG(host.info.st_mode) ? host.info.st_size : -1;
  tempFd_ = fd;
  file_ = File::Adopt(stream, path, text);
  return true;
}

bool AtomicFile::Commit() {
  if (tempHost_.empty()) {
    errno = EBADF;
    return false;
  }
  const std::string path = file_.path();
  // Every byte out of the stream first: a write or flush that failed fails the commit.
  const bool written = !file_.Error() && file_.Flush();
  const int writeError = errno;
  // A file written with the bytes it already holds is kept as it is, with the time of this
  // write: on ext4 replacing a file by a rename writes the new one back to the disk at once,
  // which costs far more than the comparison. Readers see the same bytes either way. The
  // bytes written are read back while the temporary file is still open.
  const bool unchanged = written && !direct_ && !memory_ && SameSmallFile(tempFd_, targetHost_, targetSize_);
  tempFd_ = -1;  // closed with the stream
  if (!file_.Close() || !written) {
    const int error = written ? errno : (writeError ? writeError : EIO);
    Abandon();
    errno = error;
    return Refused(path);
  }
  if (unchanged && ::utimensat(AT_FDCWD, targetHost_.c_str(), nullptr, 0) == 0) {
    Abandon();
    return true;
  }
  const bool renamed = direct_ ||
#ifdef TALMIRO_MEMORY_FILES
      memory_ ? memory::Rename(tempHost_, targetHost_) :
#endif
              ::rename(tempHost_.c_str(), targetHost_.c_str()) == 0;
  if (!renamed) {
    const int error = errno;
    Abandon();
    errno = error;
    return Refused(path);
  }
  tempHost_.clear();
  direct_ = false;
  return true;
}

void AtomicFile::Abandon() {
  tempFd_ = -1;
  if (file_.IsOpen()) {
    const int error = errno;
    file_ = File();
    errno = error;
  }
  if (!tempHost_.empty()) {
    const int error = errno;
#ifdef TALMIRO_MEMORY_FILES
    if (memory_) {
      memory::Remove(tempHost_);
    } else {
      ::unlink(tempHost_.c_str());
    }
#else
    ::unlink(tempHost_.c_str());
#endif
    errno = error;
    tempHost_.clear();
  }
  direct_ = false;
}

bool WriteWholeFile(std::string_view dosPath, const void* data, size_t size) {
  AtomicFile out;
  if (!out.Begin(dosPath)) return false;
  if (!out.file().WriteExact(data, size)) {
    const int error = errno ? errno : EIO;
    out.Abandon();
    errno = error;
    return Refused(dosPath);
  }
  return out.Commit();
}

bool WriteWholeHostFile(const std::string& hostPath, std::string_view content) {
#ifdef TALMIRO_MEMORY_FILES
  if (memory::Handles(hostPath)) {
    memory::Put(hostPath, std::string(content));
    return true;
  }
#endif
  // A file that already holds these bytes is kept, with the time of this write (see Commit).
  if (HoldsBytes(hostPath, content) && ::utimensat(AT_FDCWD, hostPath.c_str(), nullptr, 0) == 0) return true;
  std::string temp;
  const int fd = CreateTemp(hostPath, temp);
  if (fd < 0) return Refused(hostPath);
  size_t done = 0;
  while (done < content.size()) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      ::unlink(temp.c_str());
      errno = error;
      return Refused(hostPath);
    }
    done += static_cast<size_t>(n);
  }
  if (::close(fd) != 0 || ::rename(temp.c_str(), hostPath.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    errno = error;
    return Refused(hostPath);
  }
  return true;
}

}  // namespace talmiro::platform
