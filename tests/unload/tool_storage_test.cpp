// The tool storage check of a nesting command, the storage database, and the turret copy that
// only its own command can put back.
#include <gtest/gtest.h>

#include "config/current_machine.h"
#include "config/machine_files.h"
#include "config/nesting_mode.h"
#include "run/storage_exclusions.h"
#include "run/work_names.h"
#include "suite/stock_sync_lib.h"
#include "unload/storage_database.h"
#include "unload/tool_storage.h"
#include "unload_fixture.h"

namespace talmiro::unload {
namespace {

// Answers Storage_Update with a fixed code and per-entry results.
class FakeStockSync final : public suite::StockSyncLib {
 public:
  // The defaults accept what is offered: the check goes on with code 1, and an entry past the end
  // of results gets 0, so a test sets only what should differ.
  int code = 1;
  std::vector<int> results;
  // One "path|row|filler" text per entry of the latest call only, because Storage_Update clears
  // the list first.
  std::vector<std::string> paths;
  int Storage_Update(std::span<suite::SuPartsEntry> parts) override {
    paths.clear();
    for (size_t i = 0; i < parts.size(); ++i) {
      parts[i].set_result(i < results.size() ? results[i] : 0);
      paths.push_back(parts[i].toolDataPath() + "|" + std::to_string(parts[i].row()) + "|" +
                      std::to_string(parts[i].filler()));
    }
    return code;
  }
};

class ToolStorageTest : public UnloadTest {
 protected:
  // The tables are emptied through their counts; Row() raises the regular count again, so rows
  // filled by an earlier test stay out of reach.
  void SetUp() override {
    UnloadTest::SetUp();
    config::Configuration().set_qtcMode(1);
    config::Configuration().set_fillerInUse(1);
    suite::SetStockSync(&fake_);
    run::storageExclusions().clear();
    entry::Parts().regularTable().count = 0;
    entry::Parts().fillerTable().count = 0;
    Row(0, "A").set_workName("C:~SYS\\~N001");
    // Quantity 5 with 5 nested leaves nothing to nest.
    Row(1, "B", 5, 5).set_workName("C:~SYS\\~N002");  // nested: not offered
    Row(2, "C").set_workName("C:~SYS\\~N003");
    entry::PartsTable& filler = entry::Parts().fillerTable();
    for (int i = 0; i < 2; ++i) {
      entry::PartEntry& f = filler.rows[static_cast<size_t>(i)];
      f.Clear();
      f.set_workName(i == 0 ? "C:~SYS\\~F001" : "C:~SYS\\~F002");
      // The lower case material has to match the "SPCC" that Row() sets, so ~F001 is offered while
      // the AL filler ~F002 is left out.
      f.set_material(i == 0 ? "spcc" : "AL");
      f.set_thickness(1200);
      f.set_quantity(50);
    }
    filler.count = 2;
    // Only the parts that should be offered get a geometry file. If ~N002 or ~F002 were offered by
    // mistake, the check would stop at the absent file.
    for (const char* name : {"~N001", "~N003", "~F001"}) {
      WriteDos(run::ResolveDriveRelative(std::string("C:~SYS\\") + name) + config::Extensions().geometryDot, "x");
    }
  }
  // The library pointer must be cleared here because fake_ is destroyed with the fixture. The
  // turret copy lives outside the fixture, so it is dropped before it can reach the next test.
  void TearDown() override {
    suite::SetStockSync(nullptr);
    DropTurretCopy();
    UnloadTest::TearDown();
  }
  std::vector<std::string> Texts() { return inst.ui().Texts(); }

  FakeStockSync fake_;
};

TEST_F(ToolStorageTest, ResultsOfTheLibrary) {
  // The return code is judged before the entry results: code 2 with three rejections stops the
  // command and excludes nothing. With a code that goes on, result 1 excludes its part, and result
  // 3 is reported without excluding the part or ending the check. The check then returns 0 only if
  // no part is left.
  struct Case {
    const char* name;
    int code;
    std::vector<int> results;
    int expected;
    size_t excluded;
    const char* message;
  } cases[] = {
      {"all found", 1, {0, 0, 0}, 1, 0, nullptr},
      {"one part missing tools", 1, {0, 1, 0}, 1, 1, nullptr},
      {"fatal", 0, {}, 0, 0, "Fatal Error \nStorage_Update "},
      {"cancelled", 2, {1, 1, 1}, 0, 0, nullptr},
      {"odd code goes on", 7, {0, 0, 0}, 1, 0, "Illegal Return Code = 7 \nStorage_Update "},
      {"odd result", 1, {0, 3, 0}, 1, 0, "Internal Error !\nIllegal PartsList[i].result value\n3"},
      {"all rejected says why", 1, {1, 1, 1}, 0, 3,
       "None of the parts can be nested: the tool storage holds the tools of none of them."},
  };
  for (const Case& c : cases) {
    inst.ui().Clear();
    // Exclusions add up from call to call, so without this the expected counts would include those
    // of the earlier cases.
    run::storageExclusions().clear();
    fake_.code = c.code;
    fake_.results = c.results;
    EXPECT_EQ(CheckToolStorage(), c.expected) << c.name;
    EXPECT_EQ(run::storageExclusions().size(), c.excluded) << c.name;
    if (c.message) {
      EXPECT_EQ(Texts(), std::vector<std::string>{c.message}) << c.name;
    } else {
      EXPECT_TRUE(Texts().empty()) << c.name;
    }
  }
  // The regular rows to nest, then the filler of the first row's material and thickness.
  ASSERT_EQ(fake_.paths.size(), 3u);
  // Row numbers sent to the library start at 1: part C in table row 2 goes out as 3, with filler
  // flag 0.
  EXPECT_NE(fake_.paths[1].find("~N003.GMT|3|0"), std::string::npos) << fake_.paths[1];
  EXPECT_NE(fake_.paths[2].find("~F001.GMT|1|1"), std::string::npos) << fake_.paths[2];
  // The last case rejected all three entries. Exclusions keep the order of the offer, so the third
  // is the filler: table 1, with the quantity 50 from SetUp.
  const run::StorageExclusion& last = run::storageExclusions()[2];
  EXPECT_EQ(last.table, 1);
  EXPECT_EQ(last.quantity, 50);
}

TEST_F(ToolStorageTest, SkippedWithoutStorageAndStoppedWithoutFiles) {
  config::Configuration().set_qtcMode(0);
  // Code 0 would be fatal if the library were asked, so the result 1 shows that mode 0 skips the
  // call.
  fake_.code = 0;
  EXPECT_EQ(CheckToolStorage(), 1);
  config::Configuration().set_qtcMode(1);
  Row(3, "D").set_workName("C:~SYS\\~N004");
  EXPECT_EQ(CheckToolStorage(), 0);
  // The fake still answers with code 0, so the return value alone would not tell the two stops
  // apart. The single message shows that the absent geometry file of ~N004 ended the check before
  // the library's fatal error.
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0].rfind("File does't exist \n", 0), 0u);
  inst.ui().Clear();
  // The two filler rows are still in their table, yet without a regular part to nest the check
  // stops.
  entry::Parts().regularTable().count = 0;
  EXPECT_EQ(CheckToolStorage(), 0);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Quantity < Nested quantity ! "});
}

