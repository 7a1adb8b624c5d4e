/*
 * Checks the readers and writers of the machine records in three kinds of file: the current
 * machine NST.PR, a parameter file (.PAR), and the machine data inside a part program. The fixture
 * sets up folders and data paths, and each test builds file images byte by byte, often cut short
 * or with false counts, and feeds them to the reader. Results land in the global Machine() or in
 * buffers the caller passes. Errors appear as Ui texts, in the suite's error latch or as return
 * codes, so the tests clear these between cases.
 */
#include "config/machine_files.h"

#include <gtest/gtest.h>

#include "config/current_machine.h"
#include "config/folder_paths.h"
#include "config/program_exit.h"
#include "config/system_folders.h"
#include "config_fixtures.h"
#include "platform/fault_injection.h"
#include "suite/error_latch.h"

namespace talmiro::config {
namespace {

using testing::DataHost;
using testing::MakeMachine;
using testing::MakeStation;
using testing::NstPrBytes;
using testing::ParFileBytes;
using testing::PermHost;
using testing::ReadHostFile;
using testing::Stations;
using testing::TestInstallation;
using testing::WriteHostFile;

class MachineFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NsLoadFolders();
    NsComputeDataFilePaths();
  }
  TestInstallation inst;
};

// The station array length rule, seen through a reader: the offset data is where 434 + 64 x n
// says, and never more than 99 stations are stored.
struct LengthCase {
  const char* version;
  int16_t stationCount;
  // Station records present in the file, which can exceed the kMaxStations slots kept in memory.
  int n;
};

TEST_F(MachineFilesTest, StationArrayLengthDecidesWhereTheOffsetDataIs) {
  const LengthCase cases[] = {
      {"1.50", 90, 72}, {"1.99", 80, 72}, {"2.00", 80, 80}, {"2.00", 60, 72},
      {"2.50", 72, 72}, {"2.50", 99, 99}, {"3.00", 120, 120}, {"2.50", -5, 72},
  };
  for (const LengthCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.version << " " << c.stationCount);
    const _machine m = MakeMachine("PX1", "FENPX", c.version, c.stationCount);
    EXPECT_EQ(StationArrayLength(m), c.n);
    // The stations are followed by a decoy: the offset data must come from after the n records.
    auto stations = Stations(c.n);
    // The offset data is filled with 'O' and followed by 64 'X' bytes. Reading too early would
    // pick up station bytes and too late would pick up the 'X', so checking the first and last
    // offset byte catches both.
    WriteHostFile(PermHost(inst, "PX1.PAR"), ParFileBytes(m, stations, 'O') + std::string(64, 'X'));
    _machine machine;
    std::array<_tools, kMaxStations> tools{};
    std::array<uint8_t, kOffsetDataSize> offsets{};
    ASSERT_EQ(NsReadParFile(NsPermPath("PX1.PAR"), &machine, tools, &offsets), 0);
    EXPECT_EQ(offsets.front(), 'O');
    EXPECT_EQ(offsets.back(), 'O');
    // With 120 records only 99 are stored, and tools[98] is the last slot. With 72, tools[72] must
    // still be empty, which shows that the reader stopped at the end of the station records.
    const int stored = std::min(c.n, kMaxStations);
    EXPECT_EQ(tools[static_cast<size_t>(stored) - 1].station(), stored);
    if (stored < kMaxStations) {
      EXPECT_EQ(tools[static_cast<size_t>(stored)].station(), 0);
    }

    // The writer uses the same rule.
    Machine().machine = m;
    // The sum is a 64-byte header, a 434-byte machine record, n station records of 64 bytes and
    // 1024 bytes of offset data. For n = 72 that makes 6130 bytes.
    ASSERT_EQ(NsWriteCurMachine(), 1);
    EXPECT_EQ(ReadHostFile(DataHost(inst, "NST.PR")).size(),
              64u + 434u + 64u * static_cast<size_t>(c.n) + 1024u);
  }
}

struct AutoIndexCase {
  const char* version;
  char stored;  // the record's autoIndex byte in the file
  int16_t station;
  char expected;
};

