// The operator's filler table set aside while a production mode nests without fillers. Only one
// table is ever aside: a second set-aside is refused, so the operator's list is never replaced
// by the empty table in its place. The table is also kept in NSTASIDE.DAT in the data folder
// until it is back, so that a program that ended without bringing it back (killed, crashed)
// finds it at its next start.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "entry/parts_entry.h"

namespace talmiro::unload {

class FillerAside {
 public:
  bool held() const { return table_ != nullptr; }
  // Puts the filler table aside and leaves an empty one (its engine files rewritten). False,
  // with nothing changed, when a table is aside already or the table could not be kept on disk.
  bool SetAside();
  // Brings the table back as the filler table (its engine files rewritten). False when none is
  // aside.
  bool Restore();
  // At start: a table left on disk becomes the filler table again. True when one was there.
  bool RecoverLeftOver();

 private:
  std::unique_ptr<entry::PartsTable> table_;
};

// The program's one store.
FillerAside& SetAsideFillers();

std::string FillerAsidePath();
// The store file: an int32 count, then per row its 128-byte record, an int16 path length and
// the path. False for a broken file.
std::vector<uint8_t> EncodeFillerTable(const entry::PartsTable& table);
bool DecodeFillerTable(const uint8_t* data, size_t size, entry::PartsTable& table);

}  // namespace talmiro::unload
