// The path builders over the loaded folders. Names are joined by plain concatenation where the
// folder carries its own trailing backslash (FMS_DATA, FMS_TEMP, FMS_BIN), and by the input
// join rule for the input and output folders.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace talmiro::config {

std::string NsDataPath(std::string_view name);
std::string NsTempPath(std::string_view name);
std::string NsBinPath(std::string_view name);
// The Zelta value (with its appended backslash), "PERM\" and name.
std::string NsPermPath(std::string_view name);
// The input join: the folder; a name "X:..." replaces the folder's drive letter; a backslash
// when the folder's tail is not empty; the rest of the name.
std::string NsInputPath(std::string_view name);
std::string NsOutputPath(std::string_view name);
// LASER_INP as base, the tail of FMS_INP deciding the separator.
std::string NsLaserInputPath(std::string_view name);
// As above; a non-empty extension is appended after a '.'.
std::string NsInputPathExt(std::string_view name, std::string_view extension);
std::string NsLaserInputPathExt(std::string_view name, std::string_view extension);
// The temporary-folder path named after another file; with an extension, the name's own
// extension is replaced ("D:\PARTS\A1.GMT", "UTL" gives FMS_TEMP followed by "A1.UTL").
std::string NsTempPathOf(std::string_view path, std::string_view extension);
// The batch and schedule folder paths of a name (the caller appends the extension); empty
// when SysPathLib has none.
std::string NsBatchPath(std::string_view name);
// The batch folder of a machine: the third line (up to 509 characters, its line feed removed) of
// PERM\<machine>.Pcnf; nothing when the file or the line is not there.
std::optional<std::string> MachineBatchFolder(std::string_view machine);
// For one scope the batch paths are made in `folder` instead of the stored batch folder (which
// the engine programs read and which stays as it is); an empty folder makes no batch path.
class BatchFolderOverride {
 public:
  explicit BatchFolderOverride(std::string folder);
  ~BatchFolderOverride();
  BatchFolderOverride(const BatchFolderOverride&) = delete;
  BatchFolderOverride& operator=(const BatchFolderOverride&) = delete;

 private:
  std::optional<std::string> previous_;
};
std::string NsSchedulePath(std::string_view name);
// Shows "Output Directory does not exist. \n%s " when the output folder is set but missing.
int NsCheckOutputFolder();

// The input join with an explicit base and tail.
std::string InputJoin(std::string_view base, std::string_view tail, std::string_view name);

}  // namespace talmiro::config
