#include "config/config_files.h"

#include <cerrno>
#include <cstdio>

#include "base/format.h"
#include "config/folder_paths.h"
#include "config/program_exit.h"
#include "config/system_folders.h"
#include "platform/atomic_file.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "records/nest_config.h"
#include "suite/err_box_lib.h"
#include "suite/error_latch.h"
#include "suite/sys_path_lib.h"

namespace talmiro::config {
namespace {

// Reads one whole record; a short read and a failed close are failures.
template <typename Record>
bool ReadRecordFile(const std::string& path, Record& record) {
  platform::File file = platform::File::Open(path, "rb");
  if (!file) return false;
  // Filled first and copied only after a good close, so a failure leaves the caller's record as it
  // was.
  Record read;
  if (!file.ReadExact(read.data(), Record::kSize)) {
    if (!file.Error()) errno = EIO;  // the file is shorter than its record
    return false;
  }
  if (!file.Close()) return false;
  record = read;
  return true;
}

// Raising the latch may disturb errno, which callers still need to explain the failed read or
// write.
void RaiseKeepingErrno(int number) {
  const int saved = errno;
  suite::Latch().Raise(number);
  errno = saved;
}

std::string Capped(std::string text, size_t max) {
  if (text.size() > max) text.resize(max);
  return text;
}

}  // namespace

int NsReadConfig() {
  if (!ReadRecordFile(Folders().dataFiles.nstConf, Configuration())) {
    RaiseKeepingErrno(suite::kErrConfigRead);
    return 0;
  }
  return 1;
}

int NsWriteConfig() {
  const NestConfig& config = Configuration();
  if (!platform::WriteWholeFile(Folders().dataFiles.nstConf, config.data(), config.size())) {
    RaiseKeepingErrno(suite::kErrConfigWrite);
    return 0;
  }
  return 1;
}

int NsReadFnConfig(FnConfig& buffer) {
  const std::string path = NsDataPath("FNCONF.DAT");
  if (!ReadRecordFile(path, buffer)) {
    suite::disp_error(platform::RtlErrorText(path));
    return 0;
  }
  return 1;
}

int NsLoadConfiguration() {
  NsLoadFolders();
  NsComputeDataFilePaths();
  if (!NsReadConfig()) {
    const std::string text = platform::RtlErrorText(
        Format("Can't read configuration data %s", Folders().dataFiles.nstConf.c_str()));
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
    suite::disp_error(text);
    EndProgram(-1);
    return 0;
  }
  const NestConfig& config = Configuration();
  std::string location;
  // Drive 'C' with folder "JOBS" gives "C:JOBS\", and with an empty folder name just "C:". Without
  // a drive the location stays empty and the folder name is ignored.
  if (config.inputDrive() != 0) {
    location += config.inputDrive();
    location += ':';
    const std::string name = config.inputFolderName();
    location += name;
    if (!name.empty()) location += '\\';
  }
  std::string folder = NsInputPath(location);
  // pop_back on an empty string is undefined, hence the test.
  if (!folder.empty()) folder.pop_back();
  Folders().inputFolder = Capped(std::move(folder), kFolderMax);
  return 1;
}

void NsResetInputFolder() {
  std::string zelta;
  if (!suite::SysPath().NstRegi_getenv("Zelta", zelta)) return;
  Folders().inputFolder = Capped(zelta + "\\" + Folders().inputTail, kFolderMax);
}

}  // namespace talmiro::config
