// Fault injection for tests: the file layer can be told to fail the Nth open, read, write,
// seek or close from now on, optionally only for paths that contain a given text, so that
// every "cannot be read / written / closed" path of the system is exercised for real.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace talmiro::platform {

enum class FaultOp { kOpen, kRead, kWrite, kSeek, kClose };

class FaultInjector {
 public:
  // The nth operation of that kind from now on (1 = the next one) fails with `error`.
  void FailNth(FaultOp op, int nth, int error = 5 /* EIO */, std::string pathContains = {});
  void Reset();
  // Called by the file layer before each operation; true means "fail it now" (errno set).
  bool ShouldFail(FaultOp op, std::string_view path);
  // Whether a fault of that kind is still to come.
  bool Armed(FaultOp op) const { return rules_[static_cast<size_t>(op)].remaining > 0; }

 private:
  struct Rule {
    int remaining = 0;
    int error = 0;
    std::string pathContains;
  };
  std::array<Rule, 5> rules_{};
};

FaultInjector& Faults();

}  // namespace talmiro::platform
