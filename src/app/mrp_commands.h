// The Load from MRP File and Save into MRP File commands.
#pragma once

namespace talmiro::app {

class CPDEView;

// Load from MRP File; false when a chosen list could not be read whole (a failed read, a
// malformed row, a full table: the operator has been told).
bool LoadFromMrpFileCommand(CPDEView& view);
void SaveIntoMrpFileCommand(CPDEView& view);

}  // namespace talmiro::app
