// The parts database in a SQLite file: names compared with NOCASE, the files as blobs.
#include "platform/sqlite_database.h"
#include "suite/qdb_store.h"

namespace talmiro::suite {
namespace {

using platform::SqlStatement;
using Step = platform::SqlStatement::Step;

// NOCASE is declared on the columns, so comparisons, ORDER BY and the unique constraints use it
// without the statements naming it. It folds ASCII letters only: "abc" and "ABC" are one folder,
// "ä" and "Ä" are two. UNIQUE (folder, name) lets the same part name stand in different folders,
// and it is the constraint that PutPart's ON CONFLICT relies on.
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

// Operations prepare a statement, bind its numbered parameters and step through it, where kRow
// means data, kDone the end and anything else a failure. Single lookups turn these into kYes, kNo
// and kFailed, and the lists go through Rows. The statements live only for their call, except the
// one of Part, which is kept between calls and must be reset before it is used again. CreateSchema
// and PutPart group their writes in a transaction.
class SqliteStore final : public QdbStore {
 public:
  explicit SqliteStore(platform::SqliteDatabase db) : db_(std::move(db)) {}

  bool CreateSchema(int version) override {
    platform::SqlTransaction transaction(db_);
    return transaction.ok() && db_.Execute(kSchema) && PutSetting("schema_version", std::to_string(version)) &&
           transaction.Commit();
  }

  QdbFound Setting(std::string_view key, std::string& value) override {
    // Preparing a SELECT on a missing table fails, so the catalogue is asked first and a file
    // without the schema gives kNo. count(*) yields one row even when nothing matches, which is
    // why any other step here is a failure.
    SqlStatement table = db_.Prepare("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'settings'");
    if (!table || table.Next() != Step::kRow) return QdbFound::kFailed;
    if (table.Int(0) == 0) return QdbFound::kNo;
    SqlStatement query = db_.Prepare("SELECT value FROM settings WHERE key = ?1");
    if (!query) return QdbFound::kFailed;
    query.Bind(1, key);
    const Step step = query.Next();
    if (step == Step::kRow) value = query.Text(0);
    return step == Step::kRow ? QdbFound::kYes : step == Step::kDone ? QdbFound::kNo : QdbFound::kFailed;
  }

  bool PutSetting(std::string_view key, std::string_view value) override {
    // OR REPLACE deletes the row with the same key and inserts a new one. That loses nothing here,
    // since both columns are given and no other table refers to a setting.
    SqlStatement put = db_.Prepare("INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)");
    return put && put.Bind(1, key).Bind(2, value).Next() == Step::kDone;
  }

  bool Folders(std::vector<std::string>& folders) override {
    folders.clear();
    SqlStatement query = db_.Prepare("SELECT name FROM folders ORDER BY name");
    return Rows(query, [&] { folders.push_back(query.Text(0)); });
  }

  bool ListParts(std::string_view folder, int family, std::vector<QdbListedPart>& parts) override {
    parts.clear();
    // Each parameter is used twice but bound once, as ?1 and ?2 are numbered. The comparison with
    // f.name takes the column's NOCASE, so "abc" finds a folder stored as "ABC".
    SqlStatement query = db_.Prepare(
        "SELECT p.id, f.name, p.name, p.material, p.thickness, p.machine, p.family FROM parts p "
        "JOIN folders f ON f.id = p.folder WHERE (?1 = '' OR f.name = ?1) AND (?2 = 0 OR p.family = ?2) "
        "ORDER BY f.name, p.name");
    if (!query) return false;
    query.Bind(1, folder).Bind(2, int64_t{family});
    return Rows(query, [&] {
      QdbListedPart& part = parts.emplace_back();
      part.id = query.Int(0);
      part.folder = query.Text(1);
      part.name = query.Text(2);
      part.material = query.Text(3);
      part.thickness = static_cast<int32_t>(query.Int(4));
      part.machine = query.Text(5);
      part.family = static_cast<int>(query.Int(6));
    });
  }

  QdbFound Part(int64_t id, bool withFiles, int64_t maxBytes, QdbStoredPart& part) override {
    // A load reads each chosen part several times: the statement is compiled once.
    if (partQuery_) {
      // SQLite refuses new bindings on a statement that has been stepped and not reset. This
      // covers the calls that returned below before reaching the Reset at the end. If preparing
      // failed last time, partQuery_ tests false and is prepared anew.
      partQuery_.Reset();
    } else {
      partQuery_ = db_.Prepare(
          "SELECT f.name, p.name, p.material, p.machine, p.sheet_size, p.thickness, p.unit, p.comment, p.family, "
          "length(p.ncd), length(p.utl), "
          "CASE WHEN ?2 AND length(p.ncd) <= ?3 AND length(p.utl) <= ?3 THEN p.ncd END, "
          "CASE WHEN ?2 AND length(p.ncd) <= ?3 AND length(p.utl) <= ?3 THEN p.utl END "
          "FROM parts p JOIN folders f ON f.id = p.folder WHERE p.id = ?1");
    }
    SqlStatement& query = partQuery_;
    if (!query) return QdbFound::kFailed;
    // All three parameters are bound on each call, because a reset keeps the old bindings.
    query.Bind(1, id).Bind(2, int64_t{withFiles}).Bind(3, maxBytes);
    const Step step = query.Next();
    if (step != Step::kRow) return step == Step::kDone ? QdbFound::kNo : QdbFound::kFailed;
    QdbPartData& data = part.data;
    data.folder = query.Text(0);
    data.name = query.Text(1);
    data.material = query.Text(2);
    data.machine = query.Text(3);
    data.sheetSize = query.Text(4);
    data.thickness = static_cast<int32_t>(query.Int(5));
    data.unit = query.Text(6);
    data.comment = query.Text(7);
    data.family = static_cast<int>(query.Int(8));
    // Filled in whether or not the files were selected. If either size is over maxBytes both files
    // are NULL, so with a limit of 1000 a part of 1000 and 1000 bytes comes with its files, and
    // one of 10 and 1001 bytes comes without either.
    part.ncdBytes = query.Int(9);
    part.utlBytes = query.Int(10);
    part.ncd = query.Text(11);
    part.utl = query.Text(12);
    // Reset ends the read, so the next one sees what other programs wrote since.
    query.Reset();
    return QdbFound::kYes;
  }

