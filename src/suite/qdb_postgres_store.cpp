// The parts database on a PostgreSQL server: names compared without regard to case through
// lower() under the "C" collation (ASCII letters only, as a file's NOCASE does), the files as
// bytea. Texts travel as Latin-1 whatever the database's own encoding.
#include "platform/postgres_connection.h"
#include "suite/qdb_store.h"

namespace talmiro::suite {
namespace {

using platform::PgParams;
using platform::PgResult;

// A name's key: what two names equal without regard to case share.
#define QDB_KEY(column) "lower(" column " COLLATE \"C\")"

// Uniqueness without regard to case comes from indexes on the key expression, since the columns
// themselves are plain TEXT. The ON CONFLICT targets further down must repeat that same
// expression, or PostgreSQL finds no unique index to match and refuses the statement. The tables
// are created without IF NOT EXISTS, so running this on a database that already has them fails
// instead of passing over them.
constexpr std::string_view kSchema =
    "CREATE TABLE settings (key TEXT NOT NULL, value TEXT NOT NULL);"
    "CREATE UNIQUE INDEX settings_key ON settings (" QDB_KEY("key") ");"
    "CREATE TABLE folders (id BIGSERIAL PRIMARY KEY, name TEXT NOT NULL);"
    "CREATE UNIQUE INDEX folders_name ON folders (" QDB_KEY("name") ");"
    "CREATE TABLE parts ("
    "  id BIGSERIAL PRIMARY KEY,"
    "  folder BIGINT NOT NULL REFERENCES folders(id),"
    "  name TEXT NOT NULL,"
    "  family INTEGER NOT NULL CHECK (family IN (10, 15, 20)),"
    "  machine TEXT NOT NULL DEFAULT '',"
    "  material TEXT NOT NULL DEFAULT '',"
    "  thickness INTEGER NOT NULL DEFAULT 0,"
    "  sheet_size TEXT NOT NULL DEFAULT '',"
    "  unit TEXT NOT NULL DEFAULT 'mm' CHECK (unit IN ('mm', 'inch')),"
    "  comment TEXT NOT NULL DEFAULT '',"
    "  ncd BYTEA NOT NULL,"
    "  utl BYTEA NOT NULL,"
    "  modified TEXT NOT NULL);"
    "CREATE UNIQUE INDEX parts_name ON parts (folder, " QDB_KEY("name") ");"
    "CREATE INDEX parts_by_family ON parts (folder, family, " QDB_KEY("name") ");"
    "CREATE TABLE special_tools (name TEXT NOT NULL, spo BYTEA NOT NULL, comment TEXT NOT NULL DEFAULT '');"
    "CREATE UNIQUE INDEX special_tools_name ON special_tools (" QDB_KEY("name") ");";

// Each operation sends its SQL over the one connection the store owns and copies the rows into the
// caller's objects. Lookups of a single row tell a failed statement (kFailed) from an empty result
// (kNo) by testing the result before its row count, and the list operations return false on
// failure. CreateSchema and PutPart write with several statements and so run them in a
// transaction; the other writes are one statement each.
class PostgresStore final : public QdbStore {
 public:
  explicit PostgresStore(platform::PgConnection connection) : db_(std::move(connection)) {}

  // The chain stops at the first failure, so Commit is reached only when both the tables and the
  // version are written. PutSetting uses the same connection and therefore runs inside this
  // transaction, where the new settings table is already visible.
  bool CreateSchema(int version) override {
    platform::PgTransaction transaction(db_);
    return transaction.ok() && db_.Execute(kSchema) && PutSetting("schema_version", std::to_string(version)) &&
           transaction.Commit();
  }

  QdbFound Setting(std::string_view key, std::string& value) override {
    // to_regclass gives NULL for an unknown table, where naming the table in a SELECT would be an
    // error. Without this step a database that has no schema yet would come back as kFailed
    // instead of kNo.
    const PgResult table = db_.Exec("SELECT CASE WHEN to_regclass('settings') IS NULL THEN 0 ELSE 1 END");
    if (!table) return QdbFound::kFailed;
    if (table.Int(0, 0) == 0) return QdbFound::kNo;
    const PgResult query =
        db_.Exec("SELECT value FROM settings WHERE " QDB_KEY("key") " = " QDB_KEY("$1::text"), PgParams().Text(key));
    if (!query) return QdbFound::kFailed;
    if (query.Rows() == 0) return QdbFound::kNo;
    value = query.Text(0, 0);
    return QdbFound::kYes;
  }

