// Listings of host folders for case-insensitive name lookups, read once per folder and then
// kept current by an inotify watch: every create, delete and rename in a watched folder, by
// this program or any other, reaches its listing before the next lookup, and a folder that was
// moved, removed or replaced is read again. A folder that cannot be watched is read at each
// lookup, as without the listings.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace talmiro::platform {

class FolderListings {
 public:
  FolderListings();
  ~FolderListings();
  FolderListings(const FolderListings&) = delete;
  FolderListings& operator=(const FolderListings&) = delete;

  // Applies the changes reported since the last call. A lookup, or a walk of several, begins
  // with it: FindNoCase answers from the listings as they stood then.
  void Drain();

  // The entry of the host folder whose name equals `name` (Latin-1) without regard to case;
  // of several, the smallest in byte order. Nothing when there is none or the folder cannot
  // be read. `known` is the folder's stat when the caller has just taken it. With
  // `exactFirst` an entry named exactly so is taken before the others.
  std::optional<std::string> FindNoCase(const std::string& folder, std::string_view name,
                                        const struct stat* known = nullptr, bool exactFirst = false);

  // How many times a folder was read; for tests and benchmarks.
  int scans() const { return scans_; }

 private:
  struct Listing {
    int watch = -1;
    dev_t device = 0;
    ino_t inode = 0;
    // Host names by their case-folded Latin-1 form.
    std::unordered_map<std::string, std::vector<std::string>> names;
  };

  Listing* Load(const std::string& folder);
  void Drop(const std::string& folder);
  void DropAll();

  int inotify_ = -1;
  int scans_ = 0;
  std::map<std::string, Listing> listings_;
  std::unordered_map<int, std::vector<std::string>> folders_;  // by watch
};

}  // namespace talmiro::platform
