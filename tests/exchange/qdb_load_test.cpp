// QDB Load: qdbManager.ini, the dialog over a parts database made by the test, the setup sheets
// of the chosen parts and the start-up check of the ~QDB folder.
#include <gtest/gtest.h>

#include "exchange/missing_special_tool_dialog.h"
#include "exchange/qdb_load_command.h"
#include "exchange/qdb_load_dialog.h"
#include "exchange/qdb_manager_ini.h"
#include "exchange/qdb_parts.h"
#include "platform/sqlite_database.h"
#include "base/ascii.h"
#include "run/engine_files_support.h"
#include "run/extension_set.h"
#include "run/work_names.h"
#include "standins/tool_import_lib.h"
#include "support/postgres_test_cluster.h"
#include "suite/qdb_database_client.h"
#include "tools/outline_text.h"
#include "tools/spo_outline.h"

namespace talmiro::exchange {
namespace {

constexpr const char* kDatabase = "C:\\ZELTA\\QDB\\PARTS.QDB";

TEST(QdbManagerIni, LinesAreReadWithEveryCountBounded) {
  struct Case {
    const char* what;
    std::string text;
    size_t numbers;
    int unit;
    size_t folders;
    bool relocate;
  } cases[] = {
      {"whole", "srv\nbase\n2\n10\n20\nmm\n2\nA\nB\nRelocate_Yes\n", 2, 0, 2, true},
      {"lower-case relocate_no, CR LF", "srv\r\nbase\r\n0\r\ninch\r\n0\r\nrelocate_no\r\n", 0, 1, 0, false},
      {"unit neither", "srv\n\n0\nfeet\n0\nRelocate_No", 0, -1, 0, false},
      {"huge counts", "s\n\n2000000000\n1\n2\n", 2, -1, 0, true},
      {"eleven folders", "s\n\n0\nmm\n11\na\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk\nRelocate_Yes\n", 0, 0, 10, true},
      {"negative counts", "s\n\n-5\nmm\n-1\nRelocate_No\n", 0, 0, 0, false},
      {"empty", "", 0, -1, 0, true},
  };
  for (const Case& c : cases) {
    const QdbManagerSettings s = ParseQdbManagerIni(c.text);
    EXPECT_EQ(s.numbers.size(), c.numbers) << c.what;
    EXPECT_EQ(s.unit, c.unit) << c.what;
    EXPECT_EQ(s.folders.size(), c.folders) << c.what;
    EXPECT_EQ(s.relocate, c.relocate) << c.what;
  }
  std::string many = "s\n\n100\n";
  for (int i = 0; i < 100; ++i) many += std::to_string(i) + "\n";
  EXPECT_EQ(ParseQdbManagerIni(many + "mm\n").numbers.size(), kMaxQdbNumbers);
  EXPECT_EQ(ParseQdbManagerIni("s\n\n0\nmm\n1\n" + std::string(300, 'F') + "\n").folders[0].size(), 259u);
}

TEST(QdbManagerIni, WrittenLinesReadBackTheSame) {
  QdbManagerSettings s;
  s.server = "C:\\ZELTA\\QDB\\PARTS.QDB";
  s.secondSetting = "c:\\zelta\\~nc\nInjected";
  s.numbers = {120, -4};
  s.folders = {"BRACKETS", "", "COVERS"};
  s.relocate = false;
  const std::string text = FormatQdbManagerIni(s, 0);
  EXPECT_EQ(text, "C:\\ZELTA\\QDB\\PARTS.QDB\nc:\\zelta\\~nc\n2\n120\n-4\nmm\n2\nBRACKETS\nCOVERS\nRelocate_No\n");
  const QdbManagerSettings back = ParseQdbManagerIni(text);
  EXPECT_EQ(back.numbers, s.numbers);
  EXPECT_EQ(back.folders, (std::vector<std::string>{"BRACKETS", "COVERS"}));
  EXPECT_FALSE(back.relocate);
  // A server's password never reaches the file.
  s.server = "postgresql://ann:s3cret@db.shop/qdb?password=again";
  EXPECT_TRUE(FormatQdbManagerIni(s, 1).starts_with("postgresql://ann@db.shop/qdb\n"));
}

class QdbLoadTest : public testing::EngineFilesTest {
 protected:
  void SetUp() override {
    EngineFilesTest::SetUp();
    config::Folders().inputFolder = "C:\\ZELTA\\" + config::Folders().inputTail;
    platform::MakeFolders(run::WorkFolder(run::kQdbFolder));
    platform::MakeFolders("C:\\ZELTA\\QDB");
    std::vector<tools::OutlineElement> louver;
    std::string error;
    ASSERT_TRUE(tools::ParseOutlineText(Fixture("LOUVR.TXT"), louver, error)) << error;
    ASSERT_TRUE(tools::WriteSpoFile("C:\\ZELTA\\QDB\\LOUVR.SPO", louver));
    ASSERT_TRUE(db.Create(kDatabase)) << db.error();
    ASSERT_TRUE(db.PutPart(Part("BRACKETS", "PART7")));
    ASSERT_TRUE(db.PutPart(Part("COVERS", "PLATE2")));
    ASSERT_TRUE(db.PutSpecialTool("LOUVR", ReadDos("C:\\ZELTA\\QDB\\LOUVR.SPO"), "louver"));
    client.SetServer(kDatabase);
    SetQdbClientObject(&client);
    suite::SetToolImport(&toolImport);
    QdbParts().clear();
  }
  void TearDown() override {
    SetQdbClientObject(nullptr);
    suite::SetToolImport(nullptr);
    QdbParts().clear();
  }
  static std::string Fixture(const char* name) {
    return testing::ReadHostFile(testing::FixturePath(std::string("setup/") + name));
  }
  suite::QdbNewPart Part(std::string folder, std::string name) {
    suite::QdbNewPart part;
    part.folder = std::move(folder);
    part.name = name;
    part.machine = "QZ2510";
    part.material = "SPC";
    part.thickness = 1200;
    part.sheetSize = "2438-1219";
    part.ncd = Fixture("PART7.NCD");
    size_t at = 0;
    while ((at = part.ncd.find("PART7", at)) != std::string::npos) {
      part.ncd.replace(at, 5, name);
      at += name.size();
    }
    part.utl = name == "PART7" ? Fixture("PART7.UTL") : "UTL\n5           101   3   1  10.000   0.000   0.000   0.000             0   0                  0                                                                 0.000\n";
    return part;
  }
  // The next QDB Load dialog connects and chooses the parts named.
  void Choose(std::vector<std::string> names) {
    ui().QueueDialog("QDB Load", [names, server = server](ui::Dialog& d) {
      d.At(QdbLoadDialog::kIdServer).text = server;
      d.Press(QdbLoadDialog::kIdConnect);
      ui::Control& grid = d.At(QdbLoadDialog::kIdParts);
      grid.selection.clear();
      for (const std::string& name : names) {
        for (size_t i = 0; i < grid.items.size(); ++i) {
          if (grid.items[i] == name) grid.selection.push_back(static_cast<int>(i));
        }
      }
      d.Changed(QdbLoadDialog::kIdParts);
      d.Press(ui::kIdOk);
    });
  }
  std::vector<std::string> Load() {
    std::vector<std::string> inserted;
    QdbLoadCommand([&](const std::vector<std::string>& names) { inserted = names; });
    return inserted;
  }
  void SetRaw(const std::string& sql) {
    platform::SqliteDatabase raw;
    ASSERT_TRUE(raw.Open(kDatabase, platform::SqliteDatabase::OpenMode::kExisting));
    ASSERT_TRUE(raw.Execute(sql)) << raw.error();
  }
  // Fills a database on the test server as SetUp filled the file, and loads from it next.
  void UseServer(const std::string& url) {
    suite::QdbDatabase remote;
    ASSERT_TRUE(remote.Create(url)) << remote.error();
    ASSERT_TRUE(remote.PutPart(Part("BRACKETS", "PART7")));
    ASSERT_TRUE(remote.PutPart(Part("COVERS", "PLATE2")));
    ASSERT_TRUE(remote.PutSpecialTool("LOUVR", ReadDos("C:\\ZELTA\\QDB\\LOUVR.SPO"), "louver"));
    server = url;
  }
  bool Shown(const std::string& text) {
    const std::vector<std::string> texts = ui().Texts();
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(text) != std::string::npos; });
  }
  ui::RecordingUi& ui() { return inst.ui(); }
  std::string server = kDatabase;
  suite::QdbDatabase db;
  suite::QdbDatabaseClient client;
  suite::StandInToolImportLib toolImport;
};

