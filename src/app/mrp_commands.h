// The Load from MRP File and Save into MRP File commands.
#pragma once

namespace talmiro::app {

class CPDEView;

void LoadFromMrpFileCommand(CPDEView& view);
void SaveIntoMrpFileCommand(CPDEView& view);

}  // namespace talmiro::app
