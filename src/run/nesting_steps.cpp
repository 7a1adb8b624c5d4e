#include "run/nesting_steps.h"

namespace talmiro::run {
namespace {

NestingSteps*& Slot() {
  static NestingSteps defaults;
  static NestingSteps* current = &defaults;
  return current;
}

}  // namespace

NestingSteps& Steps() { return *Slot(); }

void SetNestingSteps(NestingSteps* steps) {
  static NestingSteps* const defaults = Slot();
  Slot() = steps ? steps : defaults;
}

}  // namespace talmiro::run
