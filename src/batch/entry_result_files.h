// The result files the system writes itself for a batch entry that never reaches the engine
// programs: a parts list without rows is recorded as an empty result under its own name, with
// the reason in its batch error file.
#pragma once

#include <string_view>

namespace talmiro::batch {

// Writes the entry's .RES (no parts, no patterns) and .BER (one error of the entry as a whole,
// kEntryWithoutParts with part order kEntryErrorOrder) in the batch folder. 1 when both were
// written; 0 after the run-time library's error text of the file that failed.
int WriteEmptyEntryResult(std::string_view entry);

}  // namespace talmiro::batch
