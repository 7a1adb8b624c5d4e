/*
 * Reads the suite's folder settings into one shared SystemFolders record and builds the data file
 * paths from it. NsLoadFolders walks a table that names, for each setting, its target member, its
 * fallback and whether the drive is dropped. NsComputeDataFilePaths fills the same record's
 * dataFiles, so it belongs after the folders are loaded.
 */
#include "config/system_folders.h"

#include "base/format.h"
#include "config/folder_paths.h"
#include "suite/err_box_lib.h"
#include "suite/sys_path_lib.h"

namespace talmiro::config {
namespace {

// Fallbacks copy members filled earlier in the table, so the order of kSettings matters: with
// FMS_OUT and LASER_OUT both missing, FMS_OUT takes FMS_INP first and LASER_OUT then takes that
// value too.
enum class Missing { kMessage, kFromInput, kFromZelta, kFromOutput };

struct FolderSetting {
  const char* name;
  std::string SystemFolders::*value;
  Missing missing;
  bool dropDrive;  // FMS_BATCH and Zelta_SCHEDULE: drive removed, backslash ensured
};

// The eleven settings in the order they are looked up.
constexpr FolderSetting kSettings[] = {
    {"Zelta", &SystemFolders::Zelta, Missing::kMessage, false},
    {"FMS_INP", &SystemFolders::FMS_INP, Missing::kMessage, false},
    {"FMS_OUT", &SystemFolders::FMS_OUT, Missing::kFromInput, false},
    {"FMS_BIN", &SystemFolders::FMS_BIN, Missing::kMessage, false},
    {"FMS_DATA", &SystemFolders::FMS_DATA, Missing::kMessage, false},
    {"FMS_TEMP", &SystemFolders::FMS_TEMP, Missing::kMessage, false},
    {"LASER", &SystemFolders::LASER, Missing::kFromZelta, false},
    {"LASER_INP", &SystemFolders::LASER_INP, Missing::kFromInput, false},
    {"LASER_OUT", &SystemFolders::LASER_OUT, Missing::kFromOutput, false},
    {"FMS_BATCH", &SystemFolders::FMS_BATCH, Missing::kMessage, true},
    {"Zelta_SCHEDULE", &SystemFolders::Zelta_SCHEDULE, Missing::kMessage, true},
};

std::string Capped(std::string value, size_t max) {
  if (value.size() > max) value.resize(max);
  return value;
}

// "C:\BATCH" becomes "\BATCH\", and an empty value becomes "\".
std::string DropDriveEnsureBackslash(std::string value) {
  if (value.size() >= 2 && value[1] == ':') value.erase(0, 2);
  if (value.empty() || value.back() != '\\') value += '\\';
  return value;
}

// "C:\FMS\INPUT" gives "INPUT"; a folder without a backslash, or ending in one, gives an empty
// tail.
std::string TailOf(const std::string& folder) {
  const size_t slash = folder.rfind('\\');
  if (slash == std::string::npos) return {};
  return Capped(folder.substr(slash + 1), kTailMax);
}

}  // namespace

SystemFolders& Folders() {
  static SystemFolders folders;
  return folders;
}

void NsLoadFolders() {
  SystemFolders& f = Folders();
  for (const FolderSetting& setting : kSettings) {
    std::string value;
    if (suite::SysPath().NstGetRegistryCharStrValue("File Path", setting.name, value)) {
      f.*setting.value = Capped(setting.dropDrive ? DropDriveEnsureBackslash(value) : value, kFolderMax);
      continue;
    }
    switch (setting.missing) {
      case Missing::kFromInput: f.*setting.value = f.FMS_INP; break;
      case Missing::kFromZelta: f.*setting.value = f.Zelta; break;
      case Missing::kFromOutput: f.*setting.value = f.FMS_OUT; break;
      case Missing::kMessage:
        suite::disp_error(Format("%s: No such environment variable.", setting.name));
        break;
    }
  }
  // Appended after the loop because LASER may have been copied from Zelta: adding it earlier would
  // give such a copy two backslashes.
  f.Zelta += '\\';
  f.inputTail = TailOf(f.FMS_INP);
  f.outputTail = TailOf(f.FMS_OUT);
  f.LASER += '\\';
}

// The paths are stored as text, so a changed data folder reaches them only when this runs again.
void NsComputeDataFilePaths() {
  DataFilePaths& d = Folders().dataFiles;
  d.nstConf = NsDataPath("NSTCONF.DAT");
  d.nstMater = NsDataPath("NSTMATER.DAT");
  d.nstParts = NsDataPath("NSTPARTS.DAT");
  d.nstStand = NsDataPath("NSTSTAND.DAT");
  d.nstPtrn = NsDataPath("NSTPTRN.DAT");
  d.nstTmp = NsDataPath("NSTTMP.DAT");
  d.nstQnty = NsDataPath("NSTQNTY.DAT");
  d.nstHwt = NsDataPath("NSTHWT.DAT");
  d.nstPr = NsDataPath("NST.PR");
  d.nstBlank = NsDataPath("NSTBLANK.DAT");
}

}  // namespace talmiro::config
