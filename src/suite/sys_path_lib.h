// SysPathLib: the suite's folder settings ("File Path"), a few named values, the nesting mode
// and the suite variables. The system calls it through these operations only; each returns
// non-zero on success.
#pragma once

#include <string>
#include <string_view>

namespace talmiro::suite {

class SysPathLib {
 public:
  virtual ~SysPathLib() = default;

  // The value of a suite variable (a path); 0 when it is not set.
  virtual int NstRegi_getenv(std::string_view name, std::string& value) = 0;
  virtual int NstGetRegistryCharStrValue(std::string_view section, std::string_view key,
                                         std::string& buffer) = 0;
  virtual int NstSetRegistryCharStrValue(std::string_view section, std::string_view key,
                                         std::string_view text) = 0;
  // The output folder; empty when none is set.
  virtual int NstRegistryGetOutputDir(std::string& buffer) = 0;
  virtual int NstRegistryGetBatchDir(std::string& buffer) = 0;
  virtual int NstRegistrySetBatchDir(std::string_view folder) = 0;
  // The batch (schedule) folder path of a name without extension.
  virtual int NstRegistryMakeBatchPath(std::string_view name, std::string& buffer) = 0;
  virtual int NstRegistryMakeSchedulePath(std::string_view name, std::string& buffer) = 0;
  // 1 = punch mode; any other value = laser mode.
  virtual int NstRegistryGetNestingMode(int& mode) = 0;
  virtual int NstRegistrySetNestingModeToPunch() = 0;
  virtual int NstRegistrySetNestingModeToLaser() = 0;
  // Make the "File Path" values the punch (laser) folder set.
  virtual int NstRegistryChangePathToPunch() = 0;
  virtual int NstRegistryChangePathToLaser() = 0;
  virtual int NstRegistryCopyFilePathToCUSER() = 0;
};

// The library of the running program. Until an installation is opened it is one without any
// value (every lookup fails).
SysPathLib& SysPath();
void SetSysPath(SysPathLib* library);

// Sets the library for a scope.
class ScopedSysPath {
 public:
  explicit ScopedSysPath(SysPathLib& library);
  ~ScopedSysPath();
  ScopedSysPath(const ScopedSysPath&) = delete;
  ScopedSysPath& operator=(const ScopedSysPath&) = delete;

 private:
  SysPathLib* previous_;
};

}  // namespace talmiro::suite