// The machine record names stations 12 and 30 as auto-index. Below 2.50 the stored byte is ignored
// and the mark is worked out from those numbers, so a stored 'A' on station 5 turns into a blank.
// From 2.50 on a stored 'A' or blank is kept, even a blank on station 12, and only a zero byte is
// worked out.
TEST_F(MachineFilesTest, AutoIndexMarking) {
  const AutoIndexCase cases[] = {
      {"1.50", 'A', 5, ' '},  // below 2.50 always recomputed
      {"1.50", 0, 12, 'A'},   {"2.00", ' ', 30, 'A'}, {"2.50", 'A', 5, 'A'},
      {"2.50", ' ', 12, ' '}, {"2.50", 0, 12, 'A'},   {"2.50", 0, 30, 'A'},
      {"3.10", 0, 5, ' '},
  };
  for (const AutoIndexCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.version << " '" << c.stored << "' " << c.station);
    _machine m = MakeMachine("AI", "FENORA", c.version, 72);
    m.set_autoIndexStation1(12);
    m.set_autoIndexStation2(30);
    _tools t = MakeStation(c.station);
    t.set_autoIndex(c.stored);
    std::vector<_tools> stations(72);
    stations[0] = t;
    WriteHostFile(PermHost(inst, "AI.PAR"), ParFileBytes(m, stations));
    std::array<_tools, kMaxStations> tools{};
    // The caller asks for neither the machine nor the offset data, yet the marks depend on the
    // machine record, so the reader has to take it from the file anyway.
    ASSERT_EQ(NsReadParFile(NsPermPath("AI.PAR"), nullptr, tools, nullptr), 0);
    EXPECT_EQ(tools[0].autoIndex(), c.expected);
  }
}

TEST_F(MachineFilesTest, CurrentMachineRoundTripsByteForByte) {
  NstPrHeader header;
  header.set_material("SPCC");
  header.set_thickness(1200);
  header.data()[40] = 0x5A;  // a byte the system does not name
  _machine m = MakeMachine("QZ2510", "QZ2510", "2.50", 80);
  // Raw bytes are also planted in the machine record and in one station record. A writer that
  // rebuilt the records from their named fields would lose them, and the comparison at the end
  // would fail.
  m.data()[300] = 0xA5;
  auto stations = Stations(80);
  stations[3].data()[62] = 0x77;
  const std::string bytes = NstPrBytes(header, m, stations);
  WriteHostFile(DataHost(inst, "NST.PR"), bytes);

  ASSERT_EQ(NsReadCurMachine(), 1);
  EXPECT_EQ(Machine().name, "QZ2510");
  EXPECT_EQ(Machine().header.thickness(), 1200);
  EXPECT_EQ(Machine().tools[79].station(), 80);
  EXPECT_EQ(Machine().tools[80].station(), 0);
  ASSERT_EQ(NsWriteCurMachine(), 1);
  EXPECT_EQ(ReadHostFile(DataHost(inst, "NST.PR")), bytes);
}

// The cuts fall in the 64-byte header (40), the machine record (400), the station records (3000)
// and on the last byte of the offset data; the final case is an empty file. Reading is all or
// nothing: in each case the name and station set beforehand must survive.
TEST_F(MachineFilesTest, BrokenCurrentMachineFilesKeepThePreviousMachine) {
  Machine().name = "BEFORE";
  Machine().tools[0] = MakeStation(7);
  const _machine m = MakeMachine("AFTER", "ZW3015", "2.50", 72);
  const std::string good = NstPrBytes(NstPrHeader(), m, Stations(72));
  const std::string cases[] = {good.substr(0, 40), good.substr(0, 400), good.substr(0, 3000),
                               good.substr(0, good.size() - 1), std::string()};
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(bytes.size());
    WriteHostFile(DataHost(inst, "NST.PR"), bytes);
    EXPECT_EQ(NsReadCurMachine(), 0);
    EXPECT_EQ(suite::Latch().number(), suite::kErrCurMachineRead);
    EXPECT_EQ(suite::Latch().status(), suite::kStatusFailed);
    // Cleared so that each case has to raise the error itself.
    suite::Latch().Clear();
    EXPECT_EQ(Machine().name, "BEFORE");
    EXPECT_EQ(Machine().tools[0].station(), 7);
  }
}

