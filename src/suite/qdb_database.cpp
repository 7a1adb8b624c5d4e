#include "suite/qdb_database.h"

#include <ctime>

#include "base/ascii.h"
#include "platform/file_system.h"

namespace talmiro::suite {
namespace {

constexpr std::string_view kSchema = R"(
CREATE TABLE settings (key TEXT PRIMARY KEY COLLATE NOCASE, value TEXT NOT NULL);
CREATE TABLE folders (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE COLLATE NOCASE);
CREATE TABLE parts (
  id INTEGER PRIMARY KEY,
  folder INTEGER NOT NULL REFERENCES folders(id),
  name TEXT NOT NULL COLLATE NOCASE,
  family INTEGER NOT NULL CHECK (family IN (10, 15, 20)),
  machine TEXT NOT NULL DEFAULT '',
  material TEXT NOT NULL DEFAULT '',
  thickness INTEGER NOT NULL DEFAULT 0,
  sheet_size TEXT NOT NULL DEFAULT '',
  unit TEXT NOT NULL DEFAULT 'mm' CHECK (unit IN ('mm', 'inch')),
  comment TEXT NOT NULL DEFAULT '',
  ncd BLOB NOT NULL,
  utl BLOB NOT NULL,
  modified TEXT NOT NULL,
  UNIQUE (folder, name));
CREATE INDEX parts_by_family ON parts (folder, family, name);
CREATE TABLE special_tools (
  name TEXT PRIMARY KEY COLLATE NOCASE,
  spo BLOB NOT NULL,
  comment TEXT NOT NULL DEFAULT '');
)";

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

bool QdbDatabase::Open(std::string_view path) {
  path_ = std::string(path);
  if (!db_.Open(path, platform::SqliteDatabase::OpenMode::kExisting)) return Fail(db_.error());
  const std::optional<std::string> version = Setting("schema_version");
  if (!version) {
    const bool busy = db_.busy();
    const std::string why = db_.error();
    db_.Close();
    return Fail(path_ + (busy ? ": " + why : ": not a parts database (no schema version)"));
  }
  if (*version != std::to_string(kQdbSchemaVersion)) {
    db_.Close();
    return Fail(path_ + ": parts database schema version " + *version + ", this program reads version " +
                std::to_string(kQdbSchemaVersion));
  }
  return true;
}

bool QdbDatabase::Create(std::string_view path) {
  path_ = std::string(path);
  if (platform::Exists(path)) return Fail(path_ + ": the file exists already");
  if (const size_t slash = path.find_last_of("\\/"); slash != std::string_view::npos && slash > 0 &&
                                                      !platform::IsFolder(path.substr(0, slash))) {
    platform::MakeFolders(path.substr(0, slash));
  }
  if (!db_.Open(path, platform::SqliteDatabase::OpenMode::kCreate)) return Fail(db_.error());
  platform::SqlTransaction transaction(db_);
  if (!transaction.ok() || !db_.Execute(kSchema) ||
      !PutSetting("schema_version", std::to_string(kQdbSchemaVersion)) || !transaction.Commit()) {
    const std::string why = db_.error();
    db_.Close();
    return Fail(path_ + ": " + why);
  }
  return true;
}

std::optional<std::string> QdbDatabase::Setting(std::string_view key) {
  platform::SqlStatement query = db_.Prepare("SELECT value FROM settings WHERE key = ?1");
  if (!query) return std::nullopt;
  query.Bind(1, key);
  if (query.Next() != platform::SqlStatement::Step::kRow) return std::nullopt;
  return query.Text(0);
}

bool QdbDatabase::PutSetting(std::string_view key, std::string_view value) {
  platform::SqlStatement put = db_.Prepare("INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)");
  if (!put) return Fail(db_.error());
  put.Bind(1, key).Bind(2, value);
  return put.Next() == platform::SqlStatement::Step::kDone || Fail(db_.error());
}

std::vector<std::string> QdbDatabase::Folders() {
  std::vector<std::string> folders;
  platform::SqlStatement query = db_.Prepare("SELECT name FROM folders ORDER BY name");
  while (query && query.Next() == platform::SqlStatement::Step::kRow) folders.push_back(query.Text(0));
  return folders;
}

bool QdbDatabase::ListParts(std::string_view folder, int family, std::vector<QdbListedPart>& parts) {
  parts.clear();
  platform::SqlStatement query = db_.Prepare(
      "SELECT p.id, f.name, p.name, p.material, p.thickness, p.machine, p.family FROM parts p "
      "JOIN folders f ON f.id = p.folder WHERE (?1 = '' OR f.name = ?1) AND (?2 = 0 OR p.family = ?2) "
      "ORDER BY f.name, p.name");
  if (!query) return Fail(db_.error());
  query.Bind(1, folder).Bind(2, int64_t{family});
  platform::SqlStatement::Step step;
  while ((step = query.Next()) == platform::SqlStatement::Step::kRow) {
    QdbListedPart& part = parts.emplace_back();
    part.id = query.Int(0);
    part.folder = query.Text(1);
    part.name = query.Text(2);
    part.material = query.Text(3);
    part.thickness = static_cast<int32_t>(query.Int(4));
    part.machine = query.Text(5);
    part.family = static_cast<int>(query.Int(6));
  }
  return step == platform::SqlStatement::Step::kDone || Fail(db_.error());
}

bool QdbDatabase::Part(int64_t id, QdbPartData& data, std::string* ncd, std::string* utl) {
  platform::SqlStatement query = db_.Prepare(
      "SELECT f.name, p.name, p.material, p.machine, p.sheet_size, p.thickness, p.unit, p.comment, p.family, "
      "length(p.ncd), length(p.utl), p.ncd, p.utl FROM parts p JOIN folders f ON f.id = p.folder WHERE p.id = ?1");
  if (!query) return Fail(db_.error());
  query.Bind(1, id);
  const platform::SqlStatement::Step step = query.Next();
  if (step != platform::SqlStatement::Step::kRow) {
    return Fail(step == platform::SqlStatement::Step::kDone ? "no part " + std::to_string(id) : db_.error());
  }
  data.folder = query.Text(0);
  data.name = query.Text(1);
  data.material = query.Text(2);
  data.machine = query.Text(3);
  data.sheetSize = query.Text(4);
  data.thickness = static_cast<int32_t>(query.Int(5));
  data.unit = query.Text(6);
  data.comment = query.Text(7);
  data.family = static_cast<int>(query.Int(8));
  if (query.Int(9) > static_cast<int64_t>(kQdbMaxFileBytes) || query.Int(10) > static_cast<int64_t>(kQdbMaxFileBytes)) {
    return Fail(data.name + ": its NC or tool file is larger than the parts database hands out");
  }
  if (ncd) *ncd = query.Text(11);
  if (utl) *utl = query.Text(12);
  return true;
}

std::vector<std::string> QdbDatabase::SpecialTools() {
  std::vector<std::string> names;
  platform::SqlStatement query = db_.Prepare("SELECT name FROM special_tools ORDER BY name");
  while (query && query.Next() == platform::SqlStatement::Step::kRow) names.push_back(query.Text(0));
  return names;
}

bool QdbDatabase::SpecialToolSpo(std::string_view name, std::string& contents) {
  platform::SqlStatement query = db_.Prepare("SELECT spo, length(spo) FROM special_tools WHERE name = ?1");
  if (!query) return Fail(db_.error());
  query.Bind(1, name);
  if (query.Next() != platform::SqlStatement::Step::kRow) return Fail("no special tool " + std::string(name));
  if (query.Int(1) > static_cast<int64_t>(kQdbMaxFileBytes)) return Fail(std::string(name) + ": its SPO file is too large");
  contents = query.Text(0);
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
  platform::SqlTransaction transaction(db_);
  if (!transaction.ok()) return Fail(db_.error());
  platform::SqlStatement folder = db_.Prepare("INSERT OR IGNORE INTO folders (name) VALUES (?1)");
  platform::SqlStatement put = db_.Prepare(
      "INSERT OR REPLACE INTO parts (folder, name, family, machine, material, thickness, sheet_size, unit, comment, "
      "ncd, utl, modified) SELECT id, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12 FROM folders WHERE name = ?1");
  if (!folder || !put) return Fail(db_.error());
  folder.Bind(1, part.folder);
  put.Bind(1, part.folder).Bind(2, part.name).Bind(3, int64_t{part.family}).Bind(4, part.machine);
  put.Bind(5, part.material).Bind(6, int64_t{part.thickness}).Bind(7, part.sheetSize).Bind(8, part.unit);
  put.Bind(9, part.comment).BindBlob(10, part.ncd).BindBlob(11, part.utl).Bind(12, Now());
  if (folder.Next() != platform::SqlStatement::Step::kDone || put.Next() != platform::SqlStatement::Step::kDone ||
      !transaction.Commit()) {
    return Fail(db_.error());
  }
  return true;
}

bool QdbDatabase::PutSpecialTool(std::string_view name, std::string_view spo, std::string_view comment) {
  if (!IsSafeQdbName(name)) return Fail("\"" + std::string(name) + "\": not a name that can be a file name");
  platform::SqlStatement put =
      db_.Prepare("INSERT OR REPLACE INTO special_tools (name, spo, comment) VALUES (?1, ?2, ?3)");
  if (!put) return Fail(db_.error());
  put.Bind(1, name).BindBlob(2, spo).Bind(3, comment);
  return put.Next() == platform::SqlStatement::Step::kDone || Fail(db_.error());
}

}  // namespace talmiro::suite
