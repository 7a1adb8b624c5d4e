/*
 * Keeps one countdown rule per kind of operation in a single shared injector; FailNth replaces a
 * rule, ShouldFail counts it down and Reset clears them all.
 */
#include "platform/fault_injection.h"

#include <cerrno>

#include "base/ascii.h"

namespace talmiro::platform {

void FaultInjector::FailNth(FaultOp op, int nth, int error, std::string pathContains) {
  rules_[static_cast<size_t>(op)] = Rule{nth, error, ToUpperAscii(pathContains)};
}

void FaultInjector::Reset() { rules_ = {}; }

bool FaultInjector::ShouldFail(FaultOp op, std::string_view path) {
  Rule& rule = rules_[static_cast<size_t>(op)];
  if (rule.remaining <= 0) return false;
  if (!rule.pathContains.empty() &&
      ToUpperAscii(path).find(rule.pathContains) == std::string::npos) {
    return false;
  }
  // With nth 3, two matching calls pass and the third fails; the count then rests at 0, which
  // disarms the rule.
  if (--rule.remaining > 0) return false;
  errno = rule.error;
  return true;
}

FaultInjector& Faults() {
  static FaultInjector faults;
  return faults;
}

}  // namespace talmiro::platform
