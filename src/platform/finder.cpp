/*
 * Reads a whole folder at once, keeps the entries whose names match, and hands them out one by one
 * from memory. First empties the earlier listing, fills and sorts entries_, and returns its first
 * result through Next, so an empty listing and an exhausted one end the same way. Changes made in
 * the folder after First do not show in later Next calls.
 */
#include "platform/finder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/dos_path.h"
#include "platform/file_system.h"
#include "platform/host_text.h"
#include "platform/wildcard.h"

namespace talmiro::platform {

bool Finder::First(std::string_view pattern, FindData& data) {
  entries_.clear();
  next_ = 0;
  size_t cut = pattern.find_last_of("\\/");
  std::string folder;
  std::string_view namePattern = pattern;
  if (cut != std::string_view::npos) {
    // The separator stays with the folder: "C:\A\*.txt" splits into "C:\A\" and "*.txt", and
    // "\*.txt" keeps "\" instead of an empty folder, which would become "." below.
    folder = std::string(pattern.substr(0, cut + 1));
    namePattern = pattern.substr(cut + 1);
  } else if (pattern.size() >= 2 && pattern[1] == ':') {
    folder = std::string(pattern.substr(0, 2));
    namePattern = pattern.substr(2);
  }
  if (folder.empty()) folder = ".";
  const HostPath host = Dos().Resolve(folder);
  if (!host.ok()) {
    errno = host.error;
    return false;
  }
  DIR* dir = ::opendir(host.host.c_str());
  if (!dir) {
    // Any failure to open the folder, even a denied permission, is reported as ENOENT.
    errno = ENOENT;
    return false;
  }
  while (const dirent* entry = ::readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    FindData found;
    found.name = Utf8ToLatin1(entry->d_name);
    if (!MatchesWildcard(namePattern, found.name)) continue;
    // Looked at from the open folder: the folder's path is not walked again for each entry.
    // A link is described by what it points to; one that points nowhere is not listed.
    struct stat st;
    // An entry deleted since readdir returned it is skipped; the listing goes on.
    if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    found.link = S_ISLNK(st.st_mode);
    if (found.link && ::fstatat(::dirfd(dir), entry->d_name, &st, 0) != 0) continue;
    const std::string entryHost = host.host + (host.host.back() == '/' ? "" : "/") + entry->d_name;
    found.folder = S_ISDIR(st.st_mode);
    found.hidden = found.name[0] == '.';
    found.mode = static_cast<unsigned>(st.st_mode);
    // A '\\' in a host name would split the DOS path into folders of its own.
    found.exactName = Latin1ToUtf8(found.name) == entry->d_name && found.name.find('\\') == std::string::npos;
    found.host = entryHost;
    found.size = static_cast<int64_t>(st.st_size);
    found.modified = static_cast<int64_t>(st.st_mtime);
    entries_.push_back(std::move(found));
  }
  ::closedir(dir);
  // Byte order, so "B.txt" comes before "a.txt".
  std::sort(entries_.begin(), entries_.end(),
            [](const FindData& a, const FindData& b) { return a.name < b.name; });
  return Next(data);
}

bool FindData::ReadOnly() const {
  return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(host.c_str(), W_OK) != 0;
}

bool Finder::Next(FindData& data) {
  if (next_ >= entries_.size()) {
    errno = ENOENT;
    return false;
  }
  data = entries_[next_++];
  return true;
}

}  // namespace talmiro::platform