TEST_F(MachineFilesTest, AStationCountOf120IsReadWithoutStoringMoreThan99) {
  _machine m = MakeMachine("BIG", "FENPX", "2.50", 120);
  auto stations = Stations(120);
  WriteHostFile(DataHost(inst, "NST.PR"), NstPrBytes(NstPrHeader(), m, stations, 'Q'));
  ASSERT_EQ(NsReadCurMachine(), 1);
  EXPECT_EQ(Machine().tools[98].station(), 99);
  // The offset data starts after all 120 records, not after the 99 that are stored, so the reader
  // has to pass over the other 21 to find 'Q'.
  EXPECT_EQ(Machine().offsetData[0], 'Q');
}

TEST_F(MachineFilesTest, WriteFailureKeepsThePreviousFile) {
  const std::string before = ReadHostFile(DataHost(inst, "NST.PR"));
  Machine().machine = MakeMachine("NEW", "X", "2.50", 72);
  // The first write to NST.PR fails with an I/O error. The file must then still hold its earlier
  // content, so a failed save may not leave a partly written machine behind.
  platform::Faults().FailNth(platform::FaultOp::kWrite, 1, EIO, "NST.PR");
  EXPECT_EQ(NsWriteCurMachine(), 0);
  EXPECT_EQ(suite::Latch().number(), suite::kErrCurMachineWrite);
  EXPECT_EQ(ReadHostFile(DataHost(inst, "NST.PR")), before);
}

struct ParFailure {
  // Shorter than the whole file for the three read errors; the seek case keeps all of it.
  size_t keep;           // bytes of the file kept
  bool failSeek;
  const char* message;   // with %s for the path
};

// A parameter file begins directly with the 434-byte machine record. Keeping 100 bytes breaks that
// record, 434 + 640 leaves ten of the 72 stations, and dropping the last 10 bytes cuts the offset
// data. The version appears in the message only once the machine record has been read.
TEST_F(MachineFilesTest, ParameterFileFailuresShowThePlxlibTexts) {
  const _machine m = MakeMachine("PX1", "FENPX", "2.50", 72);
  const std::string good = ParFileBytes(m, Stations(72));
  const ParFailure cases[] = {
      {100, false, "PLXLIB:machine read error : %s"},
      {434 + 64 * 10, false, "PLXLIB:tool read error : %s version=2.50"},
      {good.size() - 10, false, "PLXLIB:offset data read error : %s version=2.50"},
      {good.size(), true, "PLXLIB:file seek error before reading offset data : %s version=2.50"},
  };
  const std::string path = NsPermPath("PX1.PAR");
  for (const ParFailure& c : cases) {
    SCOPED_TRACE(c.message);
    WriteHostFile(PermHost(inst, "PX1.PAR"), good.substr(0, c.keep));
    if (c.failSeek) platform::Faults().FailNth(platform::FaultOp::kSeek, 1);
    inst.ui().Clear();
    _machine machine = MakeMachine("KEEP", "", "", 0);
    std::array<_tools, kMaxStations> tools{};
    std::array<uint8_t, kOffsetDataSize> offsets{};
    EXPECT_EQ(NsReadParFile(path, &machine, tools, &offsets), -1);
    std::string expected = c.message;
    expected.replace(expected.find("%s"), 2, path);
    EXPECT_EQ(inst.ui().Texts(), std::vector<std::string>{expected});
    // Even when the machine record was read whole and a later part failed, the caller's buffers
    // keep their old content.
    EXPECT_EQ(machine.name(), "KEEP");
    EXPECT_EQ(tools[0].station(), 0);
    // Drops the injected seek fault so that it cannot reach a later read.
    platform::Faults().Reset();
  }
  inst.ui().Clear();
  // A file that does not exist gives -1 without a text, which leaves the message to the caller.
  EXPECT_EQ(NsReadParFile(NsPermPath("NONE.PAR"), nullptr, {}, nullptr), -1);
  EXPECT_TRUE(inst.ui().Texts().empty());
}

