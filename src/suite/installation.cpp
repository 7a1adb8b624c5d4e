/*
 * Finds the installation's root folder and opens it. Open reads and checks the settings first,
 * then replaces the program-wide drive map, and last builds the object whose constructor installs
 * its SysPathLib for the whole program. The destructor takes that library out again.
 */
#include "suite/installation.h"

#include <map>

#include "base/ascii.h"
#include "platform/dos_path.h"
#include "platform/environment.h"

namespace talmiro::suite {

// Always absolute: suite.ini stores host folders below the root, and every later start, from
// whatever working folder, must find them.
std::string InstallationRoot(const std::optional<std::string>& option) {
  // An empty option or variable counts as not given and falls through to the next choice.
  if (option && !option->empty()) return platform::AbsoluteHostPath(*option);
  if (auto home = platform::GetEnv("TALMIRO_HOME"); home && !home->empty()) {
    return platform::AbsoluteHostPath(*home);
  }
  return platform::AbsoluteHostPath(platform::HomeFolder() + "/.local/share/talmiro");
}

std::string SuiteIniPath(const std::string& root) { return root + "/suite.ini"; }

Installation::Installation(std::string root, std::unique_ptr<IniSysPathLib> sysPath)
    : root_(std::move(root)), sysPath_(std::move(sysPath)) {
  SetSysPath(sysPath_.get());
}

Installation::~Installation() {
  // The slot is reset only while it still points here; a second installation opened meanwhile
  // keeps its own library.
  if (&SysPath() == sysPath_.get()) SetSysPath(nullptr);
}

std::unique_ptr<Installation> Installation::Open(const std::string& root, std::string& error) {
  const std::string iniPath = SuiteIniPath(root);
  platform::IniFile store;
  if (!store.Load(iniPath, error)) return nullptr;

  std::map<char, std::string> drives;
  for (const std::string& key : store.Keys("Drives")) {
    const std::string folder = *store.Get("Drives", key);
    if (key.size() != 1 || !((key[0] >= 'A' && key[0] <= 'Z') || (key[0] >= 'a' && key[0] <= 'z'))) {
      error = iniPath + ": [Drives] " + key + " is not a drive letter";
      return nullptr;
    }
    if (folder.empty()) {
      error = iniPath + ": [Drives] " + key + " names no folder";
      return nullptr;
    }
    // Upper case makes "d" and "D" one drive, the later key winning. With root /srv/t, "jobs"
    // becomes /srv/t/jobs, while /mnt/jobs stays as it is.
    drives[AsciiUpper(key[0])] = folder[0] == '/' ? folder : root + "/" + folder;
  }
  if (!drives.count('C')) {
    error = iniPath + ": [Drives] maps no drive C";
    return nullptr;
  }
  if (!drives.count('Z')) drives['Z'] = "/";

  platform::DosFileSystem& dos = platform::Dos();
  // Every refusal lies above this line, so a failed Open keeps the old map. Clearing it first
  // drops letters that just the previous installation had.
  dos.UnmapAll();
  for (const auto& [letter, folder] : drives) dos.MapDrive(letter, folder);
  dos.SetCurrentDrive('C');

  auto sysPath = std::make_unique<IniSysPathLib>(iniPath, std::move(store));
  // The constructor is private, out of reach of make_unique, hence the plain new.
  return std::unique_ptr<Installation>(new Installation(root, std::move(sysPath)));
}

}  // namespace talmiro::suite
