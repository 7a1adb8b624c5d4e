// QDBADMIN fills a parts database from NC files; its exit statuses tell a script what happened.
#include <gtest/gtest.h>

#include <optional>

#include "support/postgres_test_cluster.h"
#include "support/test_installation.h"

namespace talmiro {
namespace {

// A database file, or a database on the test server.
class Qdbadmin : public ::testing::TestWithParam<bool> {};

// Every test of the suite runs twice, and the generator names the runs File and Server instead of
// 0 and 1.
INSTANTIATE_TEST_SUITE_P(Backends, Qdbadmin, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& server) { return server.param ? "Server" : "File"; });

TEST_P(Qdbadmin, ImportsAFolderAddsToolsAndListsWithExitStatuses) {
  testing::TempDir dir;
  const std::string root = dir.path();
  // Filled only for the server run, and kept in the test's scope so that the database lasts until
  // the final list.
  std::optional<testing::PostgresTestDatabase> pg;
  if (GetParam()) {
    pg.emplace();
    TALMIRO_SKIP_WITHOUT_POSTGRES(*pg);
  }
  // Ends in a space because the arguments of each step are appended directly.
  const std::string admin = std::string(TALMIRO_ENGINES_DIR) + "/QDBADMIN " + (pg ? pg->url() : root + "/PARTS.QDB") + " ";
  testing::WriteHostFile(root + "/nc/BRKT1.NC", "G90\nN10 T5 X20 Y20\nM30\n");
  testing::WriteHostFile(root + "/nc/BRKT1.UTL", "UTL\n");
  testing::WriteHostFile(root + "/nc/PLATE.ncd", "G90\nM30\n");
  testing::WriteHostFile(root + "/nc/README.txt", "not an NC file\n");
  testing::WriteHostFile(root + "/star.spo", "outline bytes");
  // The steps share one database and depend on their order: list fails before create, a second
  // create is refused, and the later lists show what import, tool and add have stored. Status 0 is
  // success, 1 a request that could not be carried out and 2 a wrong command line.
  struct Step {
    std::string args;
    int status;
    std::string out;  // a line the output holds
  } steps[] = {
      {"list", 1, pg ? "not a parts database" : "unable to open"},
      {"create", 0, ""},
      {"create", 1, pg ? "holds a parts database already" : "exists already"},
      {"import " + root + "/nc thickness=1.6 material=SPCC", 0, "NC\\BRKT1"},
      {"tool star8 " + root + "/star.spo Star", 0, ""},
      {"add BRACKETS ../X " + root + "/nc/PLATE.ncd", 1, "not a name that can be a file name"},
      {"add BRACKETS B1 " + root + "/nc/MISSING.NC", 1, "cannot be read"},
      {"add BRACKETS B1 " + root + "/nc/PLATE.ncd colour=red", 2, "usage"},
      {"add BRACKETS B1 " + root + "/nc/PLATE.ncd family=10 machine=LZ3015", 0, "BRACKETS\\B1"},
      {"list", 0, "NC\\BRKT1\t20\t\tSPCC\t1.600"},
      {"list", 0, "tool STAR8"},
      {"", 2, "usage"},
  };
  for (const Step& step : steps) {
    const testing::CommandRun run = testing::RunCommandLine(admin + step.args);
    // A failed check does not end the loop, so one run reports every step that went wrong.
    EXPECT_EQ(run.status, step.status) << step.args << "\n" << run.out;
    EXPECT_NE(run.out.find(step.out), std::string::npos) << step.args << "\n" << run.out;
  }
  const testing::CommandRun list = testing::RunCommandLine(admin + "list");
  // The import takes NC files by their extension, .ncd in lower case included, and passes over the
  // text file.
  EXPECT_EQ(list.out.find("README"), std::string::npos) << list.out;
  EXPECT_NE(list.out.find("NC\\PLATE"), std::string::npos) << list.out;
}

}  // namespace
}  // namespace talmiro
