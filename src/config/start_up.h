// The configuration part of the parts-entry view's start-up: folders, configuration, the current
// machine with its refresh, the mode of the machine, then all of it again from the folder set of
// that mode.
#pragma once

namespace talmiro::config {

// Runs the load twice around the mode choice (NsSetModeAtStartUp). A failed read of NST.PR shows
// "Read Error:\nNST.PR" and the start goes on. Returns 0 when the program was ended (an
// unreadable NSTCONF.DAT), else 1. The broken station count check (NsCheckBrokenStationCount)
// comes later in the view's start-up.
int NsStartUpConfiguration();

}  // namespace talmiro::config