  // A row whose key differs only in case is updated and takes the new spelling too: with "Unit"
  // stored, putting "UNIT" leaves one row, now spelled "UNIT".
  bool PutSetting(std::string_view key, std::string_view value) override {
    return static_cast<bool>(db_.Exec("INSERT INTO settings (key, value) VALUES ($1, $2) ON CONFLICT ((" QDB_KEY(
                                          "key") ")) DO UPDATE SET key = EXCLUDED.key, value = EXCLUDED.value",
                                      PgParams().Text(key).Text(value)));
  }

  bool Folders(std::vector<std::string>& folders) override {
    folders.clear();
    const PgResult query = db_.Exec("SELECT name FROM folders ORDER BY " QDB_KEY("name"));
    for (int row = 0; row < query.Rows(); ++row) folders.push_back(query.Text(row, 0));
    return static_cast<bool>(query);
  }

  bool ListParts(std::string_view folder, int family, std::vector<QdbListedPart>& parts) override {
    parts.clear();
    // An empty folder or a family of 0 makes its half of the condition true for every row: ("",
    // 10) lists family 10 in all folders, ("abc", 0) everything in a folder stored as "ABC". The
    // order is that of the lower-case keys, so "b1" comes after "A2".
    const PgResult query = db_.Exec(
        "SELECT p.id, f.name, p.name, p.material, p.thickness, p.machine, p.family FROM parts p "
        "JOIN folders f ON f.id = p.folder "
        "WHERE ($1::text = '' OR " QDB_KEY("f.name") " = " QDB_KEY("$1::text") ") AND ($2::int = 0 OR p.family = $2::int) "
        "ORDER BY " QDB_KEY("f.name") ", " QDB_KEY("p.name"),
        PgParams().Text(folder).Int(family));
    for (int row = 0; row < query.Rows(); ++row) {
      QdbListedPart& part = parts.emplace_back();
      part.id = query.Int(row, 0);
      part.folder = query.Text(row, 1);
      part.name = query.Text(row, 2);
      part.material = query.Text(row, 3);
      part.thickness = static_cast<int32_t>(query.Int(row, 4));
      part.machine = query.Text(row, 5);
      part.family = static_cast<int>(query.Int(row, 6));
    }
    return static_cast<bool>(query);
  }

  QdbFound Part(int64_t id, bool withFiles, int64_t maxBytes, QdbStoredPart& part) override {
    // The two CASE expressions carry the same condition, so the files come both or not at all, and
    // a file over the limit is not sent by the server. With a limit of 1000 and files of 400 and
    // 1200 bytes both are NULL, while the lengths still arrive as 400 and 1200.
    const PgResult query = db_.Exec(
        "SELECT f.name, p.name, p.material, p.machine, p.sheet_size, p.thickness, p.unit, p.comment, p.family, "
        "length(p.ncd), length(p.utl), "
        "CASE WHEN $2::int = 1 AND length(p.ncd) <= $3::bigint AND length(p.utl) <= $3::bigint THEN p.ncd END, "
        "CASE WHEN $2::int = 1 AND length(p.ncd) <= $3::bigint AND length(p.utl) <= $3::bigint THEN p.utl END "
        "FROM parts p JOIN folders f ON f.id = p.folder WHERE p.id = $1::bigint",
        PgParams().Int(id).Int(withFiles ? 1 : 0).Int(maxBytes));
    if (!query) return QdbFound::kFailed;
    if (query.Rows() == 0) return QdbFound::kNo;
    QdbPartData& data = part.data;
    data.folder = query.Text(0, 0);
    data.name = query.Text(0, 1);
    data.material = query.Text(0, 2);
    data.machine = query.Text(0, 3);
    data.sheetSize = query.Text(0, 4);
    data.thickness = static_cast<int32_t>(query.Int(0, 5));
    data.unit = query.Text(0, 6);
    data.comment = query.Text(0, 7);
    data.family = static_cast<int>(query.Int(0, 8));
    // The sizes are filled in even when the files were not asked for or were too large. kYes means
    // only that the part exists; a caller that wants the files has to compare both sizes with its
    // limit.
    part.ncdBytes = query.Int(0, 9);
    part.utlBytes = query.Int(0, 10);
    part.ncd = query.Text(0, 11);
    part.utl = query.Text(0, 12);
    return QdbFound::kYes;
  }

