// The parts database itself: schema version 1 (folders, parts with their NCD and UTL files,
// special tools with their SPO files, settings) in a SQLite file or, when the server setting is a
// postgresql:// URL, on a PostgreSQL server; opened without creating it and checked for its
// version; the reads the client needs and the writes of the administration.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "suite/qdb_client.h"
#include "suite/qdb_store.h"

namespace talmiro::suite {

constexpr int kQdbSchemaVersion = 1;
// A part's NCD or UTL file, a special tool's SPO file: larger ones are refused.
constexpr size_t kQdbMaxFileBytes = size_t{4} << 20;
// How long a database file's reader waits for another program's writing to end.
constexpr int kQdbBusyMillis = 5000;

class QdbDatabase {
 public:
  // Opens an existing database (a file path, DOS or host, or a postgresql:// URL) and checks
  // its schema version; false with error() set.
  bool Open(std::string_view server, int busyMillis = kQdbBusyMillis);
  // Creates schema version 1: a new database file (refused when the file exists), or in an
  // empty database on a server (refused when it holds a parts database already).
  bool Create(std::string_view server);
  void Close() { store_.reset(); }
  bool IsOpen() const { return store_ != nullptr; }
  const std::string& error() const { return error_; }

  std::vector<std::string> Folders();
  // The parts of a folder ("" = every folder) of one family (0 = every family), by name.
  bool ListParts(std::string_view folder, int family, std::vector<QdbListedPart>& parts);
  bool Part(int64_t id, QdbPartData& data, std::string* ncd = nullptr, std::string* utl = nullptr);
  std::vector<std::string> SpecialTools();
  bool SpecialToolSpo(std::string_view name, std::string& contents);
  std::optional<std::string> Setting(std::string_view key);

  // Adds or replaces a part (folder and name without regard to case) or a special tool.
  bool PutPart(const QdbNewPart& part);
  bool PutSpecialTool(std::string_view name, std::string_view spo, std::string_view comment);
  bool PutSetting(std::string_view key, std::string_view value);

 private:
  bool Fail(std::string text);
  // The store's failure, after the server's name.
  bool StoreFailed();
  std::unique_ptr<QdbStore> store_;
  std::string name_;  // the server setting as shown: a URL without its password
  std::string error_;
};

}  // namespace talmiro::suite
