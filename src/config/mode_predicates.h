// The mode predicates that decide how `bin` and `commonLine` are read and which grid columns
// exist, computed from the configuration and the current machine whenever they are needed.
#pragma once

#include "records/machine_records.h"
#include "records/nest_config.h"

namespace talmiro::config {

// HWT common-line mode: machineKind 1.
bool IsHwtMode(const NestConfig& config);
// KVL bin mode: machineKind 2 with unloaderKind 2.
bool IsKvlMode(const NestConfig& config);
// MZR unloader present: on a laser model or when machineKind is not 1, unloaderKind 3;
// on a punch of machine kind 1, hwtUnloaderKind 2.
bool IsMzrUnloaderPresent(const NestConfig& config, const _machine& machine);

// The same over the program's configuration and current machine.
bool IsHwtMode();
bool IsKvlMode();
bool IsMzrUnloaderPresent();

}  // namespace talmiro::config
