// TOOLASIN.DAT and PATHSORT.QUD: the good files, their broken variants and the station store.
#include <gtest/gtest.h>

#include "config/current_machine.h"
#include "config/system_folders.h"
#include "patterns/quadrant_file.h"
#include "patterns/result_files.h"
#include "patterns/tool_assignment_file.h"
#include "platform/fault_injection.h"

namespace talmiro::patterns {
namespace {

using testing::DataHost;
using testing::HostExists;
using testing::ReadHostFile;
using testing::WriteHostFile;

// Gives the two bytes of a 16-bit number, low byte first: 512 becomes 00 02 and -1 becomes FF FF.
// The shift is done on an unsigned value so that negative numbers have a defined result.
std::string I16Bytes(int v) {
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>((static_cast<unsigned>(v) >> 8) & 0xFF)};
}

// A header with the path and a count, then `records` tool records whose first station is
// given (at offset 2) and a second station at offset 4.
std::string AsinEntry(const std::string& path, int count, int records, int firstStation = 1) {
  // Every replace below swaps a piece for one of equal length, so the header keeps its exact size;
  // the count sits at offset 316.
  std::string header(kToolAsinHeaderSize, '\0');
  header.replace(0, path.size(), path);
  // The count is written as given and not derived from `records`, which lets a case promise more
  // tools than it holds, or a negative number.
  header.replace(316, 2, I16Bytes(count));
  for (int i = 0; i < records; ++i) {
    std::string tool(16, '\0');
    tool.replace(2, 2, I16Bytes(firstStation + i));
    tool.replace(4, 2, I16Bytes(firstStation));  // repeats the first: listed once
    header += tool;
  }
  return header;
}

// Entries read before a broken one are returned along with the status, so callers can check both.
std::vector<ToolAsinEntry> Parse(const std::string& bytes, ToolAsinStatus& status) {
  std::vector<ToolAsinEntry> entries;
  status = ParseToolAsin(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), entries);
  return entries;
}

TEST(ToolAsinParse, GoodAndBrokenFiles) {
  std::string unterminated(kToolAsinHeaderSize, 'P');
  // The count bytes must be reset: left as 'P' they would read as 0x5050 = 20560 tools, and the
  // case would fail on its count instead of testing a path without a terminating zero.
  unterminated.replace(316, 2, I16Bytes(0));
  // A broken entry is dropped whole while those before it stay: a count of 3 with 2 records gives
  // no entry, and a count of -1 in the second entry leaves the first. A count of 101 with all its
  // records present is no error, but only 100 tools are kept.
  struct Case {
    const char* name;
    std::string bytes;
    ToolAsinStatus status;
    size_t entries;
    size_t toolsOfLast;
  } cases[] = {
      {"empty file", "", ToolAsinStatus::kOk, 0, 0},
      {"two entries", AsinEntry("C:~SYS\\~N001", 2, 2) + AsinEntry("C:~SYS\\~N002", 1, 1), ToolAsinStatus::kOk, 2, 1},
      {"101 records, 100 used", AsinEntry("A", 101, 101), ToolAsinStatus::kOk, 1, 100},
      {"negative count", AsinEntry("A", 1, 1) + AsinEntry("B", -1, 0), ToolAsinStatus::kBroken, 1, 1},
      {"count beyond the file", AsinEntry("A", 3, 2), ToolAsinStatus::kBroken, 0, 0},
      {"header cut short", AsinEntry("A", 0, 0).substr(0, 300), ToolAsinStatus::kBroken, 0, 0},
      {"header text fills its field", unterminated, ToolAsinStatus::kOk, 1, 0},
  };
  for (const Case& c : cases) {
    ToolAsinStatus status;
    const std::vector<ToolAsinEntry> entries = Parse(c.bytes, status);
    EXPECT_EQ(status, c.status) << c.name;
    // Stops the test on a wrong size; the expected tool count belongs to the last entry.
    ASSERT_EQ(entries.size(), c.entries) << c.name;
    if (!entries.empty()) {
      EXPECT_EQ(entries.back().tools.size(), c.toolsOfLast) << c.name;
      // When the text fills its field there is no zero to stop at, so the length has to be bounded
      // by the field size.
      EXPECT_LE(entries.back().header.path().size(), kToolAsinPathSize) << c.name;
    }
  }
}

