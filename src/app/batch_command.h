// The "&Batch..." command: the Batch Nesting dialog over a fresh active table, with the
// operator's parts list, machine and configuration put back when it closes.
#pragma once

namespace talmiro::app {

class CPDEView;

// The result of the final filler parts write; 0 when the filler preparation failed.
int BatchCommand(CPDEView& view);

}  // namespace talmiro::app
