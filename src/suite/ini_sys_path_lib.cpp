/*
 * Answers the suite's path and mode queries from an in-memory settings store and writes the whole
 * store back after a change. Getters read only the store, except that NstRegi_getenv asks the
 * process environment first. Setters change the store and then call Save, whose result they
 * return.
 */
#include "suite/ini_sys_path_lib.h"

#include "platform/environment.h"

namespace talmiro::suite {
namespace {

constexpr std::string_view kFilePath = "File Path";
constexpr std::string_view kPunchSet = "File Path.Punch";
constexpr std::string_view kLaserSet = "File Path.Laser";
constexpr std::string_view kNesting = "Nesting";
constexpr std::string_view kEnvironment = "Environment";

}  // namespace

IniSysPathLib::IniSysPathLib(std::string hostPath, platform::IniFile store)
    : hostPath_(std::move(hostPath)), store_(std::move(store)) {}

// The old error text is dropped first, so lastError() belongs to the latest save. After a failure
// the change remains in store_, although the file lacks it.
int IniSysPathLib::Save() {
  lastError_.clear();
  return store_.Save(hostPath_, lastError_) ? 1 : 0;
}

int IniSysPathLib::NstRegi_getenv(std::string_view name, std::string& value) {
  if (auto env = platform::GetEnv(name)) {
    value = *env;
    return 1;
  }
  if (auto stored = store_.Get(kEnvironment, name)) {
    value = *stored;
    return 1;
  }
  return 0;
}

// `buffer` is left as it was when the key is missing, so a default put there beforehand survives.
int IniSysPathLib::NstGetRegistryCharStrValue(std::string_view section, std::string_view key,
                                              std::string& buffer) {
  auto value = store_.Get(section, key);
  if (!value) return 0;
  buffer = *value;
  return 1;
}

int IniSysPathLib::NstSetRegistryCharStrValue(std::string_view section, std::string_view key,
                                              std::string_view text) {
  store_.Set(section, key, text);
  return Save();
}

// A missing folder is reported as success with an empty buffer, unlike the batch folder below,
// which returns 0.
int IniSysPathLib::NstRegistryGetOutputDir(std::string& buffer) {
  buffer = store_.Get(kFilePath, "FMS_OUT").value_or("");
  return 1;
}

int IniSysPathLib::NstRegistryGetBatchDir(std::string& buffer) {
  auto value = store_.Get(kFilePath, "FMS_BATCH");
  if (!value) return 0;
  buffer = *value;
  return 1;
}

int IniSysPathLib::NstRegistrySetBatchDir(std::string_view folder) {
  store_.Set(kFilePath, "FMS_BATCH", folder);
  return Save();
}

// A missing or empty folder gives 0 and leaves `buffer` alone. The backslash is added only where
// needed: "D:\B" and "D:\B\" with "X.TXT" both give "D:\B\X.TXT".
int IniSysPathLib::MakePathIn(std::string_view key, std::string_view name, std::string& buffer) {
  auto folder = store_.Get(kFilePath, key);
  if (!folder || folder->empty()) return 0;
  buffer = *folder;
  if (buffer.back() != '\\') buffer += '\\';
  buffer += name;
  return 1;
}

int IniSysPathLib::NstRegistryMakeBatchPath(std::string_view name, std::string& buffer) {
  return MakePathIn("FMS_BATCH", name, buffer);
}

int IniSysPathLib::NstRegistryMakeSchedulePath(std::string_view name, std::string& buffer) {
  return MakePathIn("Zelta_SCHEDULE", name, buffer);
}

// Only the exact text "2" means 2; a missing or unexpected value falls back to 1.
int IniSysPathLib::NstRegistryGetNestingMode(int& mode) {
  const std::string value = store_.Get(kNesting, "Mode").value_or("1");
  mode = value == "2" ? 2 : 1;
  return 1;
}

int IniSysPathLib::NstRegistrySetNestingModeToPunch() {
  store_.Set(kNesting, "Mode", "1");
  return Save();
}

int IniSysPathLib::NstRegistrySetNestingModeToLaser() {
  store_.Set(kNesting, "Mode", "2");
  return Save();
}

// Copies key by key over the target, so target keys that the source lacks keep their values. The
// file is saved once, after the last key.
int IniSysPathLib::CopySection(std::string_view from, std::string_view to) {
  if (!store_.HasSection(from)) return 0;
  for (const std::string& key : store_.Keys(from)) store_.Set(to, key, *store_.Get(from, key));
  return Save();
}

int IniSysPathLib::NstRegistryChangePathToPunch() { return CopySection(kPunchSet, kFilePath); }

int IniSysPathLib::NstRegistryChangePathToLaser() { return CopySection(kLaserSet, kFilePath); }

// The settings are the installation's own; there is no per-user copy to make.
int IniSysPathLib::NstRegistryCopyFilePathToCUSER() { return store_.HasSection(kFilePath) ? 1 : 0; }

}  // namespace talmiro::suite
