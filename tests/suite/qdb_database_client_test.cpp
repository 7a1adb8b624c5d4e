// The parts database client over a database made by the test: a file, and a database on the test
// PostgreSQL server; the same cases run against both.
#include "suite/qdb_database_client.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/dos_path.h"
#include "platform/sqlite_database.h"
#include "platform/postgres_connection.h"
#include "support/postgres_test_cluster.h"
#include "support/test_installation.h"

namespace talmiro::suite {
namespace {

using testing::HostExists;
using testing::PostgresTestDatabase;
using testing::ReadHostFile;
using testing::TestInstallation;
using testing::WriteHostFile;

constexpr const char* kDatabase = "C:\\ZELTA\\QDB\\TEST.QDB";

QdbNewPart NewPart(std::string folder, std::string name, int family, std::string ncd = "N1 G00 X1 Y1\n") {
  QdbNewPart part;
  part.folder = std::move(folder);
  part.name = std::move(name);
  part.family = family;
  part.machine = "SALPUNCH";
  part.material = "SPCC";
  part.thickness = 1600;
  part.sheetSize = "2500-1250";
  part.comment = "comment of " + part.name;
  part.ncd = std::move(ncd);
  part.utl = "5 1 RO 10.000\n";
  return part;
}

enum class Backend { kFile, kServer };

// A database with two folders, three parts and a special tool, and a client set to it.
class QdbClientFixture : public ::testing::Test {
 protected:
  void Fill(const std::string& database) {
    server = database;
    QdbDatabase db;
    ASSERT_TRUE(db.Create(server)) << db.error();
    ASSERT_TRUE(db.PutPart(NewPart("BRACKETS", "B100", kQdbPunch)));
    ASSERT_TRUE(db.PutPart(NewPart("BRACKETS", "B200", kQdbLaser)));
    ASSERT_TRUE(db.PutPart(NewPart("COVERS", "C1", kQdbPunch)));
    ASSERT_TRUE(db.PutSpecialTool("STAR8", std::string_view("spo bytes\0x", 11), "eight-point star"));
    client.SetServer(server);
  }
  TestInstallation installation;
  std::string server;
  QdbDatabaseClient client;
};

class QdbClientTest : public QdbClientFixture, public ::testing::WithParamInterface<Backend> {
 protected:
  void SetUp() override {
    if (GetParam() == Backend::kFile) {
      Fill(kDatabase);
      return;
    }
    pg.emplace();
    TALMIRO_SKIP_WITHOUT_POSTGRES(*pg);
    Fill(pg->url());
  }
  std::optional<PostgresTestDatabase> pg;
};

INSTANTIATE_TEST_SUITE_P(Backends, QdbClientTest, ::testing::Values(Backend::kFile, Backend::kServer),
                         [](const ::testing::TestParamInfo<Backend>& backend) {
                           return backend.param == Backend::kFile ? "File" : "Server";
                         });

class QdbFileClientTest : public QdbClientFixture {
 protected:
  void SetUp() override { Fill(kDatabase); }
};

TEST_P(QdbClientTest, ListsFilteredByFolderAndFamilyAndReportsFamilies) {
  ASSERT_TRUE(client.Connect()) << client.lastError();
  EXPECT_EQ(client.DatabaseFolders(), (std::vector<std::string>{"BRACKETS", "COVERS"}));
  EXPECT_EQ(client.Listing().size(), 3u);
  EXPECT_EQ(client.Families(), kQdbHasPunch | kQdbHasLaser);
  client.SetCurrentFolder("brackets");
  client.SetFamilyFilter(kQdbPunch);
  client.Refresh();
  ASSERT_EQ(client.Listing().size(), 1u);
  EXPECT_EQ(client.Listing()[0].name, "B100");
  EXPECT_EQ(client.Families(), kQdbHasPunch);
  EXPECT_EQ(client.folders().front(), "brackets");
  client.SetFamilyFilter(kQdbFenora);
  client.Refresh();
  EXPECT_EQ(client.Families(), kQdbNothingToReport);
}

TEST_P(QdbClientTest, ChosenPartsGiveDataLocalCopiesAndKeepOnlyListedOnes) {
  ASSERT_TRUE(client.Connect());
  client.Choose({2, 0, 0, 7});
  ASSERT_EQ(client.ChosenCount(), 2);
  int64_t id = 0;
  std::string name;
  ASSERT_TRUE(client.Chosen(0, id, name));
  EXPECT_EQ(name, "C1");
  EXPECT_EQ(client.comment(), "comment of C1");
  QdbPartData data;
  ASSERT_TRUE(client.PartData(id, data));
  EXPECT_EQ(data.sheetSize, "2500-1250");
  EXPECT_EQ(data.thickness, 1600);
  {
    // What another program writes meanwhile is what the next read gives.
    QdbDatabase other;
    ASSERT_TRUE(other.Open(server));
    QdbNewPart changed = NewPart("COVERS", "C1", kQdbPunch);
    changed.sheetSize = "3000-1500";
    ASSERT_TRUE(other.PutPart(changed));
    ASSERT_TRUE(client.PartData(id, data));
    EXPECT_EQ(data.sheetSize, "3000-1500");
  }
  ASSERT_TRUE(client.MakeLocalCopy(id, "C:\\ZELTA\\INP\\~nc\\COVERS"));
  EXPECT_EQ(ReadHostFile(platform::Dos().Resolve("C:\\ZELTA\\INP\\~nc\\COVERS\\C1.ncd").host), "N1 G00 X1 Y1\n");
  EXPECT_EQ(ReadHostFile(platform::Dos().Resolve("C:\\ZELTA\\INP\\~nc\\COVERS\\C1.utl").host), "5 1 RO 10.000\n");
  client.SetCurrentFolder("BRACKETS");
  client.Refresh();
  EXPECT_EQ(client.ChosenCount(), 1);
  std::string spo;
  ASSERT_TRUE(client.SpecialToolSpo("star8", spo));
  EXPECT_EQ(spo, std::string("spo bytes\0x", 11));
  EXPECT_EQ(client.SpecialTools(), std::vector<std::string>{"STAR8"});
}

TEST_F(QdbFileClientTest, BadDatabaseFilesAreRefusedWithAReason) {
  WriteHostFile(installation.driveC() + "/ZELTA/QDB/TEXT.QDB", "this is not a database, just text\n");
  {
    QdbDatabase db;
    ASSERT_TRUE(db.Create("C:\\ZELTA\\QDB\\V2.QDB"));
    ASSERT_TRUE(db.PutSetting("schema_version", "2"));
  }
  struct Case {
    const char* server;
    const char* reason;
  } cases[] = {
      {"C:\\ZELTA\\QDB\\MISSING.QDB", "unable to open"},
      {"C:\\ZELTA\\QDB\\TEXT.QDB", "not a database"},
      {"C:\\ZELTA\\QDB\\V2.QDB", "schema version 2"},
      {"   ", "No parts database"},
  };
  for (const Case& c : cases) {
    QdbDatabaseClient other;
    other.SetServer(c.server);
    EXPECT_FALSE(other.Connect()) << c.server;
    EXPECT_NE(other.lastError().find(c.reason), std::string::npos) << c.server << ": " << other.lastError();
    EXPECT_EQ(other.Families(), kQdbNothingToReport);
    EXPECT_FALSE(other.MakeLocalCopy(1, "C:\\ZELTA\\INP\\~nc"));
  }
  EXPECT_FALSE(HostExists(installation.driveC() + "/ZELTA/QDB/MISSING.QDB"));
}

TEST_F(QdbFileClientTest, AWriterHoldingTheDatabaseDoesNotStopReadersAndWritersWait) {
  platform::SqliteDatabase writer;
  ASSERT_TRUE(writer.Open(kDatabase, platform::SqliteDatabase::OpenMode::kExisting, 0));
  ASSERT_TRUE(writer.Execute("BEGIN IMMEDIATE; UPDATE parts SET comment = 'held' WHERE name = 'B100';"));
  // The write-ahead log lets a reader list while another program writes.
  ASSERT_TRUE(client.Connect()) << client.lastError();
  EXPECT_EQ(client.Listing().size(), 3u);
  QdbDatabase second;
  ASSERT_TRUE(second.Open(kDatabase));
  platform::SqliteDatabase impatient;
  ASSERT_TRUE(impatient.Open(kDatabase, platform::SqliteDatabase::OpenMode::kExisting, 0));
  EXPECT_FALSE(impatient.Execute("BEGIN IMMEDIATE"));
  EXPECT_TRUE(impatient.busy()) << impatient.error();
  ASSERT_TRUE(writer.Execute("COMMIT"));
  EXPECT_TRUE(second.PutPart(NewPart("COVERS", "C2", kQdbPunch))) << second.error();
}

TEST(QdbNames, OnlyPlainFileNamesAreSafe) {
  for (const char* good : {"B100", "PART-1", "a b", "x.ncd", "COM", "COM10"}) EXPECT_TRUE(IsSafeQdbName(good)) << good;
  for (const char* bad : {"", ".", "..", "..\\X", "A/B", "A\\B", "C:X", "NUL", "con.txt", "COM1", "lpt9", "A*",
                          "trailing.", "trailing ", "tab\there"}) {
    EXPECT_FALSE(IsSafeQdbName(bad)) << bad;
  }
  EXPECT_FALSE(IsSafeQdbName(std::string(65, 'A')));
  EXPECT_TRUE(IsSafeQdbName(std::string(64, 'A')));
}

TEST_P(QdbClientTest, UnsafeNamesAreNotStored) {
  QdbDatabase db;
  ASSERT_TRUE(db.Open(server));
  EXPECT_FALSE(db.PutPart(NewPart("..", "B1", kQdbPunch)));
  EXPECT_FALSE(db.PutPart(NewPart("F", "..\\..\\X", kQdbPunch)));
  EXPECT_FALSE(db.PutPart(NewPart("F", "B1", 11)));
}

}  // namespace
}  // namespace talmiro::suite

