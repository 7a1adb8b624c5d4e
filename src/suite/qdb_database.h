// The parts database itself: schema version 1 over SQLite (folders, parts with their NCD and
// UTL files, special tools with their SPO files, settings), opened without creating it and
// checked for its version; the reads the client needs and the writes of the administration.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sqlite_database.h"
#include "suite/qdb_client.h"

namespace talmiro::suite {

constexpr int kQdbSchemaVersion = 1;
// A part's NCD or UTL file, a special tool's SPO file: larger ones are refused.
constexpr size_t kQdbMaxFileBytes = size_t{4} << 20;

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

class QdbDatabase {
 public:
  // Opens an existing database and checks its schema version; false with error() set.
  bool Open(std::string_view path);
  // Creates a new database file with schema version 1 (refused when the file exists).
  bool Create(std::string_view path);
  void Close() { db_.Close(); }
  bool IsOpen() const { return db_.IsOpen(); }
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
  platform::SqliteDatabase db_;
  std::string path_;
  std::string error_;
};

}  // namespace talmiro::suite
