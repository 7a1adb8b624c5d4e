// The batch error file of a batch entry (<batch folder>\<base name>.BER): the error codes of its
// parts and the error numbers of its patterns, in the fixed-column versions 1.00 and 2.00 and
// the comma-separated version 5.00.
#pragma once

#include <string_view>

#include "batch/batch_tables.h"

namespace talmiro::batch {

// Fill `berPartErrors` (emptied first) and `berPatternErrors`. Results: 1 read; 0 a version
// 5.00 file was malformed (its message shown), announced more than 200 entries, or could not be
// read to its end or closed; -1 the file could not be opened, or a fixed-column one could not
// be read or closed (the run-time library's error text shown); -2 an unknown version, or a
// fixed-column line that is not what its version says ("INCONSISTANT BER FILE VERSION.").
int ReadBerParts(std::string_view baseName, BatchTables& tables);
int ReadBerPatterns(std::string_view baseName, BatchTables& tables);

}  // namespace talmiro::batch
