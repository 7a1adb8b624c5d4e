/*
 * Checks how the parts tables travel to and from the engine's files: a four-byte count followed by
 * 128-byte records, with the full paths kept apart in a name list. The tests build or take apart
 * the raw bytes themselves, so a mistake shared by the writer and the reader would still show.
 * Failures are provoked with injected faults or damaged files, then judged by the result, the
 * texts shown, the error latch and what is left in the table. Reading brings back the records
 * alone; restoring the paths is a second step that must follow it.
 */
#include "run/engine_parts_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

#include "platform/fault_injection.h"
#include "records/nest_config.h"
#include "run/engine_files_support.h"
#include "run/file_name_list.h"
#include "suite/error_latch.h"
#include "suite/unloader_calls.h"

namespace talmiro::run {
namespace {

using entry::PartEntry;
using entry::Parts;

// Puts the count in front, lowest byte first, then the raw records: 250 becomes FA 00 00 00. The
// count is not checked against the number of records, which lets a test build files that promise
// more than they hold.
std::string FileBytes(int32_t count, const std::vector<PartEntry::Record>& records) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[static_cast<size_t>(i)] = static_cast<char>(static_cast<uint32_t>(count) >> (8 * i));
  for (const auto& r : records) bytes.append(reinterpret_cast<const char*>(r.data()), r.size());
  return bytes;
}

struct EngineFile {
  int32_t count = -1;
  std::vector<PartEntry> records;
};

// Takes every whole record present and ignores the stored count, so a test can compare the two.
// With fewer than four bytes the count stays -1.
EngineFile Parse(const std::string& bytes) {
  EngineFile file;
  if (bytes.size() < 4) return file;
  // Each byte passes through uint8_t so that values from 0x80 up are not sign-extended into the
  // higher bytes; the top byte is shifted as unsigned because it reaches the sign bit.
  file.count = static_cast<int32_t>(static_cast<uint8_t>(bytes[0]) | static_cast<uint8_t>(bytes[1]) << 8 |
                                    static_cast<uint8_t>(bytes[2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(bytes[3])) << 24);
  for (size_t at = 4; at + 128 <= bytes.size(); at += 128) {
    PartEntry row;
    row.record().Assign(bytes.data() + at);
    file.records.push_back(row);
  }
  EXPECT_EQ((bytes.size() - 4) % 128, 0u) << "trailing bytes";
  return file;
}

// Logs the calls in the order they arrive, so a test can check their sequence as well as their
// presence.
class FakeUnloader : public suite::UnloaderCalls {
 public:
  bool mzrMode() const override { return mzr; }
  void NsBinUpdateAll() override { calls.push_back("update"); }
  void NsBinMakeData() override { calls.push_back("make"); }
  void NsBinWriteMulti(int multi) override { calls.push_back("multi " + std::to_string(multi)); }
  bool mzr = false;
  std::vector<std::string> calls;
};

class EnginePartsFileTest : public testing::EngineFilesTest {
 protected:
  void SetUp() override {
    EngineFilesTest::SetUp();
    suite::SetUnloader(&unloader);
  }
  // The fake is a member of the fixture and dies with it, so the global pointer to it must be
  // taken back after each test.
  void TearDown() override { suite::SetUnloader(nullptr); }

  std::string PartsDos() const { return config::Folders().dataFiles.nstParts; }
  std::string StandDos() const { return config::Folders().dataFiles.nstStand; }

  FakeUnloader unloader;
};

TEST_F(EnginePartsFileTest, WritesInPriorityOrderSkipsEmptyRowsAndCountsWhatIsLeft) {
  entry::PartsTable& t = Parts().active();
  SetRow(t, 0, "C:\\P\\PRIO0", 5, 5, 0);
  SetRow(t, 1, "C:\\P\\PRIO3A", 5, 2, 3);
  SetRow(t, 2, "C:\\P\\PRIO1", 5, 5, 1);
  SetRow(t, 3, "", 9, 0, 1);  // not in use: never written
  SetRow(t, 4, "C:\\P\\PRIO3B", 4, 0, 3);
  SetRow(t, 5, "C:\\P\\PRIO12", 4, 0, 12);  // beyond 9: goes with the lowest priority
  SetRow(t, 6, "C:\\P\\PRIO9", 4, 4, 9);
  // Each part number is the row's index, which lets the order in the file be read back as table
  // positions.
  for (int i = 0; i < t.count; ++i) t.rows[static_cast<size_t>(i)].set_partsNo(std::to_string(i));

  EXPECT_EQ(WriteEngineParts(0), 3);  // PRIO3A (5-2), PRIO3B (4-0), PRIO12 (4-0) are still to nest

  const EngineFile file = Parse(ReadDos(PartsDos()));
  ASSERT_EQ(file.count, 6);
  ASSERT_EQ(file.records.size(), 6u);
  std::vector<std::string> order;
  for (const PartEntry& r : file.records) order.push_back(r.partsNo());
  // Priority 1 comes first (row 2), then both rows of priority 3 in table order (1, 4). Priority
  // 12 shares the group of 9, so row 5 precedes row 6, again in table order. Priority 0 comes
  // last, and the row without a path is absent.
  EXPECT_EQ(order, (std::vector<std::string>{"2", "1", "4", "5", "6", "0"}));
  EXPECT_EQ(file.records[3].priority(), 12) << "the record is written as it stands";
  EXPECT_EQ(file.records[1].record(), t.rows[1].record()) << "records are the rows' blocks";
  EXPECT_TRUE(inst.ui().Texts().empty());
}

TEST_F(EnginePartsFileTest, RotationIsWrittenAsZeroUnderTheUnloaderRules) {
  struct Case {
    const char* what;
    bool mzr;
    uint8_t unloaderKind;
    int16_t bin;
    uint8_t written;
  };
  // Rotation 1 is written as 0 in MZR mode whatever the bin, or when unloader kind 2 meets a bin
  // other than 0. Kind 3 with the same bin 3 leaves it alone.
  const Case cases[] = {
      {"plain", false, 0, 3, 1},
      {"MZR nesting mode", true, 0, 0, 0},
      {"unloader kind 2 with a bin", false, 2, 3, 0},
      {"unloader kind 2 without a bin", false, 2, 0, 1},
      {"unloader kind 3 with a bin", false, 3, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The tables are global, so each case starts from empty ones.
    Parts() = entry::PartsEntry();
    unloader.mzr = c.mzr;
    config::Configuration().set_unloaderKind(c.unloaderKind);
    PartEntry& row = SetRow(Parts().active(), 0, "C:\\P\\A");
    row.set_rotation(1);
    row.set_bin(c.bin);
    ASSERT_EQ(WriteEngineParts(1), 1);
    const EngineFile file = Parse(ReadDos(StandDos()));
    ASSERT_EQ(file.records.size(), 1u);
    EXPECT_EQ(file.records[0].rotation(), c.written);
    EXPECT_EQ(Parts().row(0).rotation(), 1) << "the table keeps its value";
  }
}

TEST_F(EnginePartsFileTest, KvlBinModeUpdatesTheBinFilesAfterTheRegularTable) {
  config::Configuration().set_machineKind(2);
  config::Configuration().set_unloaderKind(2);
  SetRow(Parts().active(), 0, "C:\\P\\A").set_bin(3);
  SetRow(Parts().active(), 1, "C:\\P\\B").set_bin(98);
  // The filler table goes first so that the empty call log proves it triggers nothing; the three
  // calls seen later then belong to the regular table alone.
  WriteEngineParts(1);
  EXPECT_TRUE(unloader.calls.empty()) << "not after the filler table";
  WriteEngineParts(0);
  EXPECT_EQ(unloader.calls, (std::vector<std::string>{"update", "make", "multi 1"}));
}

TEST_F(EnginePartsFileTest, AFailedRecordWriteKeepsThePreviousFile) {
  SetRow(Parts().active(), 0, "C:\\P\\OLD");
  ASSERT_EQ(WriteEngineParts(0), 1);
  const std::string before = ReadDos(PartsDos());
  SetRow(Parts().active(), 1, "C:\\P\\NEW");
  // The count is the first write, the records the next ones.
  platform::Faults().FailNth(platform::FaultOp::kWrite, 3, EIO, "NSTPARTS");
  // The third write is the record of row 1, so the count and row 0 have already gone out when it
  // fails. The old bytes must survive even so. The result -1 cannot be mistaken for a number of
  // parts left to nest.
  EXPECT_EQ(WriteEngineParts(0), -1);
  EXPECT_EQ(inst.ui().Texts(), (std::vector<std::string>{"NsWrite_NSTPARTS: Input/output error\n",
                                                         "Internal Error\nNsWrite_NSTPARTS"}));
  EXPECT_EQ(ReadDos(PartsDos()), before);
  EXPECT_EQ(suite::Latch().number(), suite::kErrEnginePartsCloseWrite);
}

TEST_F(EnginePartsFileTest, AFileThatCannotBeCreatedRaises9009) {
  platform::Faults().FailNth(platform::FaultOp::kOpen, 1, EACCES, "NSTPARTS");
  SetRow(Parts().active(), 0, "C:\\P\\A");
  EXPECT_EQ(WriteEngineParts(0), -1);
  EXPECT_EQ(suite::Latch().number(), suite::kErrEnginePartsOpenWrite);
}

TEST_F(EnginePartsFileTest, ReadsAtMost200RowsAndKeepsThePaths) {
  std::vector<PartEntry::Record> records(250);
  for (size_t i = 0; i < records.size(); ++i) {
    PartEntry row;
    row.set_quantity(static_cast<int32_t>(i));
    records[i] = row.record();
  }
  WriteDos(PartsDos(), FileBytes(250, records));
  Parts().row(7).filePath = "C:\\KEPT";
  // The first 200 of 250 records are taken and the surplus is reported, yet the read still counts
  // as a success. A record carries no full path, so the one set on row 7 has to outlast the read.
  EXPECT_EQ(ReadEngineParts(0), 1);
  EXPECT_EQ(Parts().count(), 200);
  EXPECT_EQ(Parts().row(199).quantity(), 199);
  EXPECT_EQ(Parts().row(7).filePath, "C:\\KEPT");
  EXPECT_EQ(inst.ui().Texts(), std::vector<std::string>{"Parts Entry Full !"});
}

TEST_F(EnginePartsFileTest, BrokenFilesAreReportedWithoutHarm) {
  PartEntry one;
  one.set_quantity(4);
  const std::string oneRecord = FileBytes(1, {one.record()});
  struct Case {
    const char* what;
    std::string bytes;
    int result;
    int count;
    int latch;
    std::vector<std::string> texts;
  };
  // Without a usable count nothing is read and the latch is set. When the records run out early,
  // the rows already read stay: a count of 2 with one record gives result 0 but a table of 1. A
  // count of two billion is first held to the table's size, with its message, and then fails in
  // the same way at the second record.
  const Case cases[] = {
      {"empty file", "", 0, 0, suite::kErrEnginePartsOpenRead, {}},
      {"short count", std::string("\1\0", 2), 0, 0, suite::kErrEnginePartsOpenRead, {}},
      {"negative count", FileBytes(-1, {}), 0, 0, suite::kErrEnginePartsOpenRead, {}},
      {"truncated record", FileBytes(2, {one.record()}), 0, 1, 0,
       {"NsRead_NSTPARTS: No data available\n", "Internal Error\nNsRead_NSTPARTS"}},
      {"two billion records", FileBytes(2000000000, {one.record()}), 0, 1, 0,
       {"Parts Entry Full !", "NsRead_NSTPARTS: No data available\n",
        "Internal Error\nNsRead_NSTPARTS"}},
      {"whole", oneRecord, 1, 1, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    inst.ui().Clear();
    suite::Latch().Clear();
    // A stale count of 9 shows that even a failed read replaces it.
    Parts().set_count(9);
    WriteDos(PartsDos(), c.bytes);
    EXPECT_EQ(ReadEngineParts(0), c.result);
    EXPECT_EQ(Parts().count(), c.count);
    EXPECT_EQ(suite::Latch().number(), c.latch);
    EXPECT_EQ(inst.ui().Texts(), c.texts);
    if (c.count == 1) {
      EXPECT_EQ(Parts().row(0).quantity(), 4);
    }
  }
}

TEST_F(EnginePartsFileTest, AFailedCloseAfterReadingIsReported) {
  // A count of 0 is a valid file, so the failing close is the sole cause of the result 0.
  WriteDos(PartsDos(), FileBytes(0, {}));
  platform::Faults().FailNth(platform::FaultOp::kClose, 1, EIO, "NSTPARTS");
  EXPECT_EQ(ReadEngineParts(0), 0);
  EXPECT_EQ(inst.ui().Texts(), std::vector<std::string>{"Internal ErrorNsClose_NSTPARTS"});
  EXPECT_EQ(suite::Latch().number(), suite::kErrEnginePartsCloseRead);
}

TEST_F(EnginePartsFileTest, WrittenTablesComeBackWithTheirPaths) {
  SetRow(Parts().active(), 0, "C:\\JOBS\\A", 3, 1, 2);
  SetRow(Parts().active(), 1, "D:\\PARTS\\B", 2, 0, 1);
  SetRow(Parts().fillerTable(), 0, "C:\\FILL\\F1");
  ASSERT_EQ(WriteRegularParts(), 1);
  ASSERT_EQ(WriteFillerParts(), 1);
  EXPECT_EQ(Parts().row(0).workName(), "C:~SYS\\~N001");
  EXPECT_EQ(Parts().fillerTable().rows[0].workName(), "C:~SYS\\~F001");
  // Work names are numbered by table position, not by priority: A is row 0 and gets ~N001 although
  // B is written to the engine file first.
  EXPECT_EQ(ReadDos(config::Folders().FMS_DATA + "FileNameList.txt"),
            "002\n~N001\tC:\\JOBS\\A\n~N002\tD:\\PARTS\\B\n");

  // Emptying the tables stands for a program just started; the paths can then come only from the
  // name lists.
  Parts() = entry::PartsEntry();
  ASSERT_EQ(ReadEngineParts(0), 1);
  ASSERT_EQ(RestoreFilePaths(0), 1);
  ASSERT_EQ(Parts().count(), 2);
  // Written in priority order: B (1) before A (2).
  EXPECT_EQ(Parts().row(0).filePath, "D:\\PARTS\\B");
  EXPECT_EQ(Parts().row(1).filePath, "C:\\JOBS\\A");
  EXPECT_EQ(Parts().row(1).quantity(), 3);
  ASSERT_EQ(ReloadFillerParts(), 1);
  ASSERT_EQ(Parts().fillerTable().count, 1);
  EXPECT_EQ(Parts().fillerTable().rows[0].filePath, "C:\\FILL\\F1");
  EXPECT_TRUE(inst.ui().Texts().empty());
}

// FileNameList.txt without ~N003: that row alone is affected. At start-up it has no path to
// keep and is left out, named once by the lookup; after a run it keeps the one it had. Every
// later row is restored.
TEST_F(EnginePartsFileTest, ALostFileNameCostsThatRowAlone) {
  for (const bool afterRun : {false, true}) {
    SCOPED_TRACE(afterRun ? "after a run" : "at start-up");
    Parts() = entry::PartsEntry();
    for (int i = 0; i < 4; ++i) SetRow(Parts().active(), i, "C:\\JOBS\\P" + std::to_string(i + 1));
    Parts().row(2).set_partsNo("THIRD");
    ASSERT_EQ(WriteRegularParts(), 1);
    WriteDos(config::Folders().FMS_DATA + "FileNameList.txt",
             "004\n~N001\tC:\\JOBS\\P1\n~N002\tC:\\JOBS\\P2\n~N004\tC:\\JOBS\\P4\n");
    if (!afterRun) Parts() = entry::PartsEntry();
    inst.ui().Clear();

    Parts().set_count(0);
    ASSERT_EQ(ReadEngineParts(0), 1);
    // One lost name is enough for the result 0, even though the other rows get their paths back.
    EXPECT_EQ(RestoreFilePaths(0), 0);

    std::vector<std::string> paths;
    for (int i = 0; i < Parts().count(); ++i) paths.push_back(Parts().row(i).filePath);
    const std::vector<std::string> all{"C:\\JOBS\\P1", "C:\\JOBS\\P2", "C:\\JOBS\\P3", "C:\\JOBS\\P4"};
    const std::vector<std::string> withoutThird{"C:\\JOBS\\P1", "C:\\JOBS\\P2", "C:\\JOBS\\P4"};
    EXPECT_EQ(paths, afterRun ? all : withoutThird);
    // The row just past the end must hold no leftover path. At start-up P4 moves up from row 3 to
    // row 2, and row 3 has to be cleared behind it.
    EXPECT_TRUE(Parts().row(Parts().count()).filePath.empty());
    EXPECT_EQ(inst.ui().Texts(), (std::vector<std::string>{"Unable to find target file name in FileNameList.txt",
                                                           "GetFullName - fail to find FullName for ~N003"}));
  }
}

// A missing list is reported once, not once per row. The fallback goes by work name, so a
// table edited since the files were written lends no row a wrong path.
TEST_F(EnginePartsFileTest, AMissingListIsReportedOnceAndLendsNoWrongPath) {
  for (int i = 0; i < 3; ++i) SetRow(Parts().active(), i, "C:\\JOBS\\P" + std::to_string(i + 1));
  ASSERT_EQ(WriteRegularParts(), 1);
  platform::DeleteFile(config::Folders().FMS_DATA + "FileNameList.txt");
  Parts().DeleteAt(1);  // P2 (~N002) is gone from the table, P3 (~N003) moves down
  ASSERT_EQ(Parts().InsertAt(0), 0);
  SetRow(Parts().active(), 0, "C:\\JOBS\\NEW");  // not written yet: no work name
  inst.ui().Clear();

  Parts().set_count(0);
  ASSERT_EQ(ReadEngineParts(0), 1);
  EXPECT_EQ(RestoreFilePaths(0), 0);
  // The file still holds ~N001 to ~N003, while the table now holds NEW, P1 and P3. Matching by
  // position would give ~N001 the path of NEW; matching by work name finds P1 and P3, and ~N002,
  // which no row owns any more, is dropped.
  ASSERT_EQ(Parts().count(), 2);
  EXPECT_EQ(Parts().row(0).filePath, "C:\\JOBS\\P1");
  EXPECT_EQ(Parts().row(1).filePath, "C:\\JOBS\\P3");
  EXPECT_EQ(inst.ui().Texts().size(), 2u) << "Unable to open, with the path and with the name";
}

// A filler row whose name is missing from its list keeps the path it had in the table being
// replaced; in a program just started it has none and is left out. Either way NSTSTAND.DAT and
// the list are written again to hold the rows that remain.
TEST_F(EnginePartsFileTest, AFillerRowWhosePathIsLostKeepsItsOldPathOrIsLeftOut) {
  for (const bool started : {false, true}) {
    SCOPED_TRACE(started ? "just started" : "running");
    Parts() = entry::PartsEntry();
    SetRow(Parts().fillerTable(), 0, "C:\\FILL\\F1");
    ASSERT_EQ(WriteFillerParts(), 1);
    // The list knows only ~F009, so the lookup of ~F001 from the engine file must fail.
    WriteDos(config::Folders().FMS_DATA + "FileNameListFiller.txt", "001\n~F009\tC:\\OTHER\n");
    if (started) Parts() = entry::PartsEntry();
    inst.ui().Clear();
    // A lost path does not make the reload fail: the result is 1 in both cases.
    EXPECT_EQ(ReloadFillerParts(), 1);
    EXPECT_EQ(Parts().fillerTable().count, started ? 0 : 1);
    EXPECT_EQ(Parse(ReadDos(StandDos())).count, started ? 0 : 1);
    // The list is rebuilt from the remaining rows, so the unrelated ~F009 line disappears, and an
    // empty table leaves just the count 000.
    EXPECT_EQ(ReadDos(config::Folders().FMS_DATA + "FileNameListFiller.txt"),
              started ? "000\n" : "001\n~F001\tC:\\FILL\\F1\n");
  }
}

}  // namespace
}  // namespace talmiro::run
