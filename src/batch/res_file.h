// The nesting result file of a batch entry (<batch folder>\<base name>.RES): its parts with the
// required and nested quantities and its patterns, in the fixed-column versions 1.00, 2.00, 3.x
// and 5.00 and the comma-separated version 6.00.
#pragma once

#include <string_view>

#include "batch/batch_tables.h"

namespace talmiro::batch {

// Preconditions of both: the entry's parts list (`inputFolder`, the base name and ".MRP") and
// the result file exist, and the result file is not older than the parts list.
//
// Fills `resultParts`: the number of parts read (> 0); 0 when a precondition, the open or a
// read failed (shown); -2 for an unknown version or a line not of its version ("INCONSISTANT
// RES FILE VERSION."), a folder that is not `inputFolder`'s, or no parts. A version 6.00 file
// gives the comma-separated reader's result, which also fills `resultPatterns`.
int ReadResParts(std::string_view baseName, BatchTables& tables);
// Fills the folder and name of `resultPatterns`: the number of patterns read, 0 or -2 as above
// ("NO PATTERN IN RES FILE." for none).
int ReadResPatterns(std::string_view baseName, BatchTables& tables);

}  // namespace talmiro::batch
