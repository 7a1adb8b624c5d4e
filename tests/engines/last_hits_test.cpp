// The last-hit table of a turret over hand-made files: orders taken and refused, the turret's
// rows fixed, twin orders refused at save, lines of other stations kept, broken files named.
#include "common/last_hits.h"

#include <gtest/gtest.h>

#include <optional>

#include "config/config_fixtures.h"
#include "config/system_folders.h"
#include "platform/fault_injection.h"

namespace talmiro {
namespace {

using engines::LastHits;
using testing::ReadHostFile;
using testing::WriteHostFile;

// Holds a table for the file M1.LHT over a turret with stations 1 to 3. The table sits in an
// optional because its path can be built only after SetUp has loaded the folders.
class LastHitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config::NsLoadFolders();
    config::NsComputeDataFilePaths();
    std::vector<config::_tools> turret = testing::Stations(3);
    turret.resize(5);  // empty slots are no stations
    table_.emplace(LastHits::PathOf("M1"), turret);
  }
  // Injected faults live outside the fixture, so they are cleared here to keep them from the next
  // test.
  void TearDown() override { platform::Faults().Reset(); }
  std::string Host() { return testing::PermHost(inst_, "M1.LHT"); }

  testing::TestInstallation inst_;
  std::optional<LastHits> table_;
};

TEST_F(LastHitsTest, NoFileIsNoLastHitAndASaveWritesTheOrdersGiven) {
  std::string error;
  ASSERT_TRUE(table_->Load(error)) << error;
  EXPECT_EQ(table_->rows(), 3u);
  // SetCell counts rows from 0, so row 2 is station 3. Blanks around the number are dropped, the
  // file is sorted by station rather than by time of entry, and station 2 without an order gets no
  // line.
  EXPECT_TRUE(table_->SetCell(2, LastHits::kOrder, "1", error)) << error;
  EXPECT_TRUE(table_->SetCell(0, LastHits::kOrder, " 99 ", error)) << error;
  ASSERT_TRUE(table_->Save(error)) << error;
  EXPECT_EQ(ReadHostFile(Host()), "LASTHIT 1\n1 99\n3 1\n");
  EXPECT_EQ(table_->ListText(), "Station\tShape\tSize X\tSize Y\tLast hit\n1\tRO\t10.000\t10.000\t99\n"
                                "2\tRO\t10.000\t10.000\t\n3\tRO\t10.000\t10.000\t1\n");
}

TEST_F(LastHitsTest, OtherStationsKeepTheirLinesAndTwinOrdersAreRefused) {
  // Windows line ends and a blank line are accepted on loading, and the save writes plain line
  // feeds. Station 40 is not on the turret but its line survives.
  WriteHostFile(Host(), "LASTHIT 1\r\n2 4\r\n\r\n40 7\r\n");
  std::string error;
  ASSERT_TRUE(table_->Load(error)) << error;
  EXPECT_EQ(table_->OrderOf(2), 4);
  // Equal orders are taken in the cell and refused at the save, so the table may hold twins
  // between two edits. Emptying one of them clears the conflict.
  ASSERT_TRUE(table_->SetCell(0, LastHits::kOrder, "4", error));
  EXPECT_FALSE(table_->Save(error));
  EXPECT_EQ(error, "Stations 1 and 2 have the same last hit 4.");
  ASSERT_TRUE(table_->SetCell(1, LastHits::kOrder, "", error));
  ASSERT_TRUE(table_->Save(error)) << error;
  EXPECT_EQ(ReadHostFile(Host()), "LASTHIT 1\n1 4\n40 7\n");
}

TEST_F(LastHitsTest, OnlyTheOrderChangesAndOnlyInItsRange) {
  std::string error;
  ASSERT_TRUE(table_->Load(error));
  for (const char* text : {"0", "100", "x", "1.5"}) {
    EXPECT_FALSE(table_->SetCell(0, LastHits::kOrder, text, error)) << text;
    EXPECT_EQ(error, "The last hit is an order from 1 to 99, or empty for none.");
  }
  EXPECT_FALSE(table_->SetCell(0, LastHits::kShape, "SQ", error));
  EXPECT_EQ(error, "Shape cannot be changed here.");
  EXPECT_EQ(table_->Add(), std::nullopt);
  // The rows belong to the turret, so removing one has no effect and does not mark the table as
  // modified.
  table_->Remove(0);
  EXPECT_EQ(table_->rows(), 3u);
  EXPECT_FALSE(table_->modified());
}

TEST_F(LastHitsTest, BrokenFilesAreNamedAndAFailedSaveKeepsTheOldFile) {
  // Line numbers in the messages count from 1 with the heading included. The literal with \x7f is
  // split because the E after it would be read as another hex digit.
  const struct {
    const char* bytes;
    const char* message;
  } kCases[] = {
      {"", "c:\\zelta\\PERM\\M1.LHT: this is not a last hit file (line 1)"},
      {"\x7f" "ELF\1\1", "c:\\zelta\\PERM\\M1.LHT: this is not a last hit file (line 1)"},
      {"LASTHIT 1\n3 1\n3\n", "c:\\zelta\\PERM\\M1.LHT: line 3 is not \"STATION ORDER\""},
      {"LASTHIT 1\n3 100\n", "c:\\zelta\\PERM\\M1.LHT: line 2 is not \"STATION ORDER\""},
  };
  for (const auto& c : kCases) {
    WriteHostFile(Host(), c.bytes);
    std::string error;
    EXPECT_FALSE(table_->Load(error)) << c.bytes;
    EXPECT_EQ(error, c.message);
    EXPECT_EQ(ReadHostFile(Host()), c.bytes);
  }
  WriteHostFile(Host(), "LASTHIT 1\n1 2\n");
  std::string error;
  ASSERT_TRUE(table_->Load(error));
  ASSERT_TRUE(table_->SetCell(1, LastHits::kOrder, "3", error));
  // The first write fails as on a full disk; the save must report the file and leave its old
  // contents whole.
  platform::Faults().FailNth(platform::FaultOp::kWrite, 1, 28 /* ENOSPC */);
  EXPECT_FALSE(table_->Save(error));
  EXPECT_NE(error.find("M1.LHT"), std::string::npos) << error;
  EXPECT_EQ(ReadHostFile(Host()), "LASTHIT 1\n1 2\n");
}

}  // namespace
}  // namespace talmiro
