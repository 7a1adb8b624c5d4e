// The QTC tool storage steps of a nesting command: the storage check that leaves out the parts
// whose tools the storage does not hold, and the copy of the turret taken before the turret is
// changed for the run and put back when the command fails or the run ends.
#pragma once

#include <vector>

#include "records/part_entry.h"

namespace talmiro::unload {

// A part the storage steps look at: its table (0 regular, 1 filler), row index and entry.
struct StorageCandidate {
  int table = 0;
  int row = 0;
  const entry::PartEntry* entry = nullptr;
};
// The regular rows still to nest, then (fillers in use) the filler rows still to nest whose
// material (first 6 characters, case ignored) and thickness are the first regular row's.
std::vector<StorageCandidate> StorageCandidates();

// 1 go on, 0 stop (the reason shown). Without tool storage (qtcMode 0): 1 at once.
int CheckToolStorage();

// Keeps the turret, the machine record and the rest of NST.PR, then lets PDEToolMultiTool change
// the turret. Its result.
int SaveTurret();
// When a copy of this command exists: puts it back, writes NST.PR and drops the copy, so that no
// later run can restore it over newer changes.
void RestoreTurret();
// Forgets a copy without restoring it (a new command begins).
void DropTurretCopy();
bool HasTurretCopy();

}  // namespace talmiro::unload
