// An opened installation: its root folder on the host, the settings of suite.ini made the
// program's SysPathLib, and the drive map of "[Drives]" made the DOS view's.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "suite/ini_sys_path_lib.h"

namespace talmiro::suite {

// The installation root, as an absolute host folder: `option` (--home), else $TALMIRO_HOME,
// else ~/.local/share/talmiro.
std::string InstallationRoot(const std::optional<std::string>& option);
std::string SuiteIniPath(const std::string& root);

class Installation {
 public:
  // Opens the installation at `root`: reads suite.ini (which must exist and be well-formed),
  // maps the drives (a relative folder is taken below the root; Z: is / unless set) and makes
  // drive C current. On failure `error` says why and nothing is changed.
  static std::unique_ptr<Installation> Open(const std::string& root, std::string& error);
  ~Installation();
  Installation(const Installation&) = delete;
  Installation& operator=(const Installation&) = delete;

  const std::string& root() const { return root_; }
  IniSysPathLib& sysPath() { return *sysPath_; }

 private:
  Installation(std::string root, std::unique_ptr<IniSysPathLib> sysPath);

  std::string root_;
  std::unique_ptr<IniSysPathLib> sysPath_;
};

}  // namespace talmiro::suite
