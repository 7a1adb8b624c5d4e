// The turret generation of a nesting command in tool storage mode: the current machine goes to
// the turret library as QTC_IN.PAR with the parts still to nest, and the nesting turret it builds
// comes back as QTC_OUT.PAR and becomes the current machine for the run. Parts whose tools find
// no place in it are left out of the run.
#pragma once

#include "config/current_machine.h"

namespace talmiro::unload {

// 1 go on, 0 stop (the reason shown; the current machine is then unchanged). In laser mode and
// without tool storage (qtcMode 0): 1 at once.
int ExpandTurret();

// The most tools the nesting turret may hold: over the first stationCount stations, the largest
// station number modulo 100, plus the stations numbered 500 to 799, plus one for any 5xx and one
// for any 6xx station, plus one; six more when the machine's qtcExtra is 'Y'.
int TurretToolLimit(const config::CurrentMachine& machine);

}  // namespace talmiro::unload
