// Wildcard enumeration of a folder with find-first / find-next semantics. The listing is
// taken at First() and handed out in name order; "." and ".." are never reported.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace talmiro::platform {

struct FindData {
  std::string name;  // the entry's name as stored, without its folder
  bool folder = false;
  bool hidden = false;  // the name begins with '.'
  int64_t size = 0;
  int64_t modified = 0;  // seconds since the epoch
  // The entry on the host and its mode as the listing found them; exactName: the DOS name
  // turns back into the stored bytes and holds no '\\', so the folder's path and the name
  // resolve to `host`.
  std::string host;
  unsigned mode = 0;
  bool exactName = false;
  bool link = false;  // a symbolic link; mode, size and time are those of what it points to

  // Read-only: no write permission bit, or the process may not write the entry. Asked of
  // the host only when a write bit is set, and only by those who ask.
  bool ReadOnly() const;
};

class Finder {
 public:
  // Starts the enumeration of the entries that match the pattern's last component in the
  // pattern's folder. False with errno ENOENT when nothing matches (or the folder is missing).
  bool First(std::string_view pattern, FindData& data);
  // The next entry; false with errno ENOENT when no more entries are left.
  bool Next(FindData& data);

 private:
  std::vector<FindData> entries_;
  size_t next_ = 0;
};

}  // namespace talmiro::platform
