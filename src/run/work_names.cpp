/*
 * Builds the names of work folders and work files. Those with a drive or folder start from
 * WorkRoot, which looks up its settings anew at each call.
 */
#include "run/work_names.h"

#include "base/ascii.h"
#include "base/format.h"
#include "config/system_folders.h"
#include "suite/sys_path_lib.h"

namespace talmiro::run {

std::string WorkRoot() {
  std::string zelta;
  if (!suite::SysPath().NstRegi_getenv("Zelta", zelta)) zelta = "C:\\ZELTA";
  return ToLowerAscii(zelta + "\\" + config::Folders().inputTail + "\\");
}

std::string WorkFolder(std::string_view folder) { return WorkRoot() + std::string(folder); }

std::string DriveRelativePrefix(std::string_view folder) {
  return WorkRoot().substr(0, 2) + std::string(folder);
}

std::string ShortName(int n, int filler) { return Format(filler ? "~F%03d" : "~N%03d", n); }

std::string SysWorkName(int n, int filler) {
  return ToUpperAscii(DriveRelativePrefix(kSysFolder) + "\\" + ShortName(n, filler));
}

// An empty name gives the work root itself, and a name of one or two characters changes only the
// drive letter.
std::string ResolveDriveRelative(std::string_view name) {
  std::string out = WorkRoot();
  if (!name.empty()) out[0] = name[0];
  if (name.size() > 2) out += name.substr(2);
  return out;
}

}  // namespace talmiro::run