TEST(ToolAsinParse, StationListTakesEachStationOnceInOrder) {
  ToolAsinEntry entry;
  ToolAsinRecord a, b, c;
  a.set_station(0, 7);  // offset 2 is zero: the station at 0 counts
  a.set_station(3, 30);
  b.set_station(0, 99);
  b.set_station(1, 12);  // offset 2 wins over offset 0
  b.set_station(4, 7);
  c.set_station(1, 30);
  c.set_station(2, 512);
  // Record a has nothing at index 1, so reading starts at index 0 and gives 7 and 30. Record b has
  // 12 at index 1, so its 99 is ignored and its 7 is a repeat. Record c repeats 30 and adds 512.
  // The result is 7, 30, 12, 512, in order of first appearance and not sorted.
  entry.tools = {a, b, c};
  EXPECT_EQ(ToolAsinStations(entry), (std::vector<int16_t>{7, 30, 12, 512}));
}

TEST(ToolAsinParse, WriterAndReaderAgree) {
  ToolAsinEntry entry;
  entry.header.set_path("C:\\ZELTA\\INP\\PANEL");
  entry.header.SetU8(320, 0x5A);  // bytes the system does not name are carried
  ToolAsinRecord tool;
  tool.set_station(1, 112);
  // The header's count is not set here; the encoder has to take it from the number of tools, and
  // it is read back below as 2.
  entry.tools = {tool, tool};
  const std::vector<uint8_t> bytes = EncodeToolAsin({entry});
  ASSERT_EQ(bytes.size(), kToolAsinHeaderSize + 2 * 16);
  std::vector<ToolAsinEntry> back;
  ASSERT_EQ(ParseToolAsin(bytes.data(), bytes.size(), back), ToolAsinStatus::kOk);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].header.count(), 2);
  EXPECT_EQ(back[0].header.U8(320), 0x5A);
  EXPECT_EQ(back[0].tools[1].firstStation(), 112);
}

class ToolFilesTest : public ::testing::Test {
 protected:
  // The machine is process-wide and one of the tests below changes its machineType, so each test
  // starts again from the current machine.
  void SetUp() override {
    config::NsLoadFolders();
    config::NsComputeDataFilePaths();
    config::Machine() = config::CurrentMachine();
  }
  std::string Asin() const { return DataHost(inst_) + "TOOLASIN.DAT"; }
  // The quadrant file lies in the qorm folder on drive C, apart from the data folder that holds
  // TOOLASIN.DAT.
  std::string Qud() const { return inst_.driveC() + "/zelta/qorm/PATHSORT.QUD"; }

  testing::TestInstallation inst_;
};

TEST_F(ToolFilesTest, OpenFindsEntriesWithoutRegardToCase) {
  WriteHostFile(Asin(), AsinEntry("C:~SYS\\~N001", 1, 1, 20) + AsinEntry("C:~SYS\\~N002", 1, 1, 30));
  ToolAsinFile file;
  ASSERT_EQ(file.FnOpenToolAsin(), 1);
  ASSERT_EQ(file.FnFindToolAsin("c:~sys\\~n002"), 1);
  EXPECT_EQ(ToolAsinStations(file.current()), (std::vector<int16_t>{30}));
  EXPECT_EQ(file.FnFindToolAsin("C:~SYS\\~N003"), 0);
  // The search before this one had found ~N002 with station 30. A search without a hit must clear
  // the current entry, or a caller would use the tools of the previous part.
  EXPECT_TRUE(file.current().tools.empty());
  EXPECT_TRUE(inst_.ui().Texts().empty());
}