TEST_F(QdbLoadTest, ChosenPartsBecomeNcProgramsWithSetupSheetsAndTheMissingToolIsImported) {
  Choose({"PART7", "PLATE2"});
  ui().QueueDialog("QDB Load - Missing Special Tool File",
                   [](ui::Dialog& d) { d.Press(MissingSpecialToolDialog::kIdImport); });
  ui().QueueAnswer(ui::Answer::kYes);
  const std::vector<std::string> names = Load();
  const std::string folder = QdbPartFolder();
  EXPECT_EQ(names, (std::vector<std::string>{folder + "\\PART7", folder + "\\PLATE2"}));
  EXPECT_EQ(folder, "c:\\zelta\\" + ToLowerAscii(config::Folders().inputTail) + "\\~qdb");
  const std::string sheet = ReadDos(folder + "\\PART7" + run::NcFileExtension());
  EXPECT_NE(sheet.find("LOUVR"), std::string::npos);
  EXPECT_TRUE(DosExists("C:\\ZELTA\\PERM\\LOUVR.SPO"));
  EXPECT_TRUE(DosExists(folder + "\\PLATE2" + run::NcFileExtension()));
  // The local copies are gone once processed.
  EXPECT_FALSE(DosExists(QdbLocalCopyFolder() + "\\BRACKETS\\PART7.ncd"));
  EXPECT_FALSE(DosExists(QdbLocalCopyFolder() + "\\COVERS\\PLATE2.utl"));
  ASSERT_EQ(QdbParts().size(), 2u);
  EXPECT_EQ(QdbParts()[0].sheetX, 2438000);
  // The dialog's settings were written, and a second load takes only its own part.
  const QdbManagerSettings saved = ParseQdbManagerIni(ReadDos(QdbManagerIniPath()));
  EXPECT_EQ(saved.server, kDatabase);
  Choose({"PLATE2"});
  EXPECT_EQ(Load(), std::vector<std::string>{folder + "\\PLATE2"});
}

