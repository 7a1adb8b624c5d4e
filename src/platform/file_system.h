// File operations on DOS paths: the tests and changes every subsystem needs. Each returns
// false (or nothing) with errno set on failure, as the C run-time library does.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace talmiro::platform {

struct FindData;
struct HostPath;

bool Exists(std::string_view dosPath);
// The same, keeping the resolution made for it (for CopyFile's source).
bool Exists(std::string_view dosPath, HostPath& resolved);
bool IsFolder(std::string_view dosPath);
bool IsReadable(std::string_view dosPath);
// The same, keeping the resolution made for it (for a copy or an open that follows).
bool IsReadable(std::string_view dosPath, HostPath& resolved);
// False for a missing file and for a read-only one (no write permission).
bool IsWritable(std::string_view dosPath);
bool IsReadOnly(std::string_view dosPath);
// Read-only on the host: the file exists and carries no write permission bit, or the process
// may not write it.
bool IsReadOnlyHost(const std::string& hostPath);
// The same for an entry whose stat the caller has.
bool IsReadOnlyHost(const std::string& hostPath, const struct stat& st);

// The permissions a copy gets: the source's, or the source's with the owner's write
// permission added (as MakeWritable after the copy).
enum class CopiedMode { kSource, kOwnerWritable };
// Copies a file, replacing an existing destination (unless it is read-only). The copy gets
// the source's permissions (see CopiedMode) and modification time.
bool CopyFile(std::string_view from, std::string_view to, CopiedMode mode = CopiedMode::kSource);
// The same with the resolution of `from` the caller has just made (one that names no host
// path, such as an empty one, is made again).
bool CopyFile(std::string_view from, const HostPath& fromHost, std::string_view to, CopiedMode mode);
// The same with the resolution of `to` as well, just made by the caller.
bool CopyFile(std::string_view from, const HostPath& fromHost, std::string_view to, const HostPath& toHost,
              CopiedMode mode);
// Deletes a file; a read-only file is refused with EACCES, as on the original platform.
bool DeleteFile(std::string_view dosPath);
// The same for an entry a Finder just listed (dosPath: its folder and name), without
// resolving the name again when the listing knows its host path.
bool DeleteFile(std::string_view dosPath, const FindData& found);
// Renames a file or folder; fails with EEXIST when the new name exists.
bool RenameFile(std::string_view from, std::string_view to);
bool MakeFolder(std::string_view dosPath);
// Creates a folder and every missing parent; true when it exists afterwards.
bool MakeFolders(std::string_view dosPath);
bool RemoveFolder(std::string_view dosPath);
// Gives the owner write permission.
bool MakeWritable(std::string_view dosPath);
// Takes the owner's write permission away (read-only attribute).
bool MakeReadOnly(std::string_view dosPath);
// Seconds since the epoch.
std::optional<int64_t> ModificationTime(std::string_view dosPath);
std::optional<int64_t> FileSize(std::string_view dosPath);

// The run-time library's error text of a path: the path, ": ", the description of the last
// C library error and a line feed.
std::string RtlErrorText(std::string_view dosPath);

}  // namespace talmiro::platform