TEST_F(ToolFilesTest, MissingOrBrokenFileIsReportedAndGivesZero) {
  ToolAsinFile file;
  EXPECT_EQ(file.FnOpenToolAsin(), 0);
  WriteHostFile(Asin(), AsinEntry("A", 1, 1) + AsinEntry("B", -5, 0));
  EXPECT_EQ(file.FnOpenToolAsin(), 0);
  EXPECT_EQ(file.FnFindToolAsin("A"), 1) << "the entries before the broken one are still found";
  const std::vector<std::string> texts = inst_.ui().Texts();
  // Two failed opens give one message each, and the search in between adds none. Content that
  // can't be parsed is reported like the system error "Invalid argument".
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NE(texts[0].find("TOOLASIN.DAT: No such file"), std::string::npos) << texts[0];
  EXPECT_NE(texts[1].find("TOOLASIN.DAT: Invalid argument"), std::string::npos) << texts[1];
}

TEST_F(ToolFilesTest, LaserModeReadsNothing) {
  // With this machine type the open succeeds without reading: the file exists and holds entry A,
  // yet the search finds nothing.
  config::Machine().classification.machineType = 2;
  WriteHostFile(Asin(), AsinEntry("A", 1, 1));
  ToolAsinFile file;
  EXPECT_EQ(file.FnOpenToolAsin(), 1);
  EXPECT_EQ(file.FnFindToolAsin("A"), 0);
}

TEST(StationPathsTest, EveryStationHasItsOwnChoiceAndRangesAreChecked) {
  StationPaths paths;
  // Stations that share a quadrant position in the 300-entry table keep their own choices.
  const int stations[] = {12, 112, 212, 512, 520, 600, 699, 905, 899};
  // All stations are set before any is read back, so a station that overwrote another one's choice
  // would be noticed. The digits run from '0' to '4' and start over: 520 gets '4', 600 gets '0'
  // again.
  for (int i = 0; i < 9; ++i) ASSERT_TRUE(paths.SetQuadrant(stations[i], static_cast<char>('0' + i % 5)));
  for (int i = 0; i < 9; ++i) EXPECT_EQ(paths.Quadrant(stations[i]), '0' + i % 5) << stations[i];
  EXPECT_EQ(paths.Quadrant(13), kAutoQuadrant);
  EXPECT_EQ(paths.Hvs(12), kAutoHvs);
  // Stations 0 and -12 are refused although their values are good. Station 5 is good but its
  // values are not: '5' and '/' are the characters just outside '0' to '4', and a lower-case 'h'
  // is not folded to 'H' at this level.
  struct Refused {
    int station;
    char quadrant;
    char hvs;
  } refused[] = {{0, '1', 'H'}, {-12, '1', 'H'}, {5, '5', 'h'}, {5, '/', 'X'}, {5, 'A', '\0'}};
  for (const Refused& r : refused) {
    EXPECT_FALSE(paths.SetQuadrant(r.station, r.quadrant)) << r.station << r.quadrant;
    EXPECT_FALSE(paths.SetHvs(r.station, r.hvs)) << r.station << r.hvs;
  }
  // A refused call must leave the station at its default.
  EXPECT_EQ(paths.Quadrant(5), kAutoQuadrant);
  EXPECT_TRUE(paths.SetHvs(5, 'S'));
  EXPECT_TRUE(paths.SetQuadrant(5, '4'));
  // The quadrant was set after the HVS choice; the two are kept independently of each other.
  EXPECT_EQ(paths.Hvs(5), 'S');
}

// A record is four bytes: the station, the quadrant as a number and not as a digit, and the HVS
// letter. Station 12 with 3 and 'V' gives 0C 00 03 56.
std::string QudRecord(int station, int quadrant, char hvs) {
  return I16Bytes(station) + std::string{static_cast<char>(quadrant), hvs};
}