TEST_F(QdbLoadTest, FaultsDropOnlyTheirPartAndLeaveTheListAlone) {
  ASSERT_TRUE(db.PutPart(Part("OTHER", "PLATE2")));
  ASSERT_TRUE(db.PutPart(Part("OTHER", "EMPTY")));
  ASSERT_TRUE(db.PutPart(Part("OTHER", "BINARY")));
  ASSERT_TRUE(db.PutPart(Part("OTHER", "EVIL")));
  SetRaw("UPDATE parts SET ncd = zeroblob(0) WHERE name = 'EMPTY';"
         "UPDATE parts SET ncd = x'0001020304' WHERE name = 'BINARY';"
         "UPDATE parts SET name = '..\\..\\EVIL' WHERE name = 'EVIL';");
  Choose({"PLATE2", "EMPTY", "BINARY", "..\\..\\EVIL"});
  const std::vector<std::string> names = Load();
  EXPECT_EQ(names.size(), 1u);
  EXPECT_TRUE(Shown("Two chosen parts are named PLATE2"));
  EXPECT_TRUE(Shown("EMPTY is empty or not an NC program"));
  EXPECT_TRUE(Shown("BINARY is empty or not an NC program"));
  EXPECT_TRUE(Shown("its name cannot be a file name"));
  EXPECT_FALSE(DosExists("C:\\ZELTA\\EVIL.ncd"));
}

TEST_F(QdbLoadTest, PartsLoadFromAServerAsFromAFile) {
  testing::PostgresTestDatabase pg;
  TALMIRO_SKIP_WITHOUT_POSTGRES(pg);
  UseServer(pg.url());
  Choose({"PART7", "PLATE2"});
  ui().QueueDialog("QDB Load - Missing Special Tool File",
                   [](ui::Dialog& d) { d.Press(MissingSpecialToolDialog::kIdImport); });
  ui().QueueAnswer(ui::Answer::kYes);
  const std::string folder = QdbPartFolder();
  EXPECT_EQ(Load(), (std::vector<std::string>{folder + "\\PART7", folder + "\\PLATE2"}));
  EXPECT_NE(ReadDos(folder + "\\PART7" + run::NcFileExtension()).find("LOUVR"), std::string::npos);
  EXPECT_TRUE(DosExists("C:\\ZELTA\\PERM\\LOUVR.SPO"));
  EXPECT_EQ(ParseQdbManagerIni(ReadDos(QdbManagerIniPath())).server, pg.url());
}

