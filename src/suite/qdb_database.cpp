#include "suite/qdb_database.h"

#include <ctime>

#include "base/ascii.h"
#include "platform/file_system.h"
#include "platform/postgres_connection.h"

namespace talmiro::suite {
namespace {

std::string Now() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

}  // namespace

bool IsSafeQdbName(std::string_view name) {
  if (name.empty() || name.size() > 64 || name == "." || name == "..") return false;
  if (name.back() == '.' || name.back() == ' ' || name.front() == ' ') return false;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) return false;
    if (std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) return false;
  }
  // Reserved device names, with or without an extension.
  const std::string stem = ToUpperAscii(name.substr(0, name.find('.')));
  for (const char* reserved : {"CON", "PRN", "AUX", "NUL", "CLOCK$"}) {
    if (stem == reserved) return false;
  }
  if (stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && stem[3] >= '0' && stem[3] <= '9') {
    return false;
  }
  return true;
}

bool QdbDatabase::Fail(std::string text) {
  error_ = std::move(text);
  return false;
}

bool QdbDatabase::StoreFailed() {
  if (store_ == nullptr) return Fail("the parts database is not open");
  return Fail(name_ + ": " + store_->error());
}

bool QdbDatabase::Open(std::string_view server, int busyMillis) {
  Close();
  name_ = platform::WithoutPassword(server);
  if (platform::IsPostgresUrl(server)) {
    store_ = OpenPostgresStore(server, error_);
    if (store_ == nullptr) return Fail(name_ + ": " + error_);
  } else {
    store_ = OpenSqliteStore(server, false, busyMillis, error_);
    if (store_ == nullptr) return false;
  }
  std::string version;
  const QdbFound found = store_->Setting("schema_version", version);
  if (found != QdbFound::kYes) {
    const std::string why = found == QdbFound::kFailed ? store_->error() : "not a parts database (no schema version)";
    Close();
    return Fail(name_ + ": " + why);
  }
  if (version != std::to_string(kQdbSchemaVersion)) {
    Close();
    return Fail(name_ + ": parts database schema version " + version + ", this program reads version " +
                std::to_string(kQdbSchemaVersion));
  }
  return true;
}

bool QdbDatabase::Create(std::string_view server) {
  Close();
  name_ = platform::WithoutPassword(server);
  if (platform::IsPostgresUrl(server)) {
    store_ = OpenPostgresStore(server, error_);
    if (store_ == nullptr) return Fail(name_ + ": " + error_);
    std::string version;
    const QdbFound found = store_->Setting("schema_version", version);
    if (found != QdbFound::kNo) {
      const std::string why = found == QdbFound::kYes ? "it holds a parts database already" : store_->error();
      Close();
      return Fail(name_ + ": " + why);
    }
  } else {
    if (platform::Exists(server)) return Fail(name_ + ": the file exists already");
    if (const size_t slash = server.find_last_of("\\/"); slash != std::string_view::npos && slash > 0 &&
                                                          !platform::IsFolder(server.substr(0, slash))) {
      platform::MakeFolders(server.substr(0, slash));
    }
    store_ = OpenSqliteStore(server, true, kQdbBusyMillis, error_);
    if (store_ == nullptr) return false;
  }
  if (!store_->CreateSchema(kQdbSchemaVersion)) {
    StoreFailed();
    Close();
    return false;
  }
  return true;
}

std::optional<std::string> QdbDatabase::Setting(std::string_view key) {
  std::string value;
  if (store_ == nullptr || store_->Setting(key, value) != QdbFound::kYes) return std::nullopt;
  return value;
}

bool QdbDatabase::PutSetting(std::string_view key, std::string_view value) {
  return (store_ != nullptr && store_->PutSetting(key, value)) || StoreFailed();
}

std::vector<std::string> QdbDatabase::Folders() {
  std::vector<std::string> folders;
  if (store_ != nullptr) store_->Folders(folders);
  return folders;
}

bool QdbDatabase::ListParts(std::string_view folder, int family, std::vector<QdbListedPart>& parts) {
  parts.clear();
  return (store_ != nullptr && store_->ListParts(folder, family, parts)) || StoreFailed();
}

bool QdbDatabase::Part(int64_t id, QdbPartData& data, std::string* ncd, std::string* utl) {
  if (store_ == nullptr) return StoreFailed();
  QdbStoredPart part;
  const QdbFound found = store_->Part(id, ncd != nullptr || utl != nullptr, kQdbMaxFileBytes, part);
  if (found != QdbFound::kYes) return found == QdbFound::kNo ? Fail("no part " + std::to_string(id)) : StoreFailed();
  data = std::move(part.data);
  if (part.ncdBytes > static_cast<int64_t>(kQdbMaxFileBytes) || part.utlBytes > static_cast<int64_t>(kQdbMaxFileBytes)) {
    return Fail(data.name + ": its NC or tool file is larger than the parts database hands out");
  }
  if (ncd) *ncd = std::move(part.ncd);
  if (utl) *utl = std::move(part.utl);
  return true;
}

std::vector<std::string> QdbDatabase::SpecialTools() {
  std::vector<std::string> names;
  if (store_ != nullptr) store_->SpecialTools(names);
  return names;
}

bool QdbDatabase::SpecialToolSpo(std::string_view name, std::string& contents) {
  if (store_ == nullptr) return StoreFailed();
  int64_t bytes = 0;
  std::string spo;
  const QdbFound found = store_->SpecialToolSpo(name, kQdbMaxFileBytes, spo, bytes);
  if (found != QdbFound::kYes) {
    return found == QdbFound::kNo ? Fail("no special tool " + std::string(name)) : StoreFailed();
  }
  if (bytes > static_cast<int64_t>(kQdbMaxFileBytes)) return Fail(std::string(name) + ": its SPO file is too large");
  contents = std::move(spo);
  return true;
}

bool QdbDatabase::PutPart(const QdbNewPart& part) {
  if (!IsSafeQdbName(part.folder) || !IsSafeQdbName(part.name)) {
    return Fail("\"" + part.folder + "\\" + part.name + "\": not a name that can be a file name");
  }
  if (part.family != kQdbLaser && part.family != kQdbFenora && part.family != kQdbPunch) {
    return Fail(part.name + ": the family must be 10, 15 or 20");
  }
  if (part.ncd.size() > kQdbMaxFileBytes || part.utl.size() > kQdbMaxFileBytes) return Fail(part.name + ": too large");
  return (store_ != nullptr && store_->PutPart(part, Now())) || StoreFailed();
}

bool QdbDatabase::PutSpecialTool(std::string_view name, std::string_view spo, std::string_view comment) {
  if (!IsSafeQdbName(name)) return Fail("\"" + std::string(name) + "\": not a name that can be a file name");
  if (spo.size() > kQdbMaxFileBytes) return Fail(std::string(name) + ": too large");
  return (store_ != nullptr && store_->PutSpecialTool(name, spo, comment)) || StoreFailed();
}

}  // namespace talmiro::suite
