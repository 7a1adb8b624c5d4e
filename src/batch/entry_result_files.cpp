/*
 * Builds the .RES and .BER texts of one entry in memory and writes each through an atomic file.
 * The folder and base name are cut from the entry, and a missing target folder is made before the
 * first write. The .BER is tried only after the .RES succeeded, so at most one write error is
 * shown.
 */
#include "batch/entry_result_files.h"

#include <string>

#include "base/format.h"
#include "batch/batch_messages.h"
#include "batch/batch_run.h"
#include "config/file_utils.h"
#include "config/folder_paths.h"
#include "platform/atomic_file.h"
#include "platform/file_system.h"
#include "suite/err_box_lib.h"

namespace talmiro::batch {
namespace {

bool WriteText(const std::string& path, const std::string& text) {
  platform::AtomicFile file;
  if (file.Begin(path, true) && file.file().WriteText(text) && file.Commit()) return true;
  suite::disp_error(platform::RtlErrorText(path));
  return false;
}

}  // namespace

int WriteEmptyEntryResult(std::string_view entry) {
  const std::string folder(EntryFolder(entry));
  const std::string base(EntryBaseName(entry));
  // A list without rows names no machine, so its results lie in the stored batch folder, where
  // the views look for them.
  const std::string path = config::NsBatchPath(base);
  if (path.empty()) return 1;
  std::string batchFolder;
  std::string name;
  config::NsSplitPath(path, batchFolder, name);
  if (!batchFolder.empty() && !platform::IsFolder(batchFolder)) platform::MakeFolders(batchFolder);

  // The four zeros are the counts of regular parts, filler parts, sheets and patterns, so the
  // version 6.00 reader expects no line after this one.
  const std::string res = Format("6.00\n%s,%s.MRP,0.000,0,0,0,0\n", folder.c_str(), base.c_str());
  const std::string ber =
      Format("5.00\n%s,%s.MRP,1,0,0\n%d,%d\n", folder.c_str(), base.c_str(), kEntryErrorOrder, kEntryWithoutParts);
  return WriteText(path + ".RES", res) && WriteText(path + ".BER", ber) ? 1 : 0;
}

}  // namespace talmiro::batch
