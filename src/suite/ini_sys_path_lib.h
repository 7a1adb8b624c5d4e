// The stand-in SysPathLib over the installation's suite.ini: "File Path", "System data",
// "QTC File Path", the punch and laser folder sets "File Path.Punch" / "File Path.Laser",
// "Nesting" Mode=1|2 and the suite variables of "Environment", which the process environment
// overrides. Every change is written back to the file at once.
#pragma once

#include <string>

#include "platform/ini_file.h"
#include "suite/sys_path_lib.h"

namespace talmiro::suite {

class IniSysPathLib final : public SysPathLib {
 public:
  // `hostPath` is where changes are saved; `store` the settings already read from it.
  IniSysPathLib(std::string hostPath, platform::IniFile store);

  int NstRegi_getenv(std::string_view name, std::string& value) override;
  int NstGetRegistryCharStrValue(std::string_view section, std::string_view key,
                                 std::string& buffer) override;
  int NstSetRegistryCharStrValue(std::string_view section, std::string_view key,
                                 std::string_view text) override;
  int NstRegistryGetOutputDir(std::string& buffer) override;
  int NstRegistryGetBatchDir(std::string& buffer) override;
  int NstRegistrySetBatchDir(std::string_view folder) override;
  int NstRegistryMakeBatchPath(std::string_view name, std::string& buffer) override;
  int NstRegistryMakeSchedulePath(std::string_view name, std::string& buffer) override;
  int NstRegistryGetNestingMode(int& mode) override;
  int NstRegistrySetNestingModeToPunch() override;
  int NstRegistrySetNestingModeToLaser() override;
  int NstRegistryChangePathToPunch() override;
  int NstRegistryChangePathToLaser() override;
  int NstRegistryCopyFilePathToCUSER() override;

  const platform::IniFile& store() const { return store_; }
  const std::string& lastError() const { return lastError_; }

 private:
  int Save();
  int CopySection(std::string_view from, std::string_view to);
  int MakePathIn(std::string_view key, std::string_view name, std::string& buffer);

  std::string hostPath_;
  platform::IniFile store_;
  std::string lastError_;
};

}  // namespace talmiro::suite
