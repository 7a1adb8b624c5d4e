/*
 * Packs host files into a gzip-compressed tar and unpacks such archives again, with the libarchive
 * calls made through the table from Libarchive(). Writing goes through WriteMember into a
 * temporary file beside the target, which a rename puts in place at the end. Extraction reads the
 * archive twice: ListArchive gathers the names and all are checked, then a second pass checks
 * again and writes the files. A failure leaves its reason in `error`, and the unique_ptr handles
 * free the library's state on early returns.
 */
#include "platform/archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/archive_library.h"
#include "platform/atomic_file.h"
#include "platform/fault_injection.h"
#include "platform/host_files.h"

namespace talmiro::platform {
namespace {

constexpr size_t kBlock = 64 * 1024;

// Reading and writing handles share the type `archive` but need different free functions, so each
// direction has its own deleter.
struct ReadArchiveFree {
  void operator()(archive* a) const { Libarchive().archive_read_free(a); }
};
struct WriteArchiveFree {
  void operator()(archive* a) const { Libarchive().archive_write_free(a); }
};
using ReadArchive = std::unique_ptr<archive, ReadArchiveFree>;
using WriteArchive = std::unique_ptr<archive, WriteArchiveFree>;

// Reads errno at the moment of the call, so it has to come before any clean-up call such as close
// or unlink that may change it.
std::string SystemError(const std::string& path) { return path + ": " + std::strerror(errno); }

// The text belongs to the handle, so it is copied here while the handle is still alive. libarchive
// may have no text for a failure, hence the fallback.
std::string ArchiveError(archive* a, const std::string& path) {
  const char* text = Libarchive().archive_error_string(a);
  return path + ": " + (text != nullptr ? text : "archive error");
}

// False, with the reason, when the archive library cannot be used.
bool LibraryLoaded(const std::string& archiveHost, std::string& error) {
  if (Libarchive().ok()) return true;
  error = archiveHost + ": " + Libarchive().error;
  return false;
}

ReadArchive OpenForReading(const std::string& archiveHost, std::string& error) {
  if (!LibraryLoaded(archiveHost, error)) return nullptr;
  ReadArchive a(Libarchive().archive_read_new());
  // Gzip and no compression are both accepted, so a plain tar can be read as well.
  Libarchive().archive_read_support_filter_gzip(a.get());
  Libarchive().archive_read_support_filter_none(a.get());
  Libarchive().archive_read_support_format_tar(a.get());
  if (Libarchive().archive_read_open_filename(a.get(), archiveHost.c_str(), 10240) != ARCHIVE_OK) {
    error = ArchiveError(a.get(), archiveHost);
    return nullptr;
  }
  return a;
}

bool WriteMember(archive* a, const ArchiveMember& member, const std::string& archiveHost, std::string& error) {
  const int fd = ::open(member.hostPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = SystemError(member.hostPath);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (errno == 0) errno = EINVAL;
    error = SystemError(member.hostPath);
    ::close(fd);
    return false;
  }
  std::unique_ptr<archive_entry, void (*)(archive_entry*)> entry(Libarchive().archive_entry_new(),
                                                                 Libarchive().archive_entry_free);
  Libarchive().archive_entry_set_pathname(entry.get(), member.name.c_str());
  // The tar header goes out before the data, so the size is fixed here from fstat. If the file
  // grows while it is read, libarchive takes no more than this size, and the short count fails the
  // member in the loop below.
  Libarchive().archive_entry_set_size(entry.get(), st.st_size);
  Libarchive().archive_entry_set_filetype(entry.get(), AE_IFREG);
  // Only the rwx bits are stored; set-user-ID, set-group-ID and sticky bits are dropped.
  Libarchive().archive_entry_set_perm(entry.get(), st.st_mode & 0777);
  Libarchive().archive_entry_set_mtime(entry.get(), st.st_mtime, 0);
  // Anything but ARCHIVE_OK counts as failure, a mere warning included.
  bool ok = Libarchive().archive_write_header(a, entry.get()) == ARCHIVE_OK;
  if (!ok) error = ArchiveError(a, archiveHost);
  std::string buffer(kBlock, '\0');
  // Copies until read returns 0. A file of 150000 bytes goes out as 65536, 65536 and 18928. The
  // fault injector is asked once for each block that was read, so not at all for an empty file.
  while (ok) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got < 0) {
      error = SystemError(member.hostPath);
      ok = false;
    } else if (got == 0) {
      break;
    } else if (Faults().ShouldFail(FaultOp::kWrite, archiveHost)) {
      error = SystemError(archiveHost);
      ok = false;
    } else if (Libarchive().archive_write_data(a, buffer.data(), static_cast<size_t>(got)) != got) {
      error = ArchiveError(a, archiveHost);
      ok = false;
    }
  }
  ::close(fd);
  return ok;
}

}  // namespace

