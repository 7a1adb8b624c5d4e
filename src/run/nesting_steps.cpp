/*
 * Routes Steps() and SetNestingSteps() through one shared slot, and forwards the two common-line
 * defaults to the tools code.
 */
#include "run/nesting_steps.h"
#include "base/service_slot.h"
#include "tools/common_line_patterns.h"
#include "tools/klp_calls.h"

namespace talmiro::run {
namespace {

ServiceSlot<NestingSteps>& Slot() {
  // Built on the first call, so static initialisers in other files can already use it.
  static ServiceSlot<NestingSteps> slot;
  return slot;
}

}  // namespace

int NestingSteps::CheckCommonLinePatterns() { return tools::CheckGrowthCompensation(); }
void NestingSteps::ReleaseCommonLineLibrary() { tools::ReleaseKlpLibrary(); }

NestingSteps& Steps() { return Slot().get(); }

void SetNestingSteps(NestingSteps* steps) { Slot().set(steps); }

}  // namespace talmiro::run
