/*
 * Keeps the current SysPathLib of the program in one slot, with an implementation that fails every
 * call as the fallback, so callers get a usable reference from SysPath() before an installation is
 * opened. ScopedSysPath replaces the library and puts the previous one back at the end of its
 * scope.
 */
#include "suite/sys_path_lib.h"
#include "base/service_slot.h"

namespace talmiro::suite {
namespace {

// No installation: every value is missing, every change refused.
class EmptySysPathLib final : public SysPathLib {
 public:
  int NstRegi_getenv(std::string_view, std::string&) override { return 0; }
  int NstGetRegistryCharStrValue(std::string_view, std::string_view, std::string&) override {
    return 0;
  }
  int NstSetRegistryCharStrValue(std::string_view, std::string_view, std::string_view) override {
    return 0;
  }
  // Clears the buffer as well, because an empty folder is how the interface reports that none is
  // set.
  int NstRegistryGetOutputDir(std::string& buffer) override {
    buffer.clear();
    return 0;
  }
  int NstRegistryGetBatchDir(std::string&) override { return 0; }
  int NstRegistrySetBatchDir(std::string_view) override { return 0; }
  int NstRegistryMakeBatchPath(std::string_view, std::string&) override { return 0; }
  int NstRegistryMakeSchedulePath(std::string_view, std::string&) override { return 0; }
  int NstRegistryGetNestingMode(int&) override { return 0; }
  int NstRegistrySetNestingModeToPunch() override { return 0; }
  int NstRegistrySetNestingModeToLaser() override { return 0; }
  int NstRegistryChangePathToPunch() override { return 0; }
  int NstRegistryChangePathToLaser() override { return 0; }
  int NstRegistryCopyFilePathToCUSER() override { return 0; }
};

// A local static is built on first use, so the slot also works when called during static
// initialisation.
ServiceSlot<SysPathLib, EmptySysPathLib>& Slot() {
  static ServiceSlot<SysPathLib, EmptySysPathLib> slot;
  return slot;
}

}  // namespace

SysPathLib& SysPath() { return Slot().get(); }

void SetSysPath(SysPathLib* library) { Slot().set(library); }

// previous_ is read before the body replaces the library. Scopes must end in reverse order, and
// `library` must outlive its scope.
ScopedSysPath::ScopedSysPath(SysPathLib& library) : previous_(&SysPath()) { SetSysPath(&library); }
ScopedSysPath::~ScopedSysPath() { SetSysPath(previous_); }

}  // namespace talmiro::suite