  bool PutPart(const QdbNewPart& part, std::string_view modified) override {
    platform::SqlTransaction transaction(db_);
    if (!transaction.ok()) return false;
    // Both statements are declared after the transaction, so on every return they are destroyed
    // before it.
    SqlStatement folder = db_.Prepare("INSERT OR IGNORE INTO folders (name) VALUES (?1)");
    // The WHERE clause also serves the parser: after a SELECT without one, SQLite would take the
    // ON of ON CONFLICT for a join condition.
    SqlStatement put = db_.Prepare(
        "INSERT INTO parts (folder, name, family, machine, material, thickness, sheet_size, unit, comment, ncd, utl, "
        "modified) SELECT id, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12 FROM folders WHERE name = ?1 "
        // A replaced part keeps its id, so a browser that lists it still reads it.
        "ON CONFLICT (folder, name) DO UPDATE SET name = excluded.name, family = excluded.family, "
        "machine = excluded.machine, material = excluded.material, thickness = excluded.thickness, "
        "sheet_size = excluded.sheet_size, unit = excluded.unit, comment = excluded.comment, ncd = excluded.ncd, "
        "utl = excluded.utl, modified = excluded.modified");
    if (!folder || !put) return false;
    folder.Bind(1, part.folder);
    put.Bind(1, part.folder).Bind(2, part.name).Bind(3, int64_t{part.family}).Bind(4, part.machine);
    put.Bind(5, part.material).Bind(6, int64_t{part.thickness}).Bind(7, part.sheetSize).Bind(8, part.unit);
    put.Bind(9, part.comment).BindBlob(10, part.ncd).BindBlob(11, part.utl).Bind(12, modified);
    // The order matters: the second statement reads the folder's id from the row that the first
    // one makes sure of. Without that row it would insert nothing and still end in kDone.
    return folder.Next() == Step::kDone && put.Next() == Step::kDone && transaction.Commit();
  }

  bool SpecialTools(std::vector<std::string>& names) override {
    names.clear();
    SqlStatement query = db_.Prepare("SELECT name FROM special_tools ORDER BY name");
    return Rows(query, [&] { names.push_back(query.Text(0)); });
  }

  QdbFound SpecialToolSpo(std::string_view name, int64_t maxBytes, std::string& spo, int64_t& bytes) override {
    // The length is returned in either case, the contents only up to the limit, so kYes with
    // `bytes` above maxBytes means a tool that exists but was not read.
    SqlStatement query =
        db_.Prepare("SELECT length(spo), CASE WHEN length(spo) <= ?2 THEN spo END FROM special_tools WHERE name = ?1");
    if (!query) return QdbFound::kFailed;
    query.Bind(1, name).Bind(2, maxBytes);
    const Step step = query.Next();
    if (step != Step::kRow) return step == Step::kDone ? QdbFound::kNo : QdbFound::kFailed;
    bytes = query.Int(0);
    spo = query.Text(1);
    return QdbFound::kYes;
  }

  bool PutSpecialTool(std::string_view name, std::string_view spo, std::string_view comment) override {
    SqlStatement put = db_.Prepare("INSERT OR REPLACE INTO special_tools (name, spo, comment) VALUES (?1, ?2, ?3)");
    return put && put.Bind(1, name).BindBlob(2, spo).Bind(3, comment).Next() == Step::kDone;
  }

  const std::string& error() const override { return db_.error(); }
  bool busy() const override { return db_.busy(); }

 private:
  // Calls `each` once per row, while the statement stands on that row. A failed prepare returns
  // false before any step. A failure partway also returns false, but the rows already handed over
  // stay in the caller's list, so the list counts as complete only on true.
  template <typename Each>
  static bool Rows(SqlStatement& query, Each each) {
    if (!query) return false;
    Step step;
    while ((step = query.Next()) == Step::kRow) each();
    return step == Step::kDone;
  }

  platform::SqliteDatabase db_;
  // Declared after db_ so that it is destroyed first: a SQLite statement has to be finalized
  // before its connection closes.
  SqlStatement partQuery_;
};

}  // namespace

// The schema is not written here, even with `create`; that takes a call to CreateSchema on the
// returned store. `error` is left alone on success.
std::unique_ptr<QdbStore> OpenSqliteStore(std::string_view path, bool create, int busyMillis, std::string& error) {
  platform::SqliteDatabase db;
  const auto mode = create ? platform::SqliteDatabase::OpenMode::kCreate : platform::SqliteDatabase::OpenMode::kExisting;
  if (!db.Open(path, mode, busyMillis)) {
    error = db.error();
    return nullptr;
  }
  return std::make_unique<SqliteStore>(std::move(db));
}

}  // namespace talmiro::suite
