// The part file check: whether a part's program data file, tool data file and NC file exist,
// with the texts that say what is missing. Used when parts are added and before a run.
#pragma once

#include <string>

namespace talmiro::entry {

// Arms the one-time question about a part whose three files all exist again (once per add
// operation, once per run check).
void ArmPartFileQuestion();
// `path` without extension; `filler` adds the "FILLER " prefix; `rowNumber` > 0 adds "%03d: "
// and names the missing file with its path. 1 passed, 0 failed (the message shown).
int CheckPartFile(const std::string& path, bool filler, int rowNumber);

}  // namespace talmiro::entry
