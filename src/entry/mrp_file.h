// MRP files: the operator's saved parts lists. The reader takes every version from 1.00 to
// 5.1x and appends to the active table; the writer always writes version 5.10.
#pragma once

#include <string_view>

#include "entry/parts_entry.h"

namespace talmiro::entry {

// Appends the file's rows to the active table of `parts`. Returns 0 when done (also after a
// malformed 5.x row or a full table, whose messages have been shown), -1 when the file cannot
// be opened, read or closed. Sets `parts.incompatible` when a stored row differs from row 0 in
// material or thickness; the caller clears and reports it. A line holding control bytes other
// than the tab is a malformed row. `readWhole`, when given, tells whether every row of the file
// was stored (false after a failure, a malformed row or a full table).
int ReadMrpFile(std::string_view path, PartsEntry& parts = Parts(), bool* readWhole = nullptr);

// Writes the active table of `parts` as a version 5.10 file, every line naming the current
// machine. Returns 0 when done, -1 on failure (shown through the error display); a failed
// write leaves any previous file as it was.
int WriteMrpFile(std::string_view path, const PartsEntry& parts = Parts());

}  // namespace talmiro::entry
