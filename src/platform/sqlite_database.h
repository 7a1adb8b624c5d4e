// A SQLite 3 database file opened through a DOS path: RAII handles for the connection and its
// prepared statements, bind/step/column access, transactions and a busy timeout, so that
// several programs on one machine can share the file (write-ahead log).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace talmiro::platform {

class SqliteDatabase;

class SqlStatement {
 public:
  enum class Step { kRow, kDone, kError };

  SqlStatement() = default;
  ~SqlStatement();
  SqlStatement(SqlStatement&& other) noexcept;
  SqlStatement& operator=(SqlStatement&& other) noexcept;
  SqlStatement(const SqlStatement&) = delete;
  SqlStatement& operator=(const SqlStatement&) = delete;

  explicit operator bool() const { return statement_ != nullptr; }

  // Parameters count from 1. Texts and blobs are copied.
  SqlStatement& Bind(int index, std::string_view text);
  SqlStatement& Bind(int index, int64_t value);
  SqlStatement& BindBlob(int index, std::string_view bytes);
  Step Next();
  // Makes the statement ready to run again with new parameters.
  void Reset();

  // Columns count from 0.
  int64_t Int(int column) const;
  // The column's bytes (text or blob) exactly as stored.
  std::string Text(int column) const;
  bool IsNull(int column) const;

 private:
  friend class SqliteDatabase;
  SqlStatement(sqlite3_stmt* statement, SqliteDatabase* owner) : statement_(statement), owner_(owner) {}
  sqlite3_stmt* statement_ = nullptr;
  SqliteDatabase* owner_ = nullptr;
};

class SqliteDatabase {
 public:
  enum class OpenMode { kExisting, kCreate };

  SqliteDatabase() = default;
  ~SqliteDatabase();
  SqliteDatabase(SqliteDatabase&& other) noexcept;
  SqliteDatabase& operator=(SqliteDatabase&& other) noexcept;
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  // Opens the database file `path` (a DOS path, or a host path starting with '/') read-write;
  // kExisting refuses to create it. Waits up to `busyMillis` for another writer, switches to
  // the write-ahead log and checks that the file really is a database. False with error() set.
  bool Open(std::string_view path, OpenMode mode, int busyMillis = 5000);
  void Close();
  bool IsOpen() const { return db_ != nullptr; }

  // A statement; an empty one (error() set) when the text does not compile.
  SqlStatement Prepare(std::string_view sql);
  // Runs one or more statements that return no rows.
  bool Execute(std::string_view sql);
  int64_t LastInsertId() const;

  // The last failure in a sentence, and whether it was another program holding the database.
  const std::string& error() const { return error_; }
  bool busy() const { return busy_; }

 private:
  friend class SqlStatement;
  void Fail(int code, std::string_view what);
  sqlite3* db_ = nullptr;
  std::string error_;
  bool busy_ = false;
};

// BEGIN IMMEDIATE ... COMMIT, rolled back when it goes out of scope uncommitted.
class SqlTransaction {
 public:
  explicit SqlTransaction(SqliteDatabase& db);
  ~SqlTransaction();
  SqlTransaction(const SqlTransaction&) = delete;
  SqlTransaction& operator=(const SqlTransaction&) = delete;
  bool ok() const { return open_; }
  bool Commit();

 private:
  SqliteDatabase& db_;
  bool open_ = false;
};

}  // namespace talmiro::platform