TEST_F(ToolFilesTest, QuadrantFileGoodAndBroken) {
  // Bad values inside a record are passed over silently and the next record is still read, while a
  // bad count or a short file gives a message. In the last case 3 records are promised but only 2
  // and a single byte follow: the two whole ones are kept and the error is shown as well.
  struct Case {
    const char* name;
    std::string bytes;
    char quad12;  // what station 12 reads as
    char hvs12;
    char quad30;
    const char* message;  // the start of the one message shown, or nullptr
  } cases[] = {
      {"two records", I16Bytes(2) + QudRecord(12, 3, 'V') + QudRecord(30, 1, ' '), '3', 'V', '1', nullptr},
      {"quadrant and HVS out of range", I16Bytes(2) + QudRecord(12, 9, 'x') + QudRecord(30, 4, 'S'), '0', ' ', '4',
       nullptr},
      {"station not positive", I16Bytes(2) + QudRecord(-12, 3, 'V') + QudRecord(0, 3, 'V'), '0', ' ', '0', nullptr},
      {"no count", std::string(1, '\1'), '0', ' ', '0', "Read "},
      {"negative count", I16Bytes(-1) + QudRecord(12, 3, 'V'), '0', ' ', '0', "Read "},
      {"count above a turret", I16Bytes(100) + QudRecord(12, 3, 'V'), '0', ' ', '0', "Read "},
      {"records cut short", I16Bytes(3) + QudRecord(12, 2, 'H') + QudRecord(30, 1, 'S') + "\x01", '2', 'H', '1',
       "Read "},
  };
  for (const Case& c : cases) {
    inst_.ui().Clear();
    WriteHostFile(Qud(), c.bytes);
    // Created anew for each case, so that choices read from one file can't pass for those of the
    // next.
    StationPaths paths;
    NsReadQuadrantFile(paths);
    EXPECT_EQ(paths.Quadrant(12), c.quad12) << c.name;
    EXPECT_EQ(paths.Hvs(12), c.hvs12) << c.name;
    EXPECT_EQ(paths.Quadrant(30), c.quad30) << c.name;
    const std::vector<std::string> texts = inst_.ui().Texts();
    if (c.message == nullptr) {
      EXPECT_TRUE(texts.empty()) << c.name;
    } else {
      ASSERT_EQ(texts.size(), 1u) << c.name;
      // rfind with position 0 can only match at the start of the text, which makes this a test for
      // a prefix.
      EXPECT_EQ(texts[0].rfind(c.message, 0), 0u) << c.name << ": " << texts[0];
    }
    EXPECT_EQ(ReadHostFile(Qud()), c.bytes) << c.name << ": the operator's file is kept";
  }
  inst_.ui().Clear();
  ASSERT_TRUE(std::remove(Qud().c_str()) == 0);
  StationPaths paths;
  NsReadQuadrantFile(paths);
  EXPECT_TRUE(inst_.ui().Texts().empty()) << "no file: nothing changes, nothing shown";
}

TEST_F(ToolFilesTest, QuadrantWriteCountsWhatItWritesAndKeepsTheFileOnFailure) {
  std::array<config::_tools, 4> tools{};
  // Only two of the four slots count: the second has a negative station and the last is left
  // empty. The count in front must be the number of records written, not the number of slots.
  tools[0].set_station(12);
  tools[1].set_station(-3);  // not written, not counted
  tools[2].set_station(512);
  StationPaths paths;
  paths.SetQuadrant(12, '2');
  paths.SetHvs(512, 'S');
  ASSERT_EQ(NsWriteQuadrantFile(tools, paths), 1);
  const std::string written = ReadHostFile(Qud());
  // A choice that was not made is written as its default: a blank HVS for station 12 and quadrant
  // 0 for station 512.
  EXPECT_EQ(written, I16Bytes(2) + QudRecord(12, 2, ' ') + QudRecord(512, 0, 'S'));
  StationPaths back;
  NsReadQuadrantFile(back);
  EXPECT_EQ(back.Quadrant(12), '2');
  EXPECT_EQ(back.Hvs(512), 'S');

  // Changes a choice first, so that the new content would differ from the old and a damaged file
  // could not go unnoticed.
  paths.SetQuadrant(12, '4');
  platform::Faults().FailNth(platform::FaultOp::kWrite, 1);
  EXPECT_EQ(NsWriteQuadrantFile(tools, paths), 0);
  platform::Faults().Reset();
  EXPECT_EQ(ReadHostFile(Qud()), written);
  ASSERT_EQ(inst_.ui().Texts().size(), 1u);
  EXPECT_TRUE(HostExists(Qud()));
}

}  // namespace
}  // namespace talmiro::patterns
