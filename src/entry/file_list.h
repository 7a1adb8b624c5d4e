// The file list: the process-wide ordered list of at most 1024 chosen names that the file
// dialogs and the file listing fill and the add, batch and database operations consume.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace talmiro::entry {

constexpr size_t kFileListCapacity = 1024;

class FileList {
 public:
  void Clear() { names_.clear(); }
  // Appends a name; false (nothing added) when the list already holds 1024.
  bool Add(std::string name);
  // Appends a name unless one equal to it without regard to case is present; false only when
  // the list is full.
  bool AddUnique(std::string name);
  bool Contains(std::string_view name) const;

  size_t size() const { return names_.size(); }
  bool empty() const { return names_.empty(); }
  bool full() const { return names_.size() >= kFileListCapacity; }
  const std::string& operator[](size_t i) const { return names_[i]; }
  const std::vector<std::string>& names() const { return names_; }

 private:
  std::vector<std::string> names_;
};

// The program's one file list.
FileList& Files();

}  // namespace talmiro::entry
