#include "platform/folder_listings.h"

#include <dirent.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/ascii.h"
#include "platform/host_text.h"

namespace talmiro::platform {
namespace {

// Past these a folder is read at each lookup instead: the listings stay small beside the
// program's own memory, and a watch is a limited resource of the user.
constexpr size_t kMaxListings = 256;
constexpr size_t kMaxEntries = 20000;

constexpr uint32_t kWatchMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

bool IsDotEntry(const char* name) { return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0; }

// The key under which names that are equal without regard to case meet: the Latin-1 form
// (a host name that is not Latin-1 in UTF-8 stays as it is) with ASCII letters in lower case.
std::string Folded(std::string text) {
  for (char& c : text) c = AsciiLower(c);
  return text;
}

std::string FoldedHostName(const char* hostName) {
  for (const char* p = hostName; *p; ++p)
    if (static_cast<unsigned char>(*p) >= 0x80) return Folded(Utf8ToLatin1(hostName));
  return Folded(hostName);
}

void KeepSmallest(std::optional<std::string>& best, const std::string& candidate) {
  if (!best || candidate < *best) best = candidate;
}

// One pass over a folder that is not watched.
std::optional<std::string> ScanNoCase(const std::string& folder, std::string_view name) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return std::nullopt;
  const std::string wanted = Folded(std::string(name));
  std::optional<std::string> best;
  while (const dirent* entry = ::readdir(dir)) {
    if (IsDotEntry(entry->d_name) || FoldedHostName(entry->d_name) != wanted) continue;
    KeepSmallest(best, entry->d_name);
  }
  ::closedir(dir);
  return best;
}

}  // namespace

FolderListings::FolderListings() : inotify_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

FolderListings::~FolderListings() {
  if (inotify_ >= 0) ::close(inotify_);
}

void FolderListings::DropAll() {
  // A new instance drops every watch and every event still queued at once.
  if (inotify_ >= 0) ::close(inotify_);
  inotify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  listings_.clear();
  folders_.clear();
}

void FolderListings::Drop(const std::string& folder) {
  auto it = listings_.find(folder);
  if (it == listings_.end()) return;
  const int watch = it->second.watch;
  listings_.erase(it);
  auto users = folders_.find(watch);
  if (users == folders_.end()) return;
  std::erase(users->second, folder);
  if (users->second.empty()) {
    folders_.erase(users);
    ::inotify_rm_watch(inotify_, watch);
  }
}

void FolderListings::Drain() {
  if (inotify_ < 0) return;
  alignas(inotify_event) char buffer[16384];
  for (;;) {
    const ssize_t got = ::read(inotify_, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return;
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      if (event->mask & IN_Q_OVERFLOW) {
        // Events were lost: no listing can be trusted any more.
        DropAll();
        return;
      }
      auto users = folders_.find(event->wd);
      if (users == folders_.end()) continue;
      const std::vector<std::string> folders = users->second;
      if (event->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT)) {
        for (const std::string& folder : folders) Drop(folder);
        continue;
      }
      if (event->len == 0) continue;
      const std::string hostName(event->name);
      const std::string key = FoldedHostName(event->name);
      for (const std::string& folder : folders) {
        std::vector<std::string>& variants = listings_.at(folder).names[key];
        const auto found = std::find(variants.begin(), variants.end(), hostName);
        // Events may repeat what the first reading of the folder already saw.
        if (event->mask & (IN_CREATE | IN_MOVED_TO)) {
          if (found == variants.end()) variants.push_back(hostName);
        } else if (found != variants.end()) {
          variants.erase(found);
        }
      }
    }
  }
}

FolderListings::Listing* FolderListings::Load(const std::string& folder) {
  if (inotify_ < 0) return nullptr;
  if (listings_.size() >= kMaxListings) DropAll();
  // Watched before it is read, so that no change made during the reading is missed.
  const int watch = ::inotify_add_watch(inotify_, folder.c_str(), kWatchMask);
  if (watch < 0) return nullptr;
  std::vector<std::string>& users = folders_[watch];
  auto unwatch = [&] {
    if (users.empty()) {
      folders_.erase(watch);
      ::inotify_rm_watch(inotify_, watch);
    }
  };
  DIR* dir = ::opendir(folder.c_str());
  struct stat st;
  if (!dir || ::fstat(::dirfd(dir), &st) != 0) {
    if (dir) ::closedir(dir);
    unwatch();
    return nullptr;
  }
  ++scans_;
  Listing listing;
  listing.watch = watch;
  listing.device = st.st_dev;
  listing.inode = st.st_ino;
  size_t entries = 0;
  while (const dirent* entry = ::readdir(dir)) {
    if (IsDotEntry(entry->d_name)) continue;
    if (++entries > kMaxEntries) break;
    listing.names[FoldedHostName(entry->d_name)].emplace_back(entry->d_name);
  }
  ::closedir(dir);
  if (entries > kMaxEntries) {
    unwatch();
    return nullptr;
  }
  users.push_back(folder);
  return &(listings_[folder] = std::move(listing));
}

std::optional<std::string> FolderListings::FindNoCase(const std::string& folder, std::string_view name,
                                                      const struct stat* known, bool exactFirst) {
  Listing* listing = nullptr;
  if (auto it = listings_.find(folder); it != listings_.end()) {
    // The path may name another folder now (one of its parents was renamed or replaced).
    struct stat st;
    if (known) {
      st = *known;
    } else if (::stat(folder.c_str(), &st) != 0) {
      Drop(folder);
      return std::nullopt;
    }
    if (st.st_dev == it->second.device && st.st_ino == it->second.inode) listing = &it->second;
    else Drop(folder);
  }
  if (!listing) listing = Load(folder);
  const std::string hostName = Latin1ToUtf8(name);
  if (!listing) {
    struct stat st;
    if (exactFirst && ::stat((folder + "/" + hostName).c_str(), &st) == 0) return hostName;
    return ScanNoCase(folder, name);
  }
  const auto found = listing->names.find(Folded(std::string(name)));
  if (found == listing->names.end() || found->second.empty()) return std::nullopt;
  const std::vector<std::string>& variants = found->second;
  if (exactFirst && std::find(variants.begin(), variants.end(), hostName) != variants.end()) return hostName;
  return *std::min_element(variants.begin(), variants.end());
}

}  // namespace talmiro::platform