TEST_F(ToolStorageTest, OnlyTheCommandsOwnTurretCopyIsPutBack) {
  config::Machine().tools = {};
  config::Machine().tools[0].set_station(1);
  config::Machine().tools[0].set_shape("RO");
  ASSERT_EQ(config::NsWriteCurMachine(), 1);
  SaveTurret();
  config::Machine().tools[0].set_shape("SQ");  // changed for the run
  RestoreTurret();
  EXPECT_EQ(config::Machine().tools[0].shape(), "RO");
  EXPECT_FALSE(HasTurretCopy()) << "dropped once put back";

  // A later change is never overwritten by an old copy.
  config::Machine().tools[0].set_shape("OB");
  // The first restore used up the copy, so this call has nothing to put back and OB stays.
  RestoreTurret();
  EXPECT_EQ(config::Machine().tools[0].shape(), "OB");
  SaveTurret();
  DropTurretCopy();
  RestoreTurret();
  EXPECT_EQ(config::Machine().tools[0].shape(), "OB");
}

TEST(StorageDatabaseTest, LinesAndBrokenLines) {
  struct Case {
    const char* text;
    bool ok;
    size_t tools;
  } cases[] = {
      {"# tools\nRO 10.000 10.000 1\nre 10 30 2 # comment\n\n", true, 2},
      {"RO 10 10\n", false, 0},
      {"RO 10 10 0\n", false, 0},
      {"ROUND 10 10 1\n", false, 0},
      {"R5 10 10 1\n", false, 0},
      {"RO -1 10 1\n", false, 0},
      {"RO 1e3 10 1\n", false, 0},
      {"RO nan 10 1\n", false, 0},
      {"RO 10 10 12x\n", false, 0},
      {"", true, 0},
  };
  for (const Case& c : cases) {
    std::vector<StorageTool> tools;
    std::string error;
    EXPECT_EQ(ParseStorageDatabase(c.text, tools, error), c.ok) << c.text;
    // Comment lines and blank lines give no tool, and one broken line leaves the output list
    // empty.
    EXPECT_EQ(tools.size(), c.tools) << c.text;
    if (!c.ok) {
      EXPECT_EQ(error.rfind("line ", 0), 0u) << error;
    }
  }
  std::vector<StorageTool> tools;
  std::string error;
  ASSERT_TRUE(ParseStorageDatabase("re 10 30 2\n", tools, error));
  EXPECT_EQ(tools[0].shape, "RE");
  // Sizes are read in units and kept in thousandths: 30 becomes 30000. The shape is turned to
  // upper case on the way.
  EXPECT_EQ(tools[0].sizeY, 30000);
  EXPECT_TRUE(StorageHolds(tools, "RE", 30000, 10000)) << "turned by 90 degrees";
  // The stored tool is 10 by 30. Turning it swaps the two sides, but neither way gives 30 by 30.
  EXPECT_FALSE(StorageHolds(tools, "RE", 30000, 30000));
  std::vector<StorageTool> back;
  ASSERT_TRUE(ParseStorageDatabase(FormatStorageDatabase(tools), back, error));
  EXPECT_EQ(back[0].sizeX, 10000);

  std::string many;
  // The bound is inclusive, so this writes kStorageToolsMax + 1 lines.
  for (size_t i = 0; i <= kStorageToolsMax; ++i) many += "RO 1 1 1\n";
  EXPECT_FALSE(ParseStorageDatabase(many, tools, error)) << "one tool more than the storage holds";
  // One line "RO 1 1 1" with its line feed has 9 characters, so this cuts exactly the last tool
  // and leaves the largest list that is accepted.
  many.resize(many.size() - 9);
  EXPECT_TRUE(ParseStorageDatabase(many, tools, error));
  // The list held a tool from the earlier parse, so this exact size also shows that parsing
  // replaces the list instead of adding to it.
  EXPECT_EQ(tools.size(), kStorageToolsMax);
}

}  // namespace
}  // namespace talmiro::unload
