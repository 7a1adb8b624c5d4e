// Creation of a working installation: the root folder with suite.ini (the suite's folder
// settings on drive C, the punch and laser folder sets, the drive map) and every suite folder.
#pragma once

#include <string>
#include <vector>

namespace talmiro::app {

struct InstallationOptions {
  std::string root;  // host folder
  bool force = false;
  bool demo = false;
  // The host folder of the stand-in engine programs; when set, FMS_BIN names it (through its
  // DOS form) instead of c:\zelta\fms\bin\.
  std::string enginesFolder;
};

// The suite's default folder settings, in the order they are written.
struct FolderDefault {
  const char* key;
  const char* punch;
  const char* laser;
};
const std::vector<FolderDefault>& DefaultFolderSettings();

// Creates the installation. An existing one (its suite.ini) is refused unless `force`; then
// nothing is changed. Returns false with `error` set on failure.
bool CreateInstallation(const InstallationOptions& options, std::string& error);

}  // namespace talmiro::app