namespace talmiro::suite {
namespace {

TEST_P(QdbClientTest, NamesMatchWithoutRegardToCaseAndTextsKeepTheirBytes) {
  QdbDatabase db;
  ASSERT_TRUE(db.Open(server)) << db.error();
  QdbNewPart part = NewPart("brackets", "b100", kQdbLaser, std::string("N1\0\xff\n", 5));
  part.comment = "Stahlbl\xe4" "ch \xd8 2";  // Latin-1
  ASSERT_TRUE(db.PutPart(part)) << db.error();
  ASSERT_TRUE(db.PutSpecialTool("star8", "new", ""));
  ASSERT_TRUE(client.Connect()) << client.lastError();
  EXPECT_EQ(client.DatabaseFolders(), (std::vector<std::string>{"BRACKETS", "COVERS"}));
  ASSERT_EQ(client.Listing().size(), 3u);
  EXPECT_EQ(client.Listing()[0].name, "b100");
  EXPECT_EQ(client.Listing()[0].family, kQdbLaser);
  QdbPartData data;
  std::string ncd;
  ASSERT_TRUE(db.Part(client.Listing()[0].id, data, &ncd));
  EXPECT_EQ(data.comment, part.comment);
  EXPECT_EQ(ncd, part.ncd);
  std::string spo;
  ASSERT_TRUE(client.SpecialToolSpo("STAR8", spo));
  EXPECT_EQ(spo, "new");
  EXPECT_EQ(client.SpecialTools().size(), 1u);
}

TEST_F(QdbFileClientTest, ADatabaseHeldExclusivelyIsRefusedAsBusyAndLosesNothing) {
  // A program that holds the file exclusively keeps even readers out; the client says so once
  // its short wait has run out, and finds everything after the holder has let go.
  platform::SqliteDatabase holder;
  ASSERT_TRUE(holder.Open(kDatabase, platform::SqliteDatabase::OpenMode::kExisting, 0));
  ASSERT_TRUE(holder.Execute("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; DELETE FROM parts;")) << holder.error();
  client.SetBusyTimeout(50);
  EXPECT_FALSE(client.Connect());
  EXPECT_NE(client.lastError().find("locked"), std::string::npos) << client.lastError();
  EXPECT_FALSE(client.IsConnected());
  EXPECT_EQ(client.Families(), kQdbNothingToReport);
  ASSERT_TRUE(holder.Execute("ROLLBACK"));
  holder.Close();
  ASSERT_TRUE(client.Connect()) << client.lastError();
  EXPECT_EQ(client.Listing().size(), 3u);
}

TEST(QdbServerTest, BadServersAreRefusedWithAReasonAndNoPassword) {
  testing::TestInstallation installation;
  PostgresTestDatabase pg;
  TALMIRO_SKIP_WITHOUT_POSTGRES(pg);
  {
    QdbDatabase db;
    ASSERT_TRUE(db.Create(pg.url())) << db.error();
    ASSERT_TRUE(db.PutSetting("schema_version", "2"));
    QdbDatabase again;
    EXPECT_FALSE(again.Create(pg.url()));
    EXPECT_NE(again.error().find("holds a parts database already"), std::string::npos) << again.error();
  }
  PostgresTestDatabase empty;
  const std::string refused = "postgresql://talmiro:s3cr%40t@127.0.0.1:1/qdb";
  struct Case {
    std::string server;
    const char* reason;
  } cases[] = {
      {pg.url(), "schema version 2"},
      {empty.url(), "not a parts database"},
      {pg.UrlOf("no_such_qdb"), "\"no_such_qdb\" does not exist"},
      {refused, "postgresql://talmiro@127.0.0.1:1/qdb: connection to server"},
      {"postgresql://talmiro:se%zzcret@127.0.0.1:1/qdb", "invalid percent-encoded token"},
  };
  for (const Case& c : cases) {
    QdbDatabaseClient client;
    client.SetServer(c.server);
    EXPECT_FALSE(client.Connect()) << c.server;
    EXPECT_NE(client.lastError().find(c.reason), std::string::npos) << c.server << ": " << client.lastError();
    for (const char* secret : {"s3cr", "cret"}) EXPECT_EQ(client.lastError().find(secret), std::string::npos) << client.lastError();
    EXPECT_EQ(client.Families(), kQdbNothingToReport);
    EXPECT_FALSE(client.MakeLocalCopy(1, "C:\\ZELTA\\INP\\~nc"));
  }
  // The empty database was left as it was.
  platform::PgConnection check;
  ASSERT_TRUE(check.Open(empty.url()));
  EXPECT_EQ(check.Exec("SELECT count(*)::int FROM information_schema.tables WHERE table_schema = 'public'").Int(0, 0), 0);
}

}  // namespace
}  // namespace talmiro::suite
