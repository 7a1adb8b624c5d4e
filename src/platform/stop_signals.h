// SIGINT and SIGTERM taken as the operator's request to stop: the headless operator ends the
// run's programs and closes as at exit instead of dying with the parts tables unwritten.
#pragma once

namespace talmiro::platform {

// From now on SIGINT and SIGTERM are remembered instead of ending the program.
void CatchStopSignals();
// The last of them that arrived (0 = none yet).
int StopSignalCaught();

}  // namespace talmiro::platform