bool IsSafeMemberName(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  if (name.find('\0') != std::string_view::npos || name.find('\\') != std::string_view::npos) return false;
  size_t start = 0;
  while (start <= name.size()) {
    // find gives npos after the last '/', and min turns that into the end of the name. For "a/b/"
    // the components are "a", "b" and an empty one at 4, the size, which is accepted; for "a//b"
    // the empty one ends at 2, before the size of 4, and is refused.
    const size_t end = std::min(name.find('/', start), name.size());
    const std::string_view component = name.substr(start, end - start);
    // A trailing '/' (a folder member) leaves one empty last component; any other is refused.
    if (component.empty() && end != name.size()) return false;
    if (component == "." || component == "..") return false;
    start = end + 1;
  }
  return true;
}

bool WriteTarGz(const std::string& archiveHost, const std::vector<ArchiveMember>& members, std::string& error) {
  if (Faults().ShouldFail(FaultOp::kOpen, archiveHost)) {
    error = SystemError(archiveHost);
    return false;
  }
  if (!LibraryLoaded(archiveHost, error)) return false;
  // Made in the target's folder so that the rename stays within one file system. mkstemp replaces
  // the X's in place, so `temp` then holds the real name.
  std::string temp = archiveHost + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    error = SystemError(archiveHost);
    return false;
  }
  ::fchmod(fd, 0644);
  WriteArchive a(Libarchive().archive_write_new());
  Libarchive().archive_write_add_filter_gzip(a.get());
  Libarchive().archive_write_set_format_pax_restricted(a.get());
  bool ok = Libarchive().archive_write_open_fd(a.get(), fd) == ARCHIVE_OK;
  if (!ok) error = ArchiveError(a.get(), archiveHost);
  for (const ArchiveMember& member : members) {
    if (!ok) break;
    if (!IsSafeMemberName(member.name)) {
      error = member.name + ": not a relative member name";
      ok = false;
      break;
    }
    ok = WriteMember(a.get(), member, archiveHost, error);
  }
  // Closing writes the end of the tar and the rest of the gzip stream, so it can fail even when
  // every member succeeded.
  if (ok && Libarchive().archive_write_close(a.get()) != ARCHIVE_OK) {
    error = ArchiveError(a.get(), archiveHost);
    ok = false;
  }
  // Freed while `fd` is still open, because freeing an archive that was not closed may still write
  // to it. libarchive leaves a descriptor passed to it open, so it is closed below.
  a.reset();
  // The bytes are forced to disk before the rename, so that the target's name does not come to
  // stand for content not yet stored.
  if (ok && ::fsync(fd) != 0) {
    error = SystemError(archiveHost);
    ok = false;
  }
  // The close stands first in the condition so that it also runs after an earlier failure, whose
  // message is then kept.
  if (::close(fd) != 0 && ok) {
    error = SystemError(archiveHost);
    ok = false;
  }
  if (ok && ::rename(temp.c_str(), archiveHost.c_str()) != 0) {
    error = SystemError(archiveHost);
    ok = false;
  }
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

