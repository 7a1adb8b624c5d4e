/*
 * Runs SQL on a PostgreSQL server through libpq, whose functions are reached through Libpq(). A
 * connection is opened from a URL; statements then go either through Exec, with parameters and
 * binary results, or through Execute, which reports only success. Both pass their result to
 * Succeeded, and failures end in Fail, which stores a one-line message with the password masked
 * and the SQLSTATE if there is one. PgResult owns what libpq returned and frees it, and
 * PgTransaction rolls back on destruction unless Commit was called.
 */
#include "platform/postgres_connection.h"

#include <utility>

#include "platform/postgres_library.h"

namespace talmiro::platform {
namespace {

// PostgreSQL's type numbers of the integer types read back in binary form.
constexpr Oid kInt2 = 21;
constexpr Oid kInt4 = 23;
constexpr Oid kInt8 = 20;

constexpr std::string_view kSchemes[] = {"postgresql://", "postgres://"};

// Zero doubles as "not a PostgreSQL URL", which the callers test. The match is case-sensitive.
size_t SchemeLength(std::string_view text) {
  for (const std::string_view scheme : kSchemes) {
    if (text.starts_with(scheme)) return scheme.size();
  }
  return 0;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "p%40q" becomes "p@q"; a '%' without two hex digits after it is copied as it stands.
std::string PercentDecoded(std::string_view text) {
  std::string decoded;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
      decoded += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

// The URL's passwords as written (percent-encoded), from the user part and password= parameters.
std::vector<std::string> Passwords(std::string_view url) {
  std::vector<std::string> passwords;
  const size_t start = SchemeLength(url);
  if (start == 0) return passwords;
  const size_t authorityEnd = std::min(url.find_first_of("/?", start), url.size());
  const size_t at = url.substr(0, authorityEnd).find('@', start);
  if (at != std::string_view::npos) {
    const size_t colon = url.substr(0, at).find(':', start);
    if (colon != std::string_view::npos) passwords.emplace_back(url.substr(colon + 1, at - colon - 1));
  }
  const size_t query = url.find('?', start);
  if (query == std::string_view::npos) return passwords;
  std::string_view rest = url.substr(query + 1);
  while (!rest.empty()) {
    const size_t amp = std::min(rest.find('&'), rest.size());
    const std::string_view item = rest.substr(0, amp);
    if (item.starts_with("password=")) passwords.emplace_back(item.substr(9));
    // For the last item amp equals the size, and stepping one further would run past the end of
    // the view.
    rest.remove_prefix(std::min(amp + 1, rest.size()));
  }
  return passwords;
}

// A line break followed by a tab continues the line, other inner breaks separate messages:
// "a\n\tb\nc" becomes "a b; c".
std::string OneLine(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n') {
      line += text[i] == '\t' ? ' ' : text[i];
    } else if (i + 1 < text.size() && text[i + 1] != '\t') {
      line += "; ";
    }
  }
  return line;
}

}  // namespace

bool IsPostgresUrl(std::string_view text) { return SchemeLength(text) != 0; }

std::string WithoutPassword(std::string_view url) {
  const size_t start = SchemeLength(url);
  if (start == 0) return std::string(url);
  std::string result(url.substr(0, start));
  const size_t authorityEnd = std::min(url.find_first_of("/?", start), url.size());
  const size_t at = url.substr(0, authorityEnd).find('@', start);
  size_t from = start;
  if (at != std::string_view::npos) {
    const size_t colon = url.substr(0, at).find(':', start);
    result += url.substr(start, (colon != std::string_view::npos ? colon : at) - start);
    // Copying resumes at the '@' itself, which skips the colon and the password. Without a user
    // part it resumes right after the scheme.
    from = at;
  }
  const size_t query = url.find('?', start);
  result += url.substr(from, std::min(query, url.size()) - from);
  if (query == std::string_view::npos) return result;
  std::string kept;
  std::string_view rest = url.substr(query + 1);
  while (!rest.empty()) {
    const size_t amp = std::min(rest.find('&'), rest.size());
    const std::string_view item = rest.substr(0, amp);
    if (!item.starts_with("password=") && !item.empty()) kept += (kept.empty() ? "" : "&") + std::string(item);
    rest.remove_prefix(std::min(amp + 1, rest.size()));
  }
  if (!kept.empty()) result += "?" + kept;
  return result;
}

PgParams& PgParams::Text(std::string_view text) {
  // libpq reads a text parameter as a C string, so the value ends at its first NUL here already.
  // Each of these methods adds to values_ and formats_ together, as Exec passes them as parallel
  // arrays.
  values_.emplace_back(text.substr(0, text.find('\0')));
  formats_.push_back(0);
  return *this;
}

PgParams& PgParams::Int(int64_t value) {
  values_.push_back(std::to_string(value));
  // Sent as decimal text, so the value suits whatever integer width the server infers for the
  // parameter.
  formats_.push_back(0);
  return *this;
}

PgParams& PgParams::Blob(std::string_view bytes) {
  values_.emplace_back(bytes);
  // Format 1 is binary: libpq then goes by the length, and NUL bytes survive.
  formats_.push_back(1);
  return *this;
}

PgResult::~PgResult() {
  // The check also keeps an empty result from calling Libpq() at all.
  if (result_ != nullptr) Libpq().PQclear(result_);
}

PgResult::PgResult(PgResult&& other) noexcept : result_(std::exchange(other.result_, nullptr)), ok_(other.ok_) {}

PgResult& PgResult::operator=(PgResult&& other) noexcept {
  if (this != &other) {
    if (result_ != nullptr) Libpq().PQclear(result_);
    result_ = std::exchange(other.result_, nullptr);
    ok_ = other.ok_;
  }
  return *this;
}

int PgResult::Rows() const { return result_ != nullptr ? Libpq().PQntuples(result_) : 0; }

std::string PgResult::Text(int row, int column) const {
  if (IsNull(row, column)) return {};
  const PostgresLibrary& pq = Libpq();
  // The length is taken from libpq, so binary values holding NUL bytes come out whole.
  return std::string(pq.PQgetvalue(result_, row, column), static_cast<size_t>(pq.PQgetlength(result_, row, column)));
}

int64_t PgResult::Int(int row, int column) const {
  if (IsNull(row, column)) return 0;
  const PostgresLibrary& pq = Libpq();
  const auto* bytes = reinterpret_cast<const unsigned char*>(pq.PQgetvalue(result_, row, column));
  const int length = pq.PQgetlength(result_, row, column);
  const Oid type = pq.PQftype(result_, column);
  const int expected = type == kInt8 ? 8 : type == kInt4 ? 4 : type == kInt2 ? 2 : 0;
  // Any type but int2, int4 and int8 reads as 0, as NULL does. A numeric column, such as sum()
  // over int8, therefore needs a cast in the SQL; IsNull tells NULL from a real 0.
  if (expected == 0 || length != expected) return 0;
  // Network byte order, sign-extended from its width.
  uint64_t value = bytes[0] & 0x80 ? ~uint64_t{0} : 0;
  // The int2 bytes FF FE start from all ones and end as -2; with int8 the starting bits are
  // shifted out completely.
  for (int i = 0; i < length; ++i) value = (value << 8) | bytes[i];
  return static_cast<int64_t>(value);
}

// Positions past the last row or column count as NULL, so Text and Int may be asked about an empty
// or failed result.
bool PgResult::IsNull(int row, int column) const {
  if (result_ == nullptr || row >= Rows()) return true;
  const PostgresLibrary& pq = Libpq();
  return column >= pq.PQnfields(result_) || pq.PQgetisnull(result_, row, column);
}

PgConnection::~PgConnection() { Close(); }

PgConnection::PgConnection(PgConnection&& other) noexcept
    : conn_(std::exchange(other.conn_, nullptr)),
      password_(std::move(other.password_)),
      error_(std::move(other.error_)),
      sqlState_(std::move(other.sqlState_)) {}

PgConnection& PgConnection::operator=(PgConnection&& other) noexcept {
  if (this != &other) {
    Close();
    conn_ = std::exchange(other.conn_, nullptr);
    password_ = std::move(other.password_);
    error_ = std::move(other.error_);
    sqlState_ = std::move(other.sqlState_);
  }
  return *this;
}

// May be called repeatedly. The error text and state are kept, so a failed Open can close and
// still be explained.
void PgConnection::Close() {
  if (conn_ != nullptr) Libpq().PQfinish(conn_);
  conn_ = nullptr;
}

void PgConnection::Fail(std::string text, std::string state) {
  error_ = OneLine(std::move(text));
  sqlState_ = std::move(state);
  // libpq quotes parts of a URL it cannot parse: a password must not come out that way.
  for (const std::string& secret : {password_, PercentDecoded(password_)}) {
    // An empty string would be found at every position.
    if (secret.empty()) continue;
    for (size_t at = 0; (at = error_.find(secret, at)) != std::string::npos;) {
      error_.replace(at, secret.size(), "****");
      // The search goes on behind the mask; a password of "*" would otherwise be found in its own
      // mask forever.
      at += 4;
    }
  }
}

bool PgConnection::Open(std::string_view url, int timeoutSeconds) {
  Close();
  error_.clear();
  sqlState_.clear();
  password_.clear();
  for (const std::string& password : Passwords(url)) password_ = password;
  if (!IsPostgresUrl(url)) {
    Fail(WithoutPassword(url) + ": not a postgresql:// URL");
    return false;
  }
  // The URL is expanded in place of dbname: its own connect_timeout overrides the one before
  // it, and nothing overrides the encoding after it.
  const std::string dbname(url);
  const std::string timeout = std::to_string(timeoutSeconds);
  const char* const keywords[] = {"connect_timeout", "dbname", "client_encoding", "fallback_application_name", nullptr};
  const char* const values[] = {timeout.c_str(), dbname.c_str(), "LATIN1", "talmiro", nullptr};
  // Checked before the first libpq call of a new connection, as the function pointers are usable
  // only once the library has loaded.
  if (!Libpq().ok()) {
    Fail(WithoutPassword(url) + ": " + Libpq().error);
    return false;
  }
  // The 1 makes libpq expand dbname as a URL instead of taking it for a plain database name.
  conn_ = Libpq().PQconnectdbParams(keywords, values, 1);
  if (conn_ == nullptr) {
    Fail(WithoutPassword(url) + ": out of memory");
    return false;
  }
  if (Libpq().PQstatus(conn_) != CONNECTION_OK) {
    Fail(Libpq().PQerrorMessage(conn_));
    // Closing has to come after Fail, which copies the message: PQfinish frees the connection that
    // owns it.
    Close();
    return false;
  }
  return true;
}

PgResult PgConnection::Exec(std::string_view sql, const PgParams& params) {
  if (conn_ == nullptr) {
    Fail("the database is not open");
    return {};
  }
  const std::string text(sql);
  std::vector<const char*> values;
  std::vector<int> lengths;
  for (const std::string& value : params.values_) {
    // These pointers refer to the strings in params, which must stay unchanged until the call
    // returns.
    values.push_back(value.c_str());
    lengths.push_back(static_cast<int>(value.size()));
  }
  // The null leaves the parameter types to the server. The final 1 asks for binary columns, which
  // PgResult::Int depends on.
  PGresult* result = Libpq().PQexecParams(conn_, text.c_str(), static_cast<int>(values.size()), nullptr,
                                          values.data(), lengths.data(), params.formats_.data(), 1);
  const bool ok = Succeeded(result);
  return PgResult(result, ok);
}

bool PgConnection::Execute(std::string_view sql) {
  if (conn_ == nullptr) {
    Fail("the database is not open");
    return false;
  }
  const std::string text(sql);
  // Wrapped so that the result is freed on return; the false is never looked at.
  const PgResult result(Libpq().PQexec(conn_, text.c_str()), false);
  return Succeeded(result.result_);
}

bool PgConnection::Succeeded(const pg_result* result) {
  // libpq reports a null result as a fatal error. Such a failure has no fields of its own, so the
  // connection's message is used and the state stays empty.
  const ExecStatusType status = Libpq().PQresultStatus(result);
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return true;
  const char* primary = result != nullptr ? Libpq().PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
  const char* state = result != nullptr ? Libpq().PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
  Fail(primary != nullptr ? primary : Libpq().PQerrorMessage(conn_), state != nullptr ? state : "");
  return false;
}

PgTransaction::PgTransaction(PgConnection& connection) : connection_(connection) {
  // When BEGIN fails, open_ stays false: Commit then returns false and the destructor sends
  // nothing. The connection must outlive this object.
  open_ = connection_.Execute("BEGIN");
}

PgTransaction::~PgTransaction() {
  if (open_) connection_.Execute("ROLLBACK");
}

bool PgTransaction::Commit() {
  if (!open_) return false;
  // Cleared before COMMIT is sent, so the destructor does not roll back a second time.
  open_ = false;
  if (connection_.Execute("COMMIT")) return true;
  // A ROLLBACK that succeeds does not touch the stored error, so the reason COMMIT failed can
  // still be read.
  connection_.Execute("ROLLBACK");
  return false;
}

}  // namespace talmiro::platform
