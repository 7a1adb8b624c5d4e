/*
 * Builds full file paths by joining names to the folders that Folders() holds. The data, temporary
 * and binary paths are plain concatenations, the input, output and laser paths go through
 * InputJoin, and the batch and schedule paths come from SysPathLib. The one state kept here is the
 * batch folder in use, which BatchFolderOverride sets for its lifetime and NsBatchPath consults
 * first. An empty batch or schedule path means there is none, so a caller has to test for it
 * before adding an extension.
 */
#include "config/folder_paths.h"


#include "base/format.h"
#include "config/system_folders.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "suite/sys_path_lib.h"
#include "ui/ui.h"

namespace talmiro::config {
namespace {

std::string WithExtension(std::string path, std::string_view extension) {
  if (!extension.empty()) {
    path += '.';
    path += extension;
  }
  return path;
}

}  // namespace

std::string InputJoin(std::string_view base, std::string_view tail, std::string_view name) {
  std::string out(base);
  // Base "C:\IN" with tail "IN" and name "D:A1.GMT" gives "D:\IN\A1.GMT": the drive letter moves
  // to the front and its two characters leave the name. With an empty base the drive is dropped.
  if (name.size() >= 2 && name[1] == ':') {
    if (!out.empty()) out[0] = name[0];
    name.remove_prefix(2);
  }
  if (!tail.empty()) out += '\\';
  out += name;
  return out;
}

std::string NsDataPath(std::string_view name) { return Folders().FMS_DATA + std::string(name); }
std::string NsTempPath(std::string_view name) { return Folders().FMS_TEMP + std::string(name); }
std::string NsBinPath(std::string_view name) { return Folders().FMS_BIN + std::string(name); }

std::string NsPermPath(std::string_view name) {
  return Folders().Zelta + "PERM\\" + std::string(name);
}

std::string NsInputPath(std::string_view name) {
  return InputJoin(Folders().FMS_INP, Folders().inputTail, name);
}

std::string NsOutputPath(std::string_view name) {
  return InputJoin(Folders().FMS_OUT, Folders().outputTail, name);
}

std::string NsLaserInputPath(std::string_view name) {
  return InputJoin(Folders().LASER_INP, Folders().inputTail, name);
}

std::string NsInputPathExt(std::string_view name, std::string_view extension) {
  return WithExtension(NsInputPath(name), extension);
}

std::string NsLaserInputPathExt(std::string_view name, std::string_view extension) {
  return WithExtension(NsLaserInputPath(name), extension);
}

std::string NsTempPathOf(std::string_view path, std::string_view extension) {
  // The drive is removed separately because "D:A1.GMT" has no backslash for the next step to cut
  // at.
  if (path.size() >= 2 && path[1] == ':') path.remove_prefix(2);
  const size_t slash = path.rfind('\\');
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  const std::string& temp = Folders().FMS_TEMP;
  std::string out = temp + std::string(path);
  if (extension.empty()) return out;
  const size_t lastSlash = out.rfind('\\');
  // The search starts at the last backslash so that a dot in a folder name is not taken for the
  // extension. It finds the first dot of the name: "A1.V2.GMT" with "UTL" becomes "A1.UTL".
  const size_t dot = out.find('.', lastSlash == std::string::npos ? 0 : lastSlash);
  if (dot != std::string::npos) out.resize(dot);
  return WithExtension(std::move(out), extension);
}

std::optional<std::string> MachineBatchFolder(std::string_view machine) {
  constexpr size_t kLineMax = 509;
  if (machine.empty()) return std::nullopt;
  platform::File in = platform::File::Open(NsPermPath(std::string(machine) + ".Pcnf"), "r");
  if (!in) return std::nullopt;
  std::string line;
  // Each read replaces the previous line, so the third one is left; a shorter file gives nothing.
  for (int n = 0; n < 3; ++n) {
    if (!in.GetLine(line, kLineMax + 1)) return std::nullopt;
  }
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  return line;
}

namespace {
// Holds three states: no value means the stored batch folder, an empty string means no batch path,
// and other text is the folder to use. Overrides nest, each restoring what it found, so they must
// end in reverse order.
std::optional<std::string>& BatchFolderInUse() {
  static std::optional<std::string> folder;
  return folder;
}
}  // namespace

BatchFolderOverride::BatchFolderOverride(std::string folder) : previous_(BatchFolderInUse()) {
  BatchFolderInUse() = std::move(folder);
}

BatchFolderOverride::~BatchFolderOverride() { BatchFolderInUse() = std::move(previous_); }

std::string NsBatchPath(std::string_view name) {
  if (const std::optional<std::string>& folder = BatchFolderInUse()) {
    if (folder->empty()) return {};
    std::string out = *folder;
    if (out.back() != '\\') out += '\\';
    return out.append(name);
  }
  std::string out;
  if (!suite::SysPath().NstRegistryMakeBatchPath(name, out)) out.clear();
  return out;
}

std::string NsSchedulePath(std::string_view name) {
  std::string out;
  if (!suite::SysPath().NstRegistryMakeSchedulePath(name, out)) out.clear();
  return out;
}

// Only informs the user: the result is 1 even when the folder is missing, and an unset folder
// passes silently.
int NsCheckOutputFolder() {
  std::string folder;
  suite::SysPath().NstRegistryGetOutputDir(folder);
  if (!folder.empty() && !platform::IsFolder(folder)) {
    ui::CurrentUi().Message(Format("Output Directory does not exist. \n%s ", folder.c_str()));
  }
  return 1;
}

}  // namespace talmiro::config
