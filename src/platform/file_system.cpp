#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/dos_path.h"
#include "platform/file.h"
#include "platform/finder.h"
#include "platform/write_failures.h"
#ifdef TALMIRO_MEMORY_FILES
#include "platform/memory_files.h"
#endif

namespace talmiro::platform {
namespace {

std::optional<std::string> HostOf(std::string_view dosPath) {
  HostPath host = Dos().Resolve(dosPath);
  if (!host.ok()) {
    errno = host.error;
    return std::nullopt;
  }
  return std::move(host.host);
}

// The resolved path of an entry that exists, with its stat; false with errno set otherwise.
bool ExistingOf(std::string_view dosPath, HostPath& host) {
  host = Dos().Resolve(dosPath);
  if (!host.ok()) {
    errno = host.error;
    return false;
  }
  if (!host.exists) {
    errno = host.statError;
    return false;
  }
  return true;
}

bool StatOf(std::string_view dosPath, struct stat& st) {
#ifdef TALMIRO_MEMORY_FILES
  if (memory::Handles(dosPath)) {
    const std::optional<int64_t> size = memory::Size(dosPath);
    if (!size) {
      errno = ENOENT;
      return false;
    }
    st = {};
    st.st_mode = S_IFREG | 0644;
    st.st_size = static_cast<off_t>(*size);
    return true;
  }
#endif
  HostPath host;
  if (!ExistingOf(dosPath, host)) return false;
  st = host.info;
  return true;
}

}  // namespace

bool Exists(std::string_view dosPath) {
  struct stat st;
  return StatOf(dosPath, st);
}

bool Exists(std::string_view dosPath, HostPath& resolved) {
#ifdef TALMIRO_MEMORY_FILES
  if (memory::Handles(dosPath)) return Exists(dosPath);
#endif
  return ExistingOf(dosPath, resolved);
}

bool IsFolder(std::string_view dosPath) {
  struct stat st;
  return StatOf(dosPath, st) && S_ISDIR(st.st_mode);
}

bool IsReadable(std::string_view dosPath, HostPath& resolved) {
#ifdef TALMIRO_MEMORY_FILES
  if (memory::Handles(dosPath)) {
    resolved = HostPath();
    return Exists(dosPath);
  }
#endif
  resolved = Dos().Resolve(dosPath);
  if (!resolved.ok()) {
    errno = resolved.error;
    return false;
  }
  return ::access(resolved.host.c_str(), R_OK) == 0;
}

bool IsReadable(std::string_view dosPath) {
  HostPath resolved;
  return IsReadable(dosPath, resolved);
}

bool IsReadOnlyHost(const std::string& hostPath, const struct stat& st) {
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(hostPath.c_str(), W_OK) != 0;
}

bool IsReadOnlyHost(const std::string& hostPath) {
  struct stat st;
  return ::stat(hostPath.c_str(), &st) == 0 && IsReadOnlyHost(hostPath, st);
}

bool IsReadOnly(std::string_view dosPath) {
#ifdef TALMIRO_MEMORY_FILES
  if (memory::Handles(dosPath)) return false;
#endif
  HostPath host;
  return ExistingOf(dosPath, host) && IsReadOnlyHost(host.host, host.info);
}

bool IsWritable(std::string_view dosPath) {
#ifdef TALMIRO_MEMORY_FILES
  if (memory::Handles(dosPath)) return Exists(dosPath);
#endif
  HostPath host;
  if (!ExistingOf(dosPath, host)) return false;
  if (IsReadOnlyHost(host.host, host.info)) {
    errno = EACCES;
    return false;
  }
  return true;
}

namespace {

// A resolution that names a host path; an empty one (as the in-memory files give) is made again.
bool Names(const HostPath& resolved) { return resolved.ok() && !resolved.host.empty(); }

bool CopyResolved(std::string_view from, const HostPath& fromHost, std::string_view to, const HostPath& toHost,
                  CopiedMode mode) {
  // The source's permissions and times as it is read; the target where the open puts it.
  File source = File::Open(from, "rb", fromHost);
  if (!source) return false;
  // An existing file is written over and then cut to the copy's length, rather than emptied
  // first: a file emptied and written again is written back to the disk when it is closed
  // (ext4's guard for programs that replace files that way), which costs far more than the
  // copy itself. What the target holds afterwards is the same; it is the same file (its links
  // and owner stay), as with emptying it. A target that cannot be read as well is emptied.
  const bool overwrites = toHost.ok() && toHost.exists && S_ISREG(toHost.info.st_mode);
  File target = overwrites ? File::Open(to, "r+b", toHost) : File();
  const bool inPlace = target.IsOpen();
  if (!inPlace) target = File::Open(to, "wb", toHost);
  const auto refused = [to] {
    const int error = errno ? errno : EIO;
    NoteWriteFailure(to, error);
    errno = error;
    return false;
  };
  if (!target) return refused();
  // What a failed copy leaves is its first part, as when the target was emptied first; never
  // a mix of the copy and the older content.
  const auto cut = [&] {
    const int error = errno;
    if (inPlace) target.CutWhereWritten();
    errno = error;
  };
  int64_t copied = 0;
  const File::HostCopy byHost = target.CopyFromByHost(source, copied);
  if (byHost == File::HostCopy::kFailed) {
    cut();
    return refused();
  }
  if (byHost == File::HostCopy::kNotHere) {
    char buffer[1 << 16];
    for (;;) {
      const size_t got = source.Read(buffer, sizeof buffer);
      if (got > 0 && !target.WriteExact(buffer, got)) {
        cut();
        return refused();
      }
      copied += static_cast<int64_t>(got);
      if (got < sizeof buffer) break;
    }
    if (source.Error()) {
      if (!errno) errno = EIO;
      return false;
    }
  }
  // Every byte out to the host before anything else; then only an older content longer than
  // the copy needs cutting.
  if (!target.Flush()) {
    cut();
    return refused();
  }
  if (inPlace && copied < toHost.info.st_size && !target.Truncate(copied)) return refused();
  if (fromHost.exists && toHost.ok()) {
    const struct stat& st = fromHost.info;
    const mode_t permissions = (st.st_mode & 07777) | (mode == CopiedMode::kOwnerWritable ? S_IWUSR : 0);
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    // Through the open file where there is one; else by its path once it is closed.
    const bool set = target.SetModeAndTimes(permissions, times);
    if (!target.Close()) return refused();
    if (!set) {
      ::chmod(toHost.host.c_str(), permissions);
      ::utimensat(AT_FDCWD, toHost.host.c_str(), times, 0);
    }
    return true;
  }
  if (!target.Close()) return refused();
  if (mode == CopiedMode::kOwnerWritable) MakeWritable(to);
  return true;
}

// Unlinks `host` unless it is a folder (EISDIR) or read-only (EACCES).
bool UnlinkUnlessProtected(const std::string& host, bool folder, bool readOnly) {
  if (folder || readOnly) {
    errno = folder ? EISDIR : EACCES;
    return false;
  }
  return ::unlink(host.c_str()) == 0;
}

// A read-only file is refused with EACCES, a folder with EISDIR.
bool DeleteHostFile(const std::string& host) {
  struct stat st;
  if (::lstat(host.c_str(), &st) != 0) return false;
  const bool folder = S_ISDIR(st.st_mode);
  // A link is judged by what it points to.
  const bool readOnly = !folder && (S_ISLNK(st.st_mode) ? IsReadOnlyHost(host) : IsReadOnlyHost(host, st));
  return UnlinkUnlessProtected(host, folder, readOnly);
}

}  // namespace

bool CopyFile(std::string_view from, std::string_view to, CopiedMode mode) {
  return CopyFile(from, HostPath(), to, HostPath(), mode);
}

bool CopyFile(std::string_view from, const HostPath& fromHost, std::string_view to, CopiedMode mode) {
  return CopyFile(from, fromHost, to, HostPath(), mode);
}

bool CopyFile(std::string_view from, const HostPath& fromHost, std::string_view to, const HostPath& toHost,
              CopiedMode mode) {
  return CopyResolved(from, Names(fromHost) ? fromHost : Dos().Resolve(from), to,
                      Names(toHost) ? toHost : Dos().Resolve(to), mode);
}

bool DeleteFile(std::string_view dosPath) {
#ifdef TALMIRO_MEMORY_FILES
  if (memory::Handles(dosPath)) return memory::Remove(dosPath);
#endif
  const auto host = HostOf(dosPath);
  return host && DeleteHostFile(*host);
}

bool DeleteFile(std::string_view dosPath, const FindData& found) {
#ifdef TALMIRO_MEMORY_FILES
  if (memory::Handles(dosPath)) return memory::Remove(dosPath);
#endif
  if (!found.exactName || found.host.empty()) return DeleteFile(dosPath);
  // A link is looked at again; a file is judged by what the listing has just found.
  if (found.link) return DeleteHostFile(found.host);
  return UnlinkUnlessProtected(found.host, found.folder, !found.folder && found.ReadOnly());
}

bool RenameFile(std::string_view from, std::string_view to) {
  const auto fromHost = HostOf(from);
  if (!fromHost) return false;
  const auto toHost = HostOf(to);
  if (!toHost) return false;
  struct stat st;
  if (::lstat(fromHost->c_str(), &st) != 0) return false;
  // Renaming to the same entry in another case is allowed; onto another entry it is not.
  struct stat target;
  // rename() would silently replace an existing file, so the target is looked up first.
  if (::lstat(toHost->c_str(), &target) == 0 &&
      !(target.st_ino == st.st_ino && target.st_dev == st.st_dev)) {
    errno = EEXIST;
    return false;
  }
  return ::rename(fromHost->c_str(), toHost->c_str()) == 0;
}

bool MakeFolder(std::string_view dosPath) {
  const auto host = HostOf(dosPath);
  return host && ::mkdir(host->c_str(), 0777) == 0;
}

bool MakeFolders(std::string_view dosPath) {
  std::string full;
  int error = 0;
  if (!Dos().FullPath(dosPath, full, error)) {
    errno = error;
    return false;
  }
  // full is "X:\A\B"; create each level in turn.
  for (size_t i = 3; i <= full.size(); ++i) {
    // Index 3 is just past the root. "C:\A\B" stops at 4 for "C:\A" and at its size, 6, for the
    // full path; a bare "C:\" is tested once as it stands.
    if (i != full.size() && full[i] != '\\') continue;
    const std::string level = full.substr(0, i);
    if (IsFolder(level)) continue;
    // The second test accepts a folder that something else created in the meantime.
    if (!MakeFolder(level) && !IsFolder(level)) return false;
  }
  return IsFolder(full);
}

bool RemoveFolder(std::string_view dosPath) {
  const auto host = HostOf(dosPath);
  return host && ::rmdir(host->c_str()) == 0;
}

bool MakeWritable(std::string_view dosPath) {
#ifdef TALMIRO_MEMORY_FILES
  if (memory::Handles(dosPath)) return Exists(dosPath);
#endif
  HostPath host;
  if (!ExistingOf(dosPath, host)) return false;
  const mode_t mode = host.info.st_mode & 07777;
  // Already writable by its owner: nothing to change.
  return (mode & S_IWUSR) || ::chmod(host.host.c_str(), mode | S_IWUSR) == 0;
}

bool MakeReadOnly(std::string_view dosPath) {
  HostPath host;
  if (!ExistingOf(dosPath, host)) return false;
  return ::chmod(host.host.c_str(), (host.info.st_mode & 07777) & ~(S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

std::optional<int64_t> ModificationTime(std::string_view dosPath) {
  struct stat st;
  if (!StatOf(dosPath, st)) return std::nullopt;
  return static_cast<int64_t>(st.st_mtime);
}

std::optional<int64_t> FileSize(std::string_view dosPath) {
  struct stat st;
  if (!StatOf(dosPath, st)) return std::nullopt;
  return static_cast<int64_t>(st.st_size);
}

// Reads errno as it stands, so call it before anything else can change that value.
std::string RtlErrorText(std::string_view dosPath) {
  std::string text(dosPath);
  text += ": ";
  text += std::strerror(errno);
  text += '\n';
  return text;
}

}  // namespace talmiro::platform
