// The stand-ins of the suite libraries that work on the system's files, put into their suite
// slots by the program at start (until then each slot holds a library that does nothing).
#pragma once

namespace talmiro::suite {

void InstallStandIns();

}  // namespace talmiro::suite