TEST_F(QdbLoadTest, AnUnreachableServerOrAHeldFileIsToldAndNothingIsLoaded) {
  // Another program holds the file exclusively: not even a reader gets in while it does.
  db.Close();
  platform::SqliteDatabase holder;
  ASSERT_TRUE(holder.Open(kDatabase, platform::SqliteDatabase::OpenMode::kExisting, 0));
  ASSERT_TRUE(holder.Execute("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; DELETE FROM parts;")) << holder.error();
  client.SetBusyTimeout(50);
  for (const std::string& where : {std::string(kDatabase), std::string("postgresql://talmiro:pw@127.0.0.1:1/qdb")}) {
    ui().Clear();
    server = where;
    Choose({"PART7"});
    EXPECT_TRUE(Load().empty()) << where;
    EXPECT_TRUE(QdbParts().empty()) << where;
    EXPECT_TRUE(Shown("Cannot connect to the parts database:\n")) << where;
    EXPECT_FALSE(Shown(":pw@")) << where;
  }
  EXPECT_TRUE(Shown("postgresql://talmiro@127.0.0.1:1/qdb: connection to server"));
  ASSERT_TRUE(holder.Execute("ROLLBACK"));
  holder.Close();
  ui().Clear();
  server = kDatabase;
  Choose({"PART7"});
  ui().QueueDialog("QDB Load - Missing Special Tool File",
                   [](ui::Dialog& d) { d.Press(MissingSpecialToolDialog::kIdImport); });
  EXPECT_EQ(Load().size(), 1u);
}

TEST_F(QdbLoadTest, WithoutAClientTheCommandSaysSoAndDoesNothing) {
  SetQdbClientObject(nullptr);
  EXPECT_TRUE(Load().empty());
  EXPECT_TRUE(ui().dialogsShown.empty());
  ASSERT_EQ(ui().Texts().size(), 1u);
  EXPECT_NE(ui().Texts()[0].find("client is not available"), std::string::npos);
}

TEST_F(QdbLoadTest, AtMostTwoHundredPartsAreLoadedAtOnce) {
  for (const int count : {kMaxQdbLoad, kMaxQdbLoad + 1}) {
    ui().Clear();
    ui().QueueDialog("QDB Load", [count](ui::Dialog& d) {
      d.At(QdbLoadDialog::kIdServer).text = kDatabase;
      d.Press(QdbLoadDialog::kIdConnect);
      ui::Control& grid = d.At(QdbLoadDialog::kIdParts);
      grid.selection.clear();
      for (int i = 0; i < count; ++i) grid.selection.push_back(i);
      d.Changed(QdbLoadDialog::kIdParts);
      d.Press(ui::kIdOk);
      // Refused, the dialog stays open for a smaller choice.
      if (!d.ended()) d.Press(ui::kIdCancel);
    });
    if (count == kMaxQdbLoad) {
      platform::SqliteDatabase raw;
      ASSERT_TRUE(raw.Open(kDatabase, platform::SqliteDatabase::OpenMode::kExisting));
      ASSERT_TRUE(raw.Execute(
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 199) "
          "INSERT INTO parts (folder, name, family, ncd, utl, modified) SELECT 1, 'P' || i, 20, 'X', 'Y', '' FROM n"));
    }
    Load();
    const bool refused = !ui().Texts().empty() && ui().Texts()[0].starts_with("No more than 200 parts");
    EXPECT_EQ(refused, count > kMaxQdbLoad) << count;
  }
}

TEST_F(QdbLoadTest, StartUpAsksAtAHundredFilesAndKeepsTheOnesTheListNames) {
  entry::PartsEntry& parts = entry::Parts();
  parts.set_count(0);
  const std::string folder = run::WorkFolder(run::kQdbFolder) + "\\";
  for (int i = 0; i < 99; ++i) WriteDos(folder + "P" + std::to_string(i) + ".NC", "x");
  QdbStartUpCheck(parts);
  EXPECT_TRUE(ui().messages.empty());
  WriteDos(folder + "KEEP.NC", "x");
  SetRow(parts.regularTable(), 0, folder + "keep");
  ui().QueueAnswer(ui::Answer::kYes);
  QdbStartUpCheck(parts);
  ASSERT_EQ(ui().Texts(), std::vector<std::string>{"Over 100 nc parts on your qdb folder. \nDo you want delete all? "});
  EXPECT_TRUE(DosExists(folder + "KEEP.NC"));
  EXPECT_FALSE(DosExists(folder + "P0.NC"));
  parts.set_count(0);
}

}  // namespace
}  // namespace talmiro::exchange
