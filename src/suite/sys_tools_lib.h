// SysToolsLib: the suite's system utility, a look after the installation (its folders, a check of
// its files and programs, back-up and restore, the work folders). The system only opens it and
// uses no result.
#pragma once

namespace talmiro::suite {

class SysToolsLib {
 public:
  virtual ~SysToolsLib() = default;
  // The System Utility with the parts-entry view as its parent.
  virtual void SystemUtil(int view) = 0;
};

// The library of the running program; until one is installed nothing is shown.
SysToolsLib& SysTools();
void SetSysTools(SysToolsLib* library);

}  // namespace talmiro::suite
