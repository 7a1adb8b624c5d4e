// The statements of the parts database in one database's own SQL: schema version 1 in a SQLite
// file or on a PostgreSQL server. QdbDatabase keeps the rules that both share (names, families,
// sizes, the schema version) and picks the store by the server setting.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "suite/qdb_client.h"

namespace talmiro::suite {

struct QdbNewPart {
  std::string folder;
  std::string name;
  int family = kQdbPunch;
  std::string machine;
  std::string material;
  int32_t thickness = 0;
  std::string sheetSize;
  std::string unit = "mm";
  std::string comment;
  std::string ncd;
  std::string utl;
};

// A part as stored, its files only when asked for and neither is larger than the limit.
struct QdbStoredPart {
  QdbPartData data;
  int64_t ncdBytes = 0;
  int64_t utlBytes = 0;
  std::string ncd;
  std::string utl;
};

enum class QdbFound { kYes, kNo, kFailed };

class QdbStore {
 public:
  virtual ~QdbStore() = default;

  // Writes the tables of schema version 1 and the version setting in one transaction.
  virtual bool CreateSchema(int version) = 0;
  // kNo when the key, or the settings table itself, is not there.
  virtual QdbFound Setting(std::string_view key, std::string& value) = 0;
  virtual bool PutSetting(std::string_view key, std::string_view value) = 0;

  virtual bool Folders(std::vector<std::string>& folders) = 0;
  // The parts of a folder ("" = every folder, without regard to case) of one family (0 = every
  // family), ordered by folder and name.
  virtual bool ListParts(std::string_view folder, int family, std::vector<QdbListedPart>& parts) = 0;
  virtual QdbFound Part(int64_t id, bool withFiles, int64_t maxBytes, QdbStoredPart& part) = 0;
  // Adds the part's folder when new and adds or replaces the part (folder and name without
  // regard to case), in one transaction.
  virtual bool PutPart(const QdbNewPart& part, std::string_view modified) = 0;

  virtual bool SpecialTools(std::vector<std::string>& names) = 0;
  virtual QdbFound SpecialToolSpo(std::string_view name, int64_t maxBytes, std::string& spo, int64_t& bytes) = 0;
  virtual bool PutSpecialTool(std::string_view name, std::string_view spo, std::string_view comment) = 0;

  // The last failure in a sentence, and whether it was another program holding the database.
  virtual const std::string& error() const = 0;
  virtual bool busy() const = 0;
};

// A database file (DOS or host path); `create` makes a new one. Null with `error` set.
std::unique_ptr<QdbStore> OpenSqliteStore(std::string_view path, bool create, int busyMillis, std::string& error);
// A database on a PostgreSQL server named by a postgresql:// URL. Null with `error` set.
std::unique_ptr<QdbStore> OpenPostgresStore(std::string_view url, std::string& error);

}  // namespace talmiro::suite
