// Gzip-compressed tar archives of host files (back-ups of an installation): written whole to a
// temporary file that replaces the target only when complete, read back member by member with
// every member name checked before anything is written.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace talmiro::platform {

struct ArchiveMember {
  std::string name;      // the name inside the archive, '/'-separated and relative
  std::string hostPath;  // the file it is read from
};

// True for a relative name of plain components: not empty, no leading '/', no "." or ".."
// component, no empty component, no NUL or backslash.
bool IsSafeMemberName(std::string_view name);

// Writes the members into `archiveHost`. On any failure (a member that cannot be read, a write
// that fails, a full disk) nothing replaces the target and `error` says why. The fault
// injector's open and write rules apply (path = the archive).
bool WriteTarGz(const std::string& archiveHost, const std::vector<ArchiveMember>& members,
                std::string& error);

// The names of the regular-file members. Fails with `error` for an unreadable archive or a
// member that is neither a regular file nor a folder.
bool ListArchive(const std::string& archiveHost, std::vector<std::string>& names, std::string& error);

// Extracts the regular-file members. `target` maps a member name to the host file it replaces
// (empty = refused). Every name is checked (IsSafeMemberName and `target`) before the first
// file is written; each file is then written whole through a temporary file. A member larger
// than `maxMemberBytes` is refused.
bool ExtractArchive(const std::string& archiveHost,
                    const std::function<std::string(const std::string& name)>& target,
                    std::string& error, size_t maxMemberBytes = size_t{256} << 20);

}  // namespace talmiro::platform
