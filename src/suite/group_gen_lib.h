// GroupGenLib: the group manager. It chooses, from the tool storage's point of view, which of
// the regular parts are nested together; it may edit the parts table and its count in place.
#pragma once

#include <span>
#include <string>

#include "records/part_entry.h"

namespace talmiro::suite {

class GroupGenLib {
 public:
  virtual ~GroupGenLib() = default;
  // 1 group built (`text`: the storage database path to use), 2 leave the mode, other codes
  // change nothing. `rows` holds the table's capacity; `count` the rows in use.
  virtual int GrpMake(std::span<entry::PartEntry> rows, int& count, std::string& text) = 0;
};

GroupGenLib& GroupGen();
// nullptr: none; no group is built.
void SetGroupGen(GroupGenLib* library);

}  // namespace talmiro::suite
