#include "run/storage_exclusions.h"

#include <gtest/gtest.h>

#include "run/engine_files_support.h"
#include "run/engine_parts_file.h"
#include "suite/error_latch.h"

namespace talmiro::run {
namespace {

using entry::Parts;

class StorageExclusionsTest : public testing::EngineFilesTest {
 protected:
  // The list outlives the fixture, so an entry left in it would reach the next test.
  void TearDown() override { storageExclusions().clear(); }

  // Writes both engine parts files from tables of (quantity, nested) rows.
  static void WriteFiles(std::vector<std::pair<int, int>> regular, std::vector<std::pair<int, int>> filler) {
    for (int table = 0; table < 2; ++table) {
      entry::PartsTable t;
      const auto& rows = table ? filler : regular;
      for (size_t i = 0; i < rows.size(); ++i)
        SetRow(t, static_cast<int>(i), "C:\\P" + std::to_string(i), rows[i].first, rows[i].second);
      ASSERT_EQ(RewriteEngineParts(t, table), 1);
    }
  }
  static std::vector<std::pair<int, int>> Read(int filler) {
    entry::PartsTable t;
    EXPECT_EQ(ReadEnginePartsInto(t, filler, nullptr), 1);
    std::vector<std::pair<int, int>> rows;
    for (int i = 0; i < t.count; ++i)
      rows.emplace_back(t.rows[static_cast<size_t>(i)].quantity(), t.rows[static_cast<size_t>(i)].nested());
    return rows;
  }
};

TEST_F(StorageExclusionsTest, AdjustHidesTheExcludedRowsAndRecoverGivesThemBack) {
  WriteFiles({{5, 1}, {4, 0}, {3, 3}}, {{7, 2}});
  // An entry holds the file (1 is filler), quantity, nested count and zero-based row. Adjust
  // raises nested to the quantity, so {5, 1} reads {5, 5} and nothing is left to nest; Recover
  // writes the recorded 1 back.
  storageExclusions() = {{0, 5, 1, 0}, {1, 7, 2, 0}, {0, 3, 3, 2}};
  SetRow(Parts().active(), 0, "C:\\ACTIVE", 9, 9);

  ASSERT_EQ(AdjustNSTPARTS_DAT(), 1);
  EXPECT_EQ(Read(0), (std::vector<std::pair<int, int>>{{5, 5}, {4, 0}, {3, 3}}));
  EXPECT_EQ(Read(1), (std::vector<std::pair<int, int>>{{7, 7}}));

  ASSERT_EQ(RecoverNSTPARTS_DAT(), 1);
  EXPECT_EQ(Read(0), (std::vector<std::pair<int, int>>{{5, 1}, {4, 0}, {3, 3}}));
  EXPECT_EQ(Read(1), (std::vector<std::pair<int, int>>{{7, 2}}));
  EXPECT_TRUE(inst.ui().Texts().empty());
  EXPECT_EQ(Parts().row(0).filePath, "C:\\ACTIVE") << "the active table is not touched";
}

TEST_F(StorageExclusionsTest, RecordsThatChangedAreReportedAndLeftAlone) {
  WriteFiles({{5, 1}, {6, 2}}, {});
  // Row 0 has 1 nested where its entry says 0, so Adjust skips it; row 1 matches and goes from 2
  // to 6.
  storageExclusions() = {{0, 5, 0, 0}, {0, 6, 2, 1}};
  ASSERT_EQ(AdjustNSTPARTS_DAT(), 1);
  EXPECT_EQ(Read(0), (std::vector<std::pair<int, int>>{{5, 1}, {6, 6}}));
  EXPECT_EQ(inst.ui().Texts(), std::vector<std::string>{"Internal Error !!\nin AdjustNSTPARTS_DAT 1 1 "});
  // The engine nested part of row 2 after all: Recover does not take it back.
  WriteFiles({{5, 1}, {6, 4}}, {});
  inst.ui().Clear();
  // Recover expects nested to equal the quantity; 1 of 5 and 4 of 6 do not, yet the result stays
  // 1.
  ASSERT_EQ(RecoverNSTPARTS_DAT(), 1);
  EXPECT_EQ(Read(0), (std::vector<std::pair<int, int>>{{5, 1}, {6, 4}}));
  EXPECT_EQ(inst.ui().Texts(),
            (std::vector<std::string>{"Internal Error !!\nin RecoverNSTPARTS_DAT 1 1 ",
                                      "Internal Error !!\nin RecoverNSTPARTS_DAT 2 2 "}));
}

TEST_F(StorageExclusionsTest, NothingToDoAndMissingFiles) {
  EXPECT_EQ(AdjustNSTPARTS_DAT(), 1);  // no exclusions: the files are not even opened
  // Both files are passed over and each reports its own failure; the result is the filler
  // file's.
  struct Case {
    int missing;
    int result;
    const char* message;
  };
  for (const Case& c : {Case{0, 1, "Internal Error\nNsOpen_r_NSTPARTS \nmode = 0"},
                        Case{1, 0, "Internal Error\nNsOpen_r_NSTPARTS \nmode = 1"}}) {
    storageExclusions() = {{0, 5, 1, 0}, {1, 7, 2, 0}};
    WriteFiles({{5, 1}}, {{7, 2}});
    inst.ui().Clear();
    suite::Latch().Clear();
    const config::DataFilePaths& files = config::Folders().dataFiles;
    platform::DeleteFile(c.missing ? files.nstStand : files.nstParts);
    EXPECT_EQ(AdjustNSTPARTS_DAT(), c.result);
    EXPECT_EQ(inst.ui().Texts(), std::vector<std::string>{c.message});
    const std::vector<std::pair<int, int>> hidden = c.missing ? std::vector<std::pair<int, int>>{{5, 5}}
                                                              : std::vector<std::pair<int, int>>{{7, 7}};
    EXPECT_EQ(Read(c.missing ? 0 : 1), hidden) << "the other file is still adjusted";
  }
}

}  // namespace
}  // namespace talmiro::run
