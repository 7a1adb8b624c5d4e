// The batch error files BATPART.ERR and BATPTRN.ERR in the FMS_TEMP folder, which the engine
// programs fill during a batch entry; they are made anew before each entry.
#pragma once

namespace talmiro::batch {

// Writes BATPART.ERR as 400 zero 16-bit values, then BATPTRN.ERR as 600. 1 when both were
// written; 0 when one failed, which raises 1718 (BATPART.ERR, the second file is then not
// written) or 1719 (BATPTRN.ERR) on the error latch.
int ResetBatchErrorFiles();

}  // namespace talmiro::batch
