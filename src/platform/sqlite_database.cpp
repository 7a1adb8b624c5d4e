/*
 * Wraps SQLite connections, prepared statements and transactions so that their handles are
 * released by destructors. Open sets up a connection, Prepare compiles a statement tied to it, and
 * the caller binds values, steps with Next and reads columns while a row is current. Failures of
 * stepping, preparing and executing end up as text and a busy flag in the database object, which a
 * statement reaches through its owner pointer. SqlTransaction brackets such work and rolls back
 * unless committed.
 */
#include "platform/sqlite_database.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/dos_path.h"

namespace talmiro::platform {

SqlStatement::~SqlStatement() { sqlite3_finalize(statement_); }

SqlStatement::SqlStatement(SqlStatement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)), owner_(other.owner_) {}

SqlStatement& SqlStatement::operator=(SqlStatement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(statement_);
    statement_ = std::exchange(other.statement_, nullptr);
    owner_ = other.owner_;
  }
  return *this;
}

SqlStatement& SqlStatement::Bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text need not outlive this call.
  // Indexes count from 1.
  sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  return *this;
}

SqlStatement& SqlStatement::Bind(int index, int64_t value) {
  sqlite3_bind_int64(statement_, index, value);
  return *this;
}

SqlStatement& SqlStatement::BindBlob(int index, std::string_view bytes) {
  // A zero-length blob is still a blob, not NULL.
  if (bytes.empty()) {
    sqlite3_bind_zeroblob(statement_, index, 0);
  } else {
    sqlite3_bind_blob64(statement_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
  }
  return *this;
}

SqlStatement::Step SqlStatement::Next() {
  // A statement that failed to prepare is null; stopping here leaves the message Prepare stored
  // untouched.
  if (statement_ == nullptr) return Step::kError;
  const int code = sqlite3_step(statement_);
  if (code == SQLITE_ROW) return Step::kRow;
  if (code == SQLITE_DONE) return Step::kDone;
  if (owner_ != nullptr) owner_->Fail(code, sqlite3_sql(statement_));
  return Step::kError;
}

void SqlStatement::Reset() {
  sqlite3_reset(statement_);
  // sqlite3_reset alone keeps the old bindings; clearing them makes a parameter not bound again
  // NULL instead of its previous value.
  sqlite3_clear_bindings(statement_);
}

int64_t SqlStatement::Int(int column) const { return sqlite3_column_int64(statement_, column); }

std::string SqlStatement::Text(int column) const {
  // The pointer is fetched before the size, since fetching it may convert the value and so change
  // its length. NULL and an empty value both give an empty text; IsNull tells them apart.
  const void* bytes = sqlite3_column_blob(statement_, column);
  const int size = sqlite3_column_bytes(statement_, column);
  if (bytes == nullptr || size <= 0) return {};
  return std::string(static_cast<const char*>(bytes), static_cast<size_t>(size));
}

bool SqlStatement::IsNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

SqliteDatabase::~SqliteDatabase() { Close(); }

SqliteDatabase::SqliteDatabase(SqliteDatabase&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), error_(std::move(other.error_)), busy_(other.busy_) {}

SqliteDatabase& SqliteDatabase::operator=(SqliteDatabase&& other) noexcept {
  if (this != &other) {
    Close();
    db_ = std::exchange(other.db_, nullptr);
    error_ = std::move(other.error_);
    busy_ = other.busy_;
  }
  return *this;
}

void SqliteDatabase::Close() {
  // Statements are owned by their callers and finalized before the connection closes;
  // sqlite3_close_v2 defers the close until the last one is gone.
  if (db_ != nullptr) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void SqliteDatabase::Fail(int code, std::string_view what) {
  // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
  // 0xff is 5, SQLITE_BUSY.
  busy_ = (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
  error_ = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
  if (!what.empty()) error_ += " (" + std::string(what.substr(0, 60)) + ")";
}

bool SqliteDatabase::Open(std::string_view path, OpenMode mode, int busyMillis) {
  Close();
  error_.clear();
  busy_ = false;
  std::string host;
  if (!path.empty() && path.front() == '/') {
    host = std::string(path);
  } else {
    const HostPath resolved = Dos().Resolve(path);
    if (!resolved.ok()) {
      error_ = std::string(path) + ": " + resolved.reason;
      return false;
    }
    host = resolved.host;
  }
  // NOMUTEX leaves out SQLite's own locking of the connection, so two threads must not use it at
  // once.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (mode == OpenMode::kCreate ? SQLITE_OPEN_CREATE : 0);
  const int code = sqlite3_open_v2(host.c_str(), &db_, flags, nullptr);
  if (code != SQLITE_OK) {
    // A failed open usually still yields a handle that holds the message, so the text is taken
    // before Close releases it.
    error_ = std::string(path) + ": " + (db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
    Close();
    return false;
  }
  sqlite3_extended_result_codes(db_, 1);
  // Set before the first statements, so that they too wait for a lock held elsewhere.
  sqlite3_busy_timeout(db_, busyMillis);
  // The first read of the schema is where a file that is not a database shows itself.
  if (!Execute("PRAGMA journal_mode=WAL; PRAGMA foreign_keys=ON; SELECT count(*) FROM sqlite_master;")) {
    const bool wasBusy = busy_;
    error_ = std::string(path) + ": " + error_;
    Close();
    busy_ = wasBusy;
    return false;
  }
  return true;
}

SqlStatement SqliteDatabase::Prepare(std::string_view sql) {
  sqlite3_stmt* statement = nullptr;
  if (db_ == nullptr) {
    error_ = "the database is not open";
    return {};
  }
  const int code = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
  if (code != SQLITE_OK) {
    Fail(code, sql);
    return {};
  }
  return SqlStatement(statement, this);
}

bool SqliteDatabase::Execute(std::string_view sql) {
  if (db_ == nullptr) {
    error_ = "the database is not open";
    return false;
  }
  // sqlite3_exec needs a NUL-terminated text, which a view does not promise.
  const std::string text(sql);
  char* message = nullptr;
  const int code = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message);
  if (code != SQLITE_OK) {
    busy_ = (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
    error_ = message != nullptr ? message : sqlite3_errstr(code);
    sqlite3_free(message);
    return false;
  }
  return true;
}

int64_t SqliteDatabase::LastInsertId() const { return db_ != nullptr ? sqlite3_last_insert_rowid(db_) : 0; }

// IMMEDIATE takes the write lock at once, so a competing writer shows up here and not halfway
// through the work.
SqlTransaction::SqlTransaction(SqliteDatabase& db) : db_(db) { open_ = db_.Execute("BEGIN IMMEDIATE"); }

SqlTransaction::~SqlTransaction() {
  if (open_) db_.Execute("ROLLBACK");
}

bool SqlTransaction::Commit() {
  if (!open_) return false;
  // Cleared first, so the destructor does not roll back again whatever COMMIT returns.
  open_ = false;
  if (db_.Execute("COMMIT")) return true;
  // A COMMIT refused as busy leaves the transaction open, so it is ended here. A ROLLBACK that
  // succeeds does not touch the error text, and the caller still sees why COMMIT failed.
  db_.Execute("ROLLBACK");
  return false;
}

}  // namespace talmiro::platform
