// Files kept in memory, for the fuzz targets: a file put here, and every file created below the
// memory folders, is opened, read, written whole and deleted through the same File and file
// system calls as a host file, without touching the host, so that a target spends its time in
// the reader. Paths are DOS paths, or host paths (beginning with '/') for the program's own
// settings files; names compare without regard to case. Only the fuzz build routes the
// platform's calls here (TALMIRO_MEMORY_FILES).
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace talmiro::platform::memory {

// New files below this DOS folder are made in memory ("C:\FUZZ"); empty = none.
void SetFolder(std::string_view dosFolder);
// New files below this host folder are made in memory; empty = none.
void SetHostFolder(std::string_view hostFolder);
// Puts a file with these bytes in memory at a path (replacing one there).
void Put(std::string_view path, std::string bytes);
// Forgets every file kept in memory.
void Clear();

// True when the path is a file kept in memory or would be made there.
bool Handles(std::string_view path);
// True when the host folder is the memory host folder or one below it (they all exist).
bool HandlesFolder(std::string_view hostFolder);
// Size and bytes of a file kept in memory; nothing when there is none.
std::optional<int64_t> Size(std::string_view path);
std::optional<std::string> Contents(std::string_view path);
// A C stream over the file with the C library's modes ("rb", "r+b", "w", "a" ...); a write
// replaces the kept bytes when the stream is closed. Null with errno ENOENT when a read mode
// names a file that is not kept. A stream that only reads shares the bytes kept when it was
// opened (a file replaced meanwhile does not change under it).
std::FILE* Open(std::string_view path, std::string_view mode);
bool Remove(std::string_view path);
// Replaces `to` with `from` (the atomic writer's rename).
bool Rename(std::string_view from, std::string_view to);

}  // namespace talmiro::platform::memory
