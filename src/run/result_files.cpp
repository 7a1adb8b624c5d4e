/*
 * Looks up the result files of an engine program by its name, ignoring case, and deletes them one
 * after another, stopping at the first that cannot be deleted.
 */
#include "run/result_files.h"

#include <cerrno>
#include <string>
#include <vector>

#include "base/ascii.h"
#include "config/folder_paths.h"
#include "config/system_folders.h"
#include "platform/file_system.h"
#include "suite/err_box_lib.h"

namespace talmiro::run {
namespace {

std::vector<std::string> ResultsOf(std::string_view program) {
  const config::DataFilePaths& files = config::Folders().dataFiles;
  if (EqualsNoCase(program, "NSTNEST") || EqualsNoCase(program, "FNSTNEST"))
    return {files.nstPtrn, files.nstTmp, files.nstQnty, config::NsDataPath("NSTLOC.DAT")};
  if (EqualsNoCase(program, "NSTBLANK")) return {files.nstBlank};
  return {};
}

}  // namespace

bool RemoveStaleResults(std::string_view program) {
  for (const std::string& path : ResultsOf(program)) {
    // A file that is already gone counts as removed; errno is read straight after the failed
    // delete, before another call can change it.
    if (path.empty() || platform::DeleteFile(path) || errno == ENOENT) continue;
    suite::disp_error(platform::RtlErrorText(path));
    return false;
  }
  return true;
}

}  // namespace talmiro::run
