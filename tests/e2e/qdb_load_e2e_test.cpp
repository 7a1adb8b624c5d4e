// QDB Load from a script on a fresh demo installation: two parts chosen in the demo's parts
// database, the missing special tool imported from it, the parts nested; and two operators'
// programs loading from the one database at the same time; the same from a PostgreSQL server
// that the demo's parts were copied onto.
#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <string>
#include <vector>
#include <sstream>

#include "support/postgres_test_cluster.h"
#include "support/test_installation.h"

namespace talmiro {
namespace {

// Both dialog lines stand before the command that opens the dialogs. The first chooses two parts
// in list 1104 and loads them, and the second answers the question about the missing tool. Nesting
// is kept in a script part of its own, because one test loads the parts and only dumps them.
constexpr const char* kLoadTwo =
    "answer yes\n"
    "command \"&New\"\n"
    "dialog \"QDB Load\" choose 1104 BRACKET choose 1104 FLANGE press \"Load\"\n"
    "dialog \"QDB Load - Missing Special Tool File\" press \"&Import\"\n"
    "command \"Qdb Load...\"\n";

// Loaded parts arrive with quantity 0, as the row expected in the two-operator test shows, so
// column 3 is set to 4 for BRACKET and 2 for FLANGE before nesting.
constexpr const char* kNestTheTwo =
    "edit 1 3 4\n"
    "edit 2 3 2\n"
    "command \"&Nesting\"\n"
    "wait\n"
    "dump\n";

// The run imported STAR8 from the database and nested BRACKET and FLANGE.
void ExpectLoadedAndNested(const testing::CommandRun& run) {
  // The output keeps a message on one line: its line break appears as a backslash and an n, and
  // each backslash of the path is doubled.
  EXPECT_TRUE(testing::HasLine(run.out, "MSG OK Special tool STAR8 imported from the parts database.\\nc:\\\\zelta\\\\PERM\\\\STAR8.SPO"))
      << run.out;
  EXPECT_NE(run.out.find("RUN END reached"), std::string::npos) << run.out;
  // The third field is the quantity ordered and the tenth the number nested. Both being 4 shows
  // that every BRACKET found a place.
  EXPECT_TRUE(testing::HasLine(run.out, "ROW c:\\\\zelta\\\\inp\\\\~qdb\\\\bracket,BRACKET,4,0,YES,SPCC,1.200,QZ2510,0,4,N,P")) << run.out;
  EXPECT_TRUE(testing::HasLine(run.out, "ROW c:\\\\zelta\\\\inp\\\\~qdb\\\\flange,FLANGE,2,0,YES,SPCC,1.200,QZ2510,0,2,N,P")) << run.out;
}

TEST(QdbLoadEndToEnd, TwoChosenPartsAreLoadedWithTheirSpecialToolAndNested) {
  testing::TempDir dir;
  const std::string root = dir.path();
  const std::string cli = std::string(TALMIRO_CLI) + " --home " + root + " --profile " + root + "/profile.ini ";
  ASSERT_EQ(testing::RunCommandLine(cli + "init --demo").status, 0);
  testing::WriteHostFile(root + "/script.txt", std::string(kLoadTwo) + kNestTheTwo);
  const testing::CommandRun run = testing::RunCommandLine(cli + "run " + root + "/script.txt");
  ASSERT_EQ(run.status, 0) << run.out;
  ExpectLoadedAndNested(run);
  EXPECT_TRUE(std::filesystem::exists(root + "/drive_c/zelta/perm/STAR8.SPO"));
  // The first line of this file names the database. Including the line end in the comparison keeps
  // a longer name with the same beginning from passing.
  const std::string ini = testing::ReadHostFile(root + "/drive_c/zelta/fms/data/qdbManager.ini");
  EXPECT_TRUE(ini.starts_with("C:\\ZELTA\\QDB\\PARTS.QDB\n")) << ini;
}

TEST(QdbLoadEndToEnd, TwoOperatorsLoadFromOneDatabaseAtOnce) {
  testing::TempDir dir;
  const std::string root = dir.path();
  const std::string first = std::string(TALMIRO_CLI) + " --home " + root + " --profile " + root + "/one.ini ";
  ASSERT_EQ(testing::RunCommandLine(first + "init --demo").status, 0);
  // The second operator's installation names the first one's database by its host path.
  const std::string second_root = root + "/two";
  // The second operator has a home and a profile of its own, so the parts database is the data
  // that the two runs have in common.
  const std::string second = std::string(TALMIRO_CLI) + " --home " + second_root + " --profile " + root + "/two.ini ";
  ASSERT_EQ(testing::RunCommandLine(second + "init --demo").status, 0);
  const std::string database = root + "/drive_c/zelta/QDB/PARTS.QDB";
  // The first line replaces the second installation's own database with the first one's, given as
  // a host path instead of a C: path. It has to be in place before the run starts.
  testing::WriteHostFile(second_root + "/drive_c/zelta/fms/data/qdbManager.ini",
                         database + "\n\n0\nmm\n0\nRelocate_Yes\n");
  const std::string script = std::string(kLoadTwo) + "dump\n";
  testing::WriteHostFile(root + "/script.txt", script);
  // The async policy starts each run on its own thread at once. With the default policy a run
  // could be put off until get(), and the two would then not overlap.
  auto one = std::async(std::launch::async, [&] { return testing::RunCommandLine(first + "run " + root + "/script.txt"); });
  auto two = std::async(std::launch::async, [&] { return testing::RunCommandLine(second + "run " + root + "/script.txt"); });
  // Both get() calls are made while the list is built, before the first check. Both programs have
  // thus ended even if an assertion leaves the test early.
  for (const testing::CommandRun& run : {one.get(), two.get()}) {
    ASSERT_EQ(run.status, 0) << run.out;
    // This script sets no quantities and does not nest, so ordered and nested are both 0. The row
    // proves only that the part was loaded.
    EXPECT_TRUE(testing::HasLine(run.out, "ROW c:\\\\zelta\\\\inp\\\\~qdb\\\\flange,FLANGE,0,0,YES,SPCC,1.200,QZ2510,0,0,N,P")) << run.out;
  }
}

TEST(QdbLoadEndToEnd, OperatorsLoadFromAServerAtOnceAndNest) {
  testing::PostgresTestDatabase pg;
  TALMIRO_SKIP_WITHOUT_POSTGRES(pg);
  testing::TempDir dir;
  const std::string root = dir.path();
  const std::string admin = std::string(TALMIRO_ENGINES_DIR) + "/QDBADMIN " + pg.url();
  std::vector<std::string> operators;
  for (const char* name : {"one", "two"}) {
    const std::string home = root + "/" + name;
    // Each operator gets a separate home and a profile beside it. The trailing space lets "init"
    // or "run" be appended directly.
    operators.push_back(std::string(TALMIRO_CLI) + " --home " + home + " --profile " + home + ".ini ");
    ASSERT_EQ(testing::RunCommandLine(operators.back() + "init --demo").status, 0);
    // Both operators' browsers open on the server.
    testing::WriteHostFile(home + "/drive_c/zelta/fms/data/qdbManager.ini", pg.url() + "\n\n0\nmm\n0\nRelocate_Yes\n");
  }
  // The order matters: the database is created on the server, then filled from the first
  // operator's demo file, and only then may that file be removed.
  ASSERT_EQ(testing::RunCommandLine(admin + " create").status, 0);
  const testing::CommandRun copy = testing::RunCommandLine(admin + " copy " + root + "/one/drive_c/zelta/QDB/PARTS.QDB");
  ASSERT_EQ(copy.status, 0) << copy.out;
  EXPECT_TRUE(testing::HasLine(copy.out, "tool STAR8")) << copy.out;
  // The first operator's demo file goes, so its parts can only come from the server.
  std::filesystem::remove(root + "/one/drive_c/zelta/QDB/PARTS.QDB");
  // Both operators run the same script, so STAR8 is missing and imported in each installation
  // separately, and the shared check applies to both outputs.
  testing::WriteHostFile(root + "/script.txt", std::string(kLoadTwo) + kNestTheTwo);
  auto one = std::async(std::launch::async, [&] { return testing::RunCommandLine(operators[0] + "run " + root + "/script.txt"); });
  auto two = std::async(std::launch::async, [&] { return testing::RunCommandLine(operators[1] + "run " + root + "/script.txt"); });
  for (const testing::CommandRun& run : {one.get(), two.get()}) {
    ASSERT_EQ(run.status, 0) << run.out;
    // A failed connection would show as a message box in the output, so it is looked for by name
    // before the results are checked.
    EXPECT_EQ(run.out.find("MSG OK Cannot connect"), std::string::npos) << run.out;
    ExpectLoadedAndNested(run);
  }
  // After the run the first line must still name the server, not a local database file.
  const std::string ini = testing::ReadHostFile(root + "/one/drive_c/zelta/fms/data/qdbManager.ini");
  EXPECT_TRUE(ini.starts_with(pg.url() + "\n")) << ini;
}

}  // namespace
}  // namespace talmiro
