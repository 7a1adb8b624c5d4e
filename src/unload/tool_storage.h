// The QTC tool storage steps of a nesting command: the storage check that leaves out the parts
// whose tools the storage does not hold, and the copy of the turret taken before the turret is
// changed for the run and put back when the command fails or the run ends.
#pragma once

namespace talmiro::unload {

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