bool ListArchive(const std::string& archiveHost, std::vector<std::string>& names, std::string& error) {
  names.clear();
  ReadArchive a = OpenForReading(archiveHost, error);
  if (!a) return false;
  archive_entry* entry = nullptr;
  int status = ARCHIVE_OK;
  while ((status = Libarchive().archive_read_next_header(a.get(), &entry)) == ARCHIVE_OK) {
    const char* name = Libarchive().archive_entry_pathname(entry);
    // A missing name becomes an empty one, which IsSafeMemberName refuses on extraction.
    const std::string member = name != nullptr ? name : "";
    const auto type = Libarchive().archive_entry_filetype(entry);
    if (type == AE_IFDIR) continue;
    if (type != AE_IFREG) {
      error = archiveHost + ": " + member + ": not a plain file";
      return false;
    }
    names.push_back(member);
  }
  // The loop ends on any status but ARCHIVE_OK; only the end of the archive is success. After a
  // failure `names` may hold the members read so far.
  if (status != ARCHIVE_EOF) {
    error = ArchiveError(a.get(), archiveHost);
    return false;
  }
  return true;
}

bool ExtractArchive(const std::string& archiveHost,
                    const std::function<std::string(const std::string& name)>& target, std::string& error,
                    size_t maxMemberBytes) {
  std::vector<std::string> names;
  if (!ListArchive(archiveHost, names, error)) return false;
  for (const std::string& name : names) {
    // `target` is called here and again in the second pass, so it should give the same answer for
    // the same name both times.
    if (!IsSafeMemberName(name) || target(name).empty()) {
      error = archiveHost + ": " + name + ": refused (outside the installation)";
      return false;
    }
  }
  ReadArchive a = OpenForReading(archiveHost, error);
  if (!a) return false;
  archive_entry* entry = nullptr;
  int status = ARCHIVE_OK;
  while ((status = Libarchive().archive_read_next_header(a.get(), &entry)) == ARCHIVE_OK) {
    if (Libarchive().archive_entry_filetype(entry) != AE_IFREG) continue;
    const std::string name = Libarchive().archive_entry_pathname(entry);
    const std::string host = target(name);
    // Checked again because the archive was opened anew and could have been replaced since the
    // first pass.
    if (!IsSafeMemberName(name) || host.empty()) {
      error = archiveHost + ": " + name + ": refused (outside the installation)";
      return false;
    }
    // Refuses by the size in the header before any data is read; the loop below also counts the
    // bytes that really arrive.
    if (Libarchive().archive_entry_size_is_set(entry) &&
        static_cast<uint64_t>(Libarchive().archive_entry_size(entry)) > maxMemberBytes) {
      error = archiveHost + ": " + name + ": too large";
      return false;
    }
    std::string content;
    std::string buffer(kBlock, '\0');
    for (;;) {
      const la_ssize_t got = Libarchive().archive_read_data(a.get(), buffer.data(), buffer.size());
      if (got < 0) {
        error = ArchiveError(a.get(), archiveHost);
        return false;
      }
      if (got == 0) break;
      if (content.size() + static_cast<size_t>(got) > maxMemberBytes) {
        error = archiveHost + ": " + name + ": too large";
        return false;
      }
      content.append(buffer.data(), static_cast<size_t>(got));
    }
    const size_t slash = host.rfind('/');
    if (slash != std::string::npos && slash > 0 && !MakeHostFolders(host.substr(0, slash), error)) return false;
    // Files written before a later member fails stay replaced. Of two members with the same name
    // the later one wins.
    if (!WriteWholeHostFile(host, content)) {
      error = SystemError(host);
      return false;
    }
  }
  if (status != ARCHIVE_EOF) {
    error = ArchiveError(a.get(), archiveHost);
    return false;
  }
  return true;
}

}  // namespace talmiro::platform
