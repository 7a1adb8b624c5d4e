/*
 * Keeps one process-wide slot, built on first use, for the implementation that Steps() hands out
 * and SetNestingSteps() replaces.
 */
#include "run/nesting_steps.h"
#include "base/service_slot.h"

namespace talmiro::run {
namespace {

ServiceSlot<NestingSteps>& Slot() {
  static ServiceSlot<NestingSteps> slot;
  return slot;
}

}  // namespace

NestingSteps& Steps() { return Slot().get(); }

void SetNestingSteps(NestingSteps* steps) { Slot().set(steps); }

}  // namespace talmiro::run
