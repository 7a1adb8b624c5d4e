/*
 * Answers each mode question directly from configuration bytes, with overloads that supply the
 * program's own records.
 */
#include "config/mode_predicates.h"

#include "config/current_machine.h"

namespace talmiro::config {

bool IsHwtMode(const NestConfig& config) { return config.machineKind() == 1; }

bool IsKvlMode(const NestConfig& config) {
  return config.machineKind() == 2 && config.unloaderKind() == 2;
}

// On a punch with machineKind 1, unloaderKind is ignored: unloaderKind 3 with hwtUnloaderKind 0
// gives false.
bool IsMzrUnloaderPresent(const NestConfig& config, const _machine& machine) {
  if (machine.isLaserModel() || config.machineKind() != 1) return config.unloaderKind() == 3;
  return config.hwtUnloaderKind() == 2;
}

bool IsHwtMode() { return IsHwtMode(Configuration()); }
bool IsKvlMode() { return IsKvlMode(Configuration()); }
bool IsMzrUnloaderPresent() { return IsMzrUnloaderPresent(Configuration(), Machine().machine); }

}  // namespace talmiro::config
