// The rows that the tool storage step excluded from a run (storageExclusions) and the two
// passes over the engine parts files that hide them from the engine and give them back.
#pragma once

#include <cstdint>
#include <vector>

namespace talmiro::run {

struct StorageExclusion {
  int32_t table = 0;     // 0 regular, 1 filler
  int32_t quantity = 0;  // the row's quantity when it was excluded
  int32_t nested = 0;    // the row's nested when it was excluded
  int32_t row = 0;       // row index from 0 = its record index in the engine parts file
};

// Filled by the tool storage step, emptied by the nesting command before that step.
std::vector<StorageExclusion>& storageExclusions();

// Marks every excluded record of NSTPARTS.DAT and NSTSTAND.DAT as fully nested (nested =
// quantity) so that the engine leaves it out. A record that no longer holds the excluded
// quantities is reported ("Internal Error !!\nin AdjustNSTPARTS_DAT %d %d ") and left alone.
// 1 when there is nothing to do or both files were read and rewritten, else 0.
int AdjustNSTPARTS_DAT();
// Gives the excluded records their nested quantities back. 1 / 0 as above.
int RecoverNSTPARTS_DAT();

}  // namespace talmiro::run
