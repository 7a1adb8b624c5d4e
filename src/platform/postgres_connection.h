// A connection to a PostgreSQL server through libpq, named by a postgresql:// URL: RAII handles
// for the connection and its results, parameters passed apart from the statement text, results
// read in binary form (a blob comes back byte for byte), transactions, and the URL's password
// kept out of every text shown.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct pg_conn;
struct pg_result;

namespace talmiro::platform {

// Whether a server setting names a PostgreSQL server ("postgresql://" or "postgres://").
bool IsPostgresUrl(std::string_view text);
// The URL with its password (in the user part or as a password= parameter) left out; any other
// text unchanged. What is shown or stored; the password belongs in ~/.pgpass or PGPASSFILE.
std::string WithoutPassword(std::string_view url);

class PgParams {
 public:
  // Texts go as they are (up to a NUL byte), numbers as decimal text, blobs as binary bytes.
  PgParams& Text(std::string_view text);
  PgParams& Int(int64_t value);
  PgParams& Blob(std::string_view bytes);

 private:
  friend class PgConnection;
  std::vector<std::string> values_;
  std::vector<int> formats_;
};

class PgResult {
 public:
  PgResult() = default;
  ~PgResult();
  PgResult(PgResult&& other) noexcept;
  PgResult& operator=(PgResult&& other) noexcept;
  PgResult(const PgResult&) = delete;
  PgResult& operator=(const PgResult&) = delete;

  // Whether the statement succeeded.
  explicit operator bool() const { return ok_; }
  int Rows() const;
  // Rows and columns count from 0. A text or blob column's bytes exactly as sent.
  std::string Text(int row, int column) const;
  // A smallint, integer or bigint column; 0 for NULL or another type.
  int64_t Int(int row, int column) const;
  bool IsNull(int row, int column) const;

 private:
  friend class PgConnection;
  PgResult(pg_result* result, bool ok) : result_(result), ok_(ok) {}
  pg_result* result_ = nullptr;
  bool ok_ = false;
};

class PgConnection {
 public:
  PgConnection() = default;
  ~PgConnection();
  PgConnection(PgConnection&& other) noexcept;
  PgConnection& operator=(PgConnection&& other) noexcept;
  PgConnection(const PgConnection&) = delete;
  PgConnection& operator=(const PgConnection&) = delete;

  // Connects to the server the URL names (a libpq connection URI), waiting at most
  // `timeoutSeconds` unless the URL sets connect_timeout. Texts travel as Latin-1. False with
  // error() set.
  bool Open(std::string_view url, int timeoutSeconds = 10);
  void Close();
  bool IsOpen() const { return conn_ != nullptr; }

  // Runs one statement with $1, $2 ... parameters; results come in binary form.
  PgResult Exec(std::string_view sql, const PgParams& params = {});
  // Runs one or more statements without parameters or rows.
  bool Execute(std::string_view sql);

  // The last failure in one line (the URL's password never in it), and its SQLSTATE code.
  const std::string& error() const { return error_; }
  const std::string& sqlState() const { return sqlState_; }

 private:
  void Fail(std::string text, std::string state = {});
  // Whether a statement's result is a success; otherwise the failure is noted.
  bool Succeeded(const pg_result* result);
  pg_conn* conn_ = nullptr;
  std::string password_;
  std::string error_;
  std::string sqlState_;
};

// BEGIN ... COMMIT, rolled back when it goes out of scope uncommitted.
class PgTransaction {
 public:
  explicit PgTransaction(PgConnection& connection);
  ~PgTransaction();
  PgTransaction(const PgTransaction&) = delete;
  PgTransaction& operator=(const PgTransaction&) = delete;
  bool ok() const { return open_; }
  bool Commit();

 private:
  PgConnection& connection_;
  bool open_ = false;
};

}  // namespace talmiro::platform
