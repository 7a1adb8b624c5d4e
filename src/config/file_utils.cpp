#include "config/file_utils.h"

#include <cerrno>

#include "platform/file_system.h"
#include "platform/finder.h"

namespace talmiro::config {

void NsSplitPath(std::string_view path, std::string& folder, std::string& name) {
  size_t cut = path.rfind('\\');
  if (cut == std::string_view::npos) cut = path.rfind('}');
  if (cut != std::string_view::npos) {
    folder = std::string(path.substr(0, cut));
    name = std::string(path.substr(cut + 1));
    return;
  }
  const size_t colon = path.find(':');
  if (colon != std::string_view::npos) {
    folder = std::string(path.substr(0, colon + 1));
    name = std::string(path.substr(colon + 1));
    return;
  }
  folder.clear();
  name = std::string(path);
}

std::string NsJoinPath(std::string_view folder, std::string_view name) {
  std::string out(folder);
  // Empty and drive-only folders take no backslash: "C:" has nothing after its colon, so the name
  // stays relative to that drive's current folder.
  const size_t colon = folder.find(':');
  const std::string_view afterDrive = colon == std::string_view::npos ? folder : folder.substr(colon + 1);
  if (!afterDrive.empty()) out += '\\';
  out += name;
  return out;
}

int NsDeleteFiles(std::string_view pattern) {
  const size_t slash = pattern.rfind('\\');
  const std::string folder = slash == std::string_view::npos ? std::string() : std::string(pattern.substr(0, slash + 1));
  platform::Finder finder;
  platform::FindData entry;
  if (!finder.First(pattern, entry)) return 1;
  // When the folder deleted from is the folder listed, the listing knows each file's host path.
  const bool listedFolder = !folder.empty() && pattern.find_last_of("\\/") == slash;
  bool allDeleted = true;
  do {
    const bool deleted = listedFolder ? platform::DeleteFile(folder + entry.name, entry)
                                      : platform::DeleteFile(folder + entry.name);
    if (!deleted) allDeleted = false;
  } while (finder.Next(entry));
  const bool endedNormally = errno == ENOENT;
  return allDeleted && endedNormally ? 1 : 0;
}

}  // namespace talmiro::config
