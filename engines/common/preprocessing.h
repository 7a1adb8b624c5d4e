// The preprocessors (NSPREPRO, FNPREPRO): check that the engine parts files and every work copy
// of a part still to nest are there, that each tool data file has a valid version and a part
// size, and that every tool a part uses is on the current machine's turret (a missing one is
// named); then keep the engine parts files as the run's starting point, and leave each part's
// source files (OSR and RSR in FMS_TEMP, one record per tool at the station the part uses)
// and, for a common-line part, its tool reassignment list (the part program's tool numbers to
// the stations of the turret that hold the tools).
#pragma once

#include <string_view>

#include "records/machine_records.h"
#include "config/current_machine.h"

namespace talmiro::engines {

// True when a station of the turret holds the tool: the same shape, and for a special tool the
// same name, otherwise the same size at the same angle (a rectangle or obround also turned by
// 90 degrees with its sides swapped; a round tool at any angle).
bool OnTurret(const config::_tools& tool, const config::CurrentMachine& machine);
// The first station that holds the tool, or nullptr.
const config::_tools* TurretStationOf(const config::_tools& tool, const config::CurrentMachine& machine);

// The whole program; `nsFamily` chooses the batch success code. Returns the exit code.
int RunPreprocessor(std::string_view program, bool nsFamily);

}  // namespace talmiro::engines
