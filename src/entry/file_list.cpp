/*
 * Keeps chosen names in order, with one shared list behind Files().
 */
#include "entry/file_list.h"

#include "base/ascii.h"

namespace talmiro::entry {

bool FileList::Add(std::string name) {
  if (full()) return false;
  names_.push_back(std::move(name));
  return true;
}

bool FileList::AddUnique(std::string name) {
  // Tested before the capacity, so a name already present succeeds even on a full list.
  if (Contains(name)) return true;
  return Add(std::move(name));
}

bool FileList::Contains(std::string_view name) const {
  for (const std::string& present : names_)
    if (EqualsNoCase(present, name)) return true;
  return false;
}

FileList& Files() {
  static FileList files;
  return files;
}

}  // namespace talmiro::entry