TEST_F(MachineFilesTest, LoadMachineReplacesTheMachineButNotTheHeader) {
  Machine().header.set_material("AL");
  // Slot 90 lies beyond the 72 stations of the new machine, so nothing in the file overwrites it.
  // It would keep its old station if the load did not clear the table first.
  Machine().tools[90] = MakeStation(91);
  _machine m = MakeMachine("PX1", "FENPX", "2.50", 72);
  WriteHostFile(PermHost(inst, "PX1.PAR"), ParFileBytes(m, Stations(72), 'P'));
  ASSERT_EQ(NsLoadMachine("PX1"), 1);
  EXPECT_EQ(Machine().name, "PX1");
  // The header belongs to NST.PR and has no counterpart in a parameter file, so loading a machine
  // must leave the material alone.
  EXPECT_EQ(Machine().header.material(), "AL");
  EXPECT_EQ(Machine().tools[71].station(), 72);
  EXPECT_EQ(Machine().tools[90].station(), 0);  // zero-filled before the load
  EXPECT_EQ(Machine().offsetData[5], 'P');
}

TEST_F(MachineFilesTest, LoadMachineFailureShowsBothTextsAndClearsTheLatch) {
  WriteHostFile(PermHost(inst, "PX1.PAR"), std::string(10, 'x'));
  Machine().name = "OLD";
  // An error is already pending before the call; the failed load must leave the latch clear all
  // the same.
  suite::Latch().Raise(9008);
  inst.ui().Clear();
  EXPECT_EQ(NsLoadMachine("PX1"), 0);
  const std::string path = NsPermPath("PX1.PAR");
  const auto texts = inst.ui().Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "PLXLIB:machine read error : " + path);
  // rfind with position 0 tests for a prefix: the second text has to start with the path, and what
  // follows is left open.
  EXPECT_EQ(texts[1].rfind(path + ": ", 0), 0u);
  EXPECT_FALSE(suite::Latch().pending());
  EXPECT_EQ(Machine().name, "OLD");
}

// Builds a part program image. The counts in the header and the records really appended are
// separate arguments, so a caller can make a file whose header promises more than it holds.
std::string PartProgram(int16_t toolCount, int16_t extraCount, const std::vector<_tools>& tools,
                        size_t extraRecords) {
  PartDataHeader header;
  header.SetI16(kPartToolCountOffset, toolCount);
  header.SetI16(kPartExtraCountOffset, extraCount);
  header.SetText(0, 41, "PART1");
  _machine m = MakeMachine("PX1", "FENPX", "2.50", 72);
  m.set_autoIndexStation1(2);
  std::string bytes;
  testing::AppendRecord(bytes, header);
  testing::AppendRecord(bytes, m);
  for (const _tools& t : tools) testing::AppendRecord(bytes, t);
  // Each extra record is 16 equal bytes, 'a' for the first and 'b' for the second, so a test can
  // tell which one it got.
  for (size_t i = 0; i < extraRecords; ++i) bytes.append(16, static_cast<char>('a' + i));
  return bytes;
}

TEST_F(MachineFilesTest, PartMachineDataReadsHeaderMachineToolsAndExtraRecords) {
  WriteHostFile(inst.driveC() + "/parts/P1.GMT", PartProgram(3, 2, Stations(3), 2));
  PartDataHeader header;
  _machine machine;
  std::array<_tools, kMaxStations> tools{};
  std::vector<PartExtraRecord> extra;
  ASSERT_EQ(NsReadPartMachineData("C:\\PARTS\\P1.GMT", &header, &machine, tools, &extra), 0);
  EXPECT_EQ(header.Text(0, 41), "PART1");
  EXPECT_EQ(machine.name(), "PX1");
  EXPECT_EQ(tools[2].station(), 3);
  // PartProgram names station 2 as auto-index, so the second tool carries the mark and the first
  // one a blank.
  EXPECT_EQ(tools[1].autoIndex(), 'A');
  EXPECT_EQ(tools[0].autoIndex(), ' ');
  EXPECT_EQ(tools[3].station(), 0);
  ASSERT_EQ(extra.size(), 2u);
  EXPECT_EQ(extra[1].U8(0), 'b');
  // Absent buffers are skipped; the extra records are still found after the tools.
  extra.clear();
  // The reader must move past the tool records even with no buffer to put them in; otherwise the
  // extra records would be read from the wrong place.
  ASSERT_EQ(NsReadPartMachineData("C:\\PARTS\\P1.GMT", nullptr, nullptr, {}, &extra), 0);
  EXPECT_EQ(extra.size(), 2u);
}