  bool PutPart(const QdbNewPart& part, std::string_view modified) override {
    platform::PgTransaction transaction(db_);
    if (!transaction.ok()) return false;
    // An existing folder is left as it is, with its stored spelling: putting a part into "ABC"
    // when "Abc" is there adds no row. The conflict is no error, so the transaction goes on.
    if (!db_.Exec("INSERT INTO folders (name) VALUES ($1) ON CONFLICT ((" QDB_KEY("name") ")) DO NOTHING",
                  PgParams().Text(part.folder))) {
      return false;
    }
    // The folder's id is selected by name, because the insert above may have added nothing and so
    // has no id to give. That insert must come first: without a folder row the SELECT yields no
    // rows, and the statement succeeds without storing the part. A conflict updates the row in
    // place, which keeps its id but takes the new spelling of the name. A family or unit outside
    // the CHECK lists fails here, before Commit, so a folder added above is not kept either.
    const PgResult put = db_.Exec(
        "INSERT INTO parts (folder, name, family, machine, material, thickness, sheet_size, unit, comment, ncd, utl, "
        "modified) SELECT id, $2, $3::int, $4, $5, $6::int, $7, $8, $9, $10::bytea, $11::bytea, $12 FROM folders "
        "WHERE " QDB_KEY("name") " = " QDB_KEY("$1::text") " "
        "ON CONFLICT (folder, (" QDB_KEY("name") ")) DO UPDATE SET name = EXCLUDED.name, family = EXCLUDED.family, "
        "machine = EXCLUDED.machine, material = EXCLUDED.material, thickness = EXCLUDED.thickness, "
        "sheet_size = EXCLUDED.sheet_size, unit = EXCLUDED.unit, comment = EXCLUDED.comment, ncd = EXCLUDED.ncd, "
        "utl = EXCLUDED.utl, modified = EXCLUDED.modified",
        PgParams()
            .Text(part.folder)
            .Text(part.name)
            .Int(part.family)
            .Text(part.machine)
            .Text(part.material)
            .Int(part.thickness)
            .Text(part.sheetSize)
            .Text(part.unit)
            .Text(part.comment)
            .Blob(part.ncd)
            .Blob(part.utl)
            .Text(modified));
    return put && transaction.Commit();
  }

  bool SpecialTools(std::vector<std::string>& names) override {
    names.clear();
    const PgResult query = db_.Exec("SELECT name FROM special_tools ORDER BY " QDB_KEY("name"));
    for (int row = 0; row < query.Rows(); ++row) names.push_back(query.Text(row, 0));
    return static_cast<bool>(query);
  }

  QdbFound SpecialToolSpo(std::string_view name, int64_t maxBytes, std::string& spo, int64_t& bytes) override {
    // A tool over the limit still gives kYes: with a limit of 100 and 150 stored bytes, `bytes`
    // becomes 150 and the contents are NULL in the result. The caller tells this case by comparing
    // `bytes` with its limit.
    const PgResult query = db_.Exec(
        "SELECT length(spo), CASE WHEN length(spo) <= $2::bigint THEN spo END FROM special_tools "
        "WHERE " QDB_KEY("name") " = " QDB_KEY("$1::text"),
        PgParams().Text(name).Int(maxBytes));
    if (!query) return QdbFound::kFailed;
    if (query.Rows() == 0) return QdbFound::kNo;
    bytes = query.Int(0, 0);
    spo = query.Text(0, 1);
    return QdbFound::kYes;
  }

  bool PutSpecialTool(std::string_view name, std::string_view spo, std::string_view comment) override {
    return static_cast<bool>(
        db_.Exec("INSERT INTO special_tools (name, spo, comment) VALUES ($1, $2::bytea, $3) ON CONFLICT ((" QDB_KEY(
                     "name") ")) DO UPDATE SET name = EXCLUDED.name, spo = EXCLUDED.spo, comment = EXCLUDED.comment",
                 PgParams().Text(name).Blob(spo).Text(comment)));
  }

  const std::string& error() const override { return db_.error(); }
  // A server makes a second writer wait for the first; nothing is ever refused as busy.
  bool busy() const override { return false; }

 private:
  platform::PgConnection db_;
};

#undef QDB_KEY

}  // namespace

// Only connects: the schema is neither checked nor created here. `error` is written on failure
// alone.
std::unique_ptr<QdbStore> OpenPostgresStore(std::string_view url, std::string& error) {
  platform::PgConnection connection;
  if (!connection.Open(url)) {
    error = connection.error();
    return nullptr;
  }
  return std::make_unique<PostgresStore>(std::move(connection));
}

}  // namespace talmiro::suite