// A count is refused when it is negative, when it is above the 99 slots, or when the file ends
// before that many records. With 32767 extra records promised and one present, the call fails.
TEST_F(MachineFilesTest, BrokenPartMachineDataFailsWith9202) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"truncated header", PartProgram(3, 0, Stations(3), 0).substr(0, 100)},
      {"truncated tools", PartProgram(3, 0, Stations(2), 0)},
      {"count above 99", PartProgram(100, 0, Stations(100), 0)},
      {"negative count", PartProgram(-1, 0, {}, 0)},
      {"huge extra count", PartProgram(1, 32767, Stations(1), 1)},
      {"negative extra count", PartProgram(1, -3, Stations(1), 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteHostFile(inst.driveC() + "/parts/P1.GMT", c.bytes);
    std::array<_tools, kMaxStations> tools{};
    std::vector<PartExtraRecord> extra;
    EXPECT_EQ(NsReadPartMachineData("C:\\PARTS\\P1.GMT", nullptr, nullptr, tools, &extra), -1);
    EXPECT_EQ(suite::Latch().number(), suite::kErrMachineParamRead);
    // The extra-count cases hold a valid first station, yet it must not reach the caller when the
    // call fails.
    EXPECT_EQ(tools[0].station(), 0);
    suite::Latch().Clear();
  }
  EXPECT_EQ(NsReadPartMachineData("C:\\PARTS\\NONE.GMT", nullptr, nullptr, {}, nullptr), -1);
}

// A station number above 72 in any slot triggers the reload, and 72 itself does not. The
// comparison keeps the sign, so -73 is left alone. The result tells whether a reload took place.
TEST_F(MachineFilesTest, StartUpRefreshReloadsAMachineWithStationsAbove72) {
  _machine m = MakeMachine("PX1", "FENPX", "2.50", 80);
  auto fileStations = Stations(80);
  WriteHostFile(PermHost(inst, "PX1.PAR"), ParFileBytes(m, fileStations));
  struct Case {
    int16_t station;
    int expected;
  };
  for (const Case& c : {Case{173, 1}, Case{72, 0}, Case{0, 0}, Case{-73, 0}}) {
    SCOPED_TRACE(c.station);
    // Starting from an empty machine, slot 79 can hold station 80 only if PX1.PAR was really read.
    Machine() = CurrentMachine();
    Machine().name = "PX1";
    Machine().tools[5] = MakeStation(c.station);
    EXPECT_EQ(NsRefreshCurrentMachine(), c.expected);
    EXPECT_EQ(Machine().tools[79].station(), c.expected ? 80 : 0);
  }
}

TEST_F(MachineFilesTest, BrokenStationCountEndsTheProgramWithCode1) {
  int exitCode = 0;
  // The hook takes the place of ending the process, which is why the call returns here and its
  // result can be checked. It captures a local variable by reference, so the earlier hook has to
  // be put back before the test ends.
  auto previous = SetProgramExitHook([&](int code) { exitCode = code; });
  Machine().machine = MakeMachine("BIG", "FENPX", "2.50", 120);
  EXPECT_EQ(NsCheckBrokenStationCount(), 0);
  EXPECT_EQ(exitCode, 1);
  EXPECT_EQ(inst.ui().Texts(),
            std::vector<std::string>{"NST.PR is broken !!! \nPlease Reload Machine "});
  // NST.PR is rewritten before the exit with room for 99 stations instead of 120: 7858 bytes in
  // place of 9202.
  EXPECT_EQ(ReadHostFile(DataHost(inst, "NST.PR")).size(), 64u + 434u + 99u * 64u + 1024u);
  exitCode = 0;
  // 99 is the highest count accepted.
  Machine().machine.set_stationCount(99);
  EXPECT_EQ(NsCheckBrokenStationCount(), 1);
  EXPECT_EQ(exitCode, 0);
  SetProgramExitHook(previous);
}

}  // namespace
}  // namespace talmiro::config
