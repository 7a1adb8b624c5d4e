// The tools of nested parts' source files: the renumbering of a pattern source file by the
// tool reassignment list, the common-line groups of a part (only its own, with two common-line
// parts nested), and the single placements' OSR and RSR files.
#include "tools/common_line_tools.h"

#include <gtest/gtest.h>

#include "config/current_machine.h"
#include "config/folder_paths.h"
#include "platform/counted_file.h"
#include "run/engine_files_support.h"
#include "standins/klp_lib.h"
#include "suite/klp_file.h"
#include "tools/klp_calls.h"
#include "tools/placement_file.h"
#include "tools/source_file.h"

namespace talmiro::tools {
namespace {

class CommonLineToolsTest : public testing::EngineFilesTest {
 protected:
  void SetUp() override {
    EngineFilesTest::SetUp();
    suite::SetKlp(&klp);
    platform::MakeFolders("C:\\JOBS");
    platform::MakeFolders("C:\\ZELTA\\KLP\\BIN");
    KlpLibrary().folder = "C:\\ZELTA\\KLP\\BIN";
    config::CurrentMachine& m = config::Machine();
    // The machine's tool list is shared between tests, so it is emptied before the stations are
    // entered. They cover what the tests expect to collect, including 6 and 30, which appear only
    // through renumbering.
    m.ClearTools();
    int16_t i = 0;
    for (const int station : {5, 6, 21, 30, 31, 40}) m.tools[static_cast<size_t>(i++)] = Tool(static_cast<int16_t>(station), "RO");
  }
  // The registered library is a member of the fixture and must not stay registered after it is
  // destroyed.
  void TearDown() override { suite::SetKlp(nullptr); }

  // A part's KLP file whose patterns punch `tools`.
  static void WriteKlp(const std::string& part, std::vector<int32_t> tools) {
    suite::PatternPart p;
    p.sizeX = 100000;
    p.sizeY = 50000;
    p.tools = std::move(tools);
    ASSERT_TRUE(suite::WriteKlpFile(part + ".KLP", suite::PatternFile(p, 0, 0)));
  }
  // `part` counts entries from 1, while Collection() takes them from 0. A commonLine of 0 makes a
  // single placement, any other number a group, whose file name carries that number and the two
  // counts: group 1 with 2 by 1 becomes "-C01-002X001".
  static PlacementRecord Placement(int16_t pattern, int16_t part, int16_t commonLine, int16_t nx = 1, int16_t ny = 1) {
    PlacementRecord r;
    r.set_pattern(pattern);
    r.set_part(part);
    r.set_commonLine(commonLine);
    r.set_xCount(nx);
    r.set_yCount(ny);
    return r;
  }
  static void WritePlacements(const std::vector<PlacementRecord>& records) {
    ASSERT_TRUE(platform::WriteCountedFile(config::NsDataPath("NSTLOC.DAT"), records));
  }
  // Writes one record for each tool, with a second item that is not a tool, so a reader has to go
  // by the item code.
  static void WriteSource(const std::string& path, const std::vector<int16_t>& tools) {
    SourceFile file;
    for (const int16_t t : tools) file.records.push_back(MakeSourceRecord({{kToolItemCode, t, 0}, {1, 3, 4}}));
    ASSERT_TRUE(WriteSourceFile(path, file));
  }
  // Joins the tools of all records in file order, so the result does not show where one record
  // ends.
  static std::vector<int32_t> ToolsOf(const std::string& path) {
    SourceFile file;
    EXPECT_TRUE(ReadSourceFile(path, file).ok()) << path;
    std::vector<int32_t> tools;
    for (const SourceRecord& r : file.records)
      for (const int32_t t : r.ToolNumbers()) tools.push_back(t);
    return tools;
  }
  static std::vector<int> Stations(const UsedToolList& list) {
    std::vector<int> stations;
    for (const config::_tools& t : list.tools) stations.push_back(t.station());
    return stations;
  }
  // Two nested parts (four entries): pattern 1 chosen, pattern 2 not.
  PartCollection Collection(int entry) {
    PartCollection c;
    c.chosen = {true, false};
    c.nestedCount = 4;
    c.entry = entry;
    c.list = &list;
    return c;
  }

  suite::StandInKlpLib klp;
  UsedToolList list;
};

TEST_F(CommonLineToolsTest, EachPartGetsOnlyItsOwnGroupsWithTwoCommonLinePartsNested) {
  WriteKlp("C:\\JOBS\\A", {21, 5});
  WriteKlp("C:\\JOBS\\B", {40});
  // Of these, only the first is a group of A on the chosen pattern. The second belongs to B, the
  // third lies on pattern 2 and the last is a single placement.
  WritePlacements({Placement(1, 1, 1, 2, 1), Placement(1, 2, 2, 1, 2), Placement(2, 1, 3, 2, 2), Placement(1, 1, 0)});

  // There is no reassignment list for A here. The call still succeeds, and the stations are
  // collected with the numbers from the KLP file.
  EXPECT_EQ(AddCommonLineTool("C:\\JOBS\\A", Collection(0)), 1);
  EXPECT_EQ(Stations(list), (std::vector<int>{21, 5}));
  EXPECT_TRUE(platform::Exists(config::NsTempPath("A-C01-002X001.KLS")));
  EXPECT_FALSE(platform::Exists(config::NsTempPath("A-C02-001X002.KLS"))) << "B's group is not A's";
  EXPECT_FALSE(platform::Exists(config::NsTempPath("A-C03-002X002.KLS"))) << "pattern 2 is not chosen";

  list.tools.clear();
  EXPECT_EQ(AddCommonLineTool("C:\\JOBS\\B", Collection(1)), 1);
  EXPECT_EQ(Stations(list), std::vector<int>{40});
  EXPECT_TRUE(platform::Exists(config::NsTempPath("B-C02-001X002.KLS")));
  EXPECT_FALSE(platform::Exists(config::NsTempPath("B-C01-002X001.KLS")));
}

TEST_F(CommonLineToolsTest, AGeneratedPatternSourceIsRenumberedAnExistingOneOnlyCollected) {
  WriteKlp("C:\\JOBS\\A", {21, 5});
  // The list starts with the number of pairs, then gives old and new station: 5 becomes 6 and 21
  // becomes 30.
  WriteDos(config::NsTempPath("A.KlpToolAsin"), "2\n5 6\n21 30\n");
  // Entry 3 is A turned, so its group counts as A's as well.
  WritePlacements({Placement(1, 1, 1, 2, 1), Placement(1, 3, 3, 2, 2)});
  WriteSource(config::NsTempPath("A-C03-002X002.KLS"), {31});
  const std::string existing = ReadDos(config::NsTempPath("A-C03-002X002.KLS"));

  EXPECT_EQ(AddCommonLineTool("C:\\JOBS\\A", Collection(0)), 1);
  EXPECT_EQ(ToolsOf(config::NsTempPath("A-C01-002X001.KLS")), (std::vector<int32_t>{30, 6}));
  EXPECT_EQ(ReadDos(config::NsTempPath("A-C03-002X002.KLS")), existing);
  // Stations are collected after renumbering, so 21 and 5 appear as 30 and 6. The 31 comes from
  // the file that was there before the call.
  EXPECT_EQ(Stations(list), (std::vector<int>{30, 6, 31}));
}

TEST_F(CommonLineToolsTest, NoGroupOnAChosenPatternHandlesNothing) {
  WriteKlp("C:\\JOBS\\A", {21});
  WritePlacements({Placement(2, 1, 1, 2, 1), Placement(1, 1, 0)});
  EXPECT_EQ(AddCommonLineTool("C:\\JOBS\\A", Collection(0)), 0);
  // An empty placement file is no error. Both messages counted below come from the missing file:
  // one from reading it, one from the caller.
  WritePlacements({});
  EXPECT_EQ(AddCommonLineTool("C:\\JOBS\\A", Collection(0)), 0);
  platform::DeleteFile(config::NsDataPath("NSTLOC.DAT"));
  EXPECT_EQ(AddCommonLineTool("C:\\JOBS\\A", Collection(0)), 0);
  ASSERT_EQ(inst.ui().Texts().size(), 2u);
  EXPECT_EQ(inst.ui().Texts()[1], "AddCommonLineTool - nstloc.dat data open error");
  EXPECT_TRUE(list.tools.empty());
}

TEST_F(CommonLineToolsTest, ABrokenPlacementEndsTheRecordsAfterTheOnesBeforeIt) {
  WriteKlp("C:\\JOBS\\A", {21});
  WritePlacements({Placement(1, 1, 1, 2, 1)});
  std::string bytes = ReadDos(config::NsDataPath("NSTLOC.DAT"));
  // The first byte is the low end of the record count. The ten zero bytes added next are too few
  // for another record, so reading breaks off after the first.
  bytes[0] = 3;  // counts three records, holds one
  WriteDos(config::NsDataPath("NSTLOC.DAT"), bytes + std::string(10, '\0'));
  // The group read before the break is still handled and decides the result.
  EXPECT_EQ(AddCommonLineTool("C:\\JOBS\\A", Collection(0)), 1);
  EXPECT_EQ(Stations(list), std::vector<int>{21});
  // The file's error text, the message, then the renumbering's (the part has no list).
  ASSERT_EQ(inst.ui().Texts().size(), 3u);
  EXPECT_EQ(inst.ui().Texts()[0].rfind(config::NsDataPath("NSTLOC.DAT") + ": ", 0), 0u);
  EXPECT_EQ(inst.ui().Texts()[1], "AddCommonLineTool - nstloc.dat data open error");
}

TEST_F(CommonLineToolsTest, SinglePlacementsBringTheirSourceFilesAndTheKlpFileItsGroups) {
  WriteSource(config::NsTempPath("A.OSR"), {21});
  WriteSource(config::NsTempPath("A.RSR"), {30});
  WriteSource(config::NsTempPath("B.OSR"), {40});
  WriteKlp("C:\\JOBS\\A", {5});
  // A single A, a turned single B (entry 4) and an A group; B's placements bring nothing to A.
  WritePlacements({Placement(1, 1, 0), Placement(1, 4, 0), Placement(1, 1, 1, 2, 1)});
  // A has one unturned single placement, which brings station 21 from the OSR file, and one group,
  // which brings 5 from the KLP file. Station 30 stays out, since the RSR file is for turned
  // placements and A has none.
  NsCollectPartUsedTools("A", "C:\\JOBS", Collection(0));
  EXPECT_EQ(Stations(list), (std::vector<int>{21, 5}));

  list.tools.clear();
  NsCollectPartUsedTools("B", "C:\\JOBS", Collection(1));
  EXPECT_EQ(Stations(list), std::vector<int>{}) << "B's file holds station 40 but its only placement is turned";
  // With the RSR file in place the same turned placement now brings its station.
  WriteSource(config::NsTempPath("B.RSR"), {40});
  NsCollectPartUsedTools("B", "C:\\JOBS", Collection(1));
  EXPECT_EQ(Stations(list), std::vector<int>{40});
}

TEST_F(CommonLineToolsTest, UsedToolsStopAtNinetyNine) {
  // A hundred machine tools are needed here, so that the hundredth station is refused for the
  // length of the list and not for want of a tool.
  for (int16_t s = 1; s <= 100; ++s) config::Machine().tools[static_cast<size_t>(s - 1)] = Tool(s, "RO");
  for (int s = 1; s <= 100; ++s) list.AddStation(s);
  EXPECT_EQ(list.tools.size(), 99u);
  EXPECT_FALSE(list.AddStation(100));
  // A station already in the list is accepted even when the list is full, so the search for it has
  // to come before the limit.
  EXPECT_TRUE(list.AddStation(99)) << "a station in the list already";
}

TEST_F(CommonLineToolsTest, RenumberingReplacesTheFirstToolOfEachRecordThroughATemporaryFile) {
  const std::string source = config::NsTempPath("A-C01-002X001.KLS");
  SourceFile file;
  // Only the first tool of a record is replaced, so 5, 5 becomes 6, 5. The next record has no tool
  // and the last has one without a pair, and both stay as they are.
  file.records.push_back(MakeSourceRecord({{kToolItemCode, 5, 0}, {kToolItemCode, 5, 0}}));
  file.records.push_back(MakeSourceRecord({{1, 1, 1}}));
  file.records.push_back(MakeSourceRecord({{kToolItemCode, 7, 0}}));
  ASSERT_TRUE(WriteSourceFile(source, file));
  // Station 5 is listed twice and the first pair wins, giving 6 and not 9.
  WriteDos(config::NsTempPath("A.KlpToolAsin"), "2\n5 6\n5 9\n");
  // The reassignment list is found by the KLP file's name: "C:\JOBS\A.KLP" leads to A.KlpToolAsin
  // in the temporary folder.
  EXPECT_EQ(NsUpdateKlpSrcTool(source, "C:\\JOBS\\A.KLP"), 1);
  EXPECT_EQ(ToolsOf(source), (std::vector<int32_t>{6, 5, 7}));

  const std::string before = ReadDos(source);
  WriteDos(config::NsTempPath("A.KlpToolAsin"), "0\n");
  EXPECT_EQ(NsUpdateKlpSrcTool(source, "C:\\JOBS\\A.KLP"), 1);
  EXPECT_EQ(ReadDos(source), before) << "no pairs leave the file unchanged";

  struct Case {
    const char* listPath;
    const char* listText;
    const char* message;
  };
  // A path without a folder or without an extension is refused before any list is opened. In the
  // last case the list promises three pairs and holds one. The source begins with tool 6, so
  // applying the pair 6 to 5 would show as a change.
  const Case cases[] = {
      {"A.KLP", "1\n6 5\n", "NsUpdateKlpSrcTool - wrong file path"},
      {"C:\\JOBS\\A", "1\n6 5\n", "NsUpdateKlpSrcTool - wrong file path"},
      {"C:\\JOBS\\MISSING.KLP", "1\n6 5\n", "NsUpdateKlpSrcTool - fail to open tool reassign list"},
      {"C:\\JOBS\\A.KLP", "3\n6 5\n", "NsUpdateKlpSrcTool - fail to read tool reassign list"},
  };
  for (const Case& c : cases) {
    WriteDos(config::NsTempPath("A.KlpToolAsin"), c.listText);
    inst.ui().Clear();
    EXPECT_EQ(NsUpdateKlpSrcTool(source, c.listPath), 0) << c.listPath;
    EXPECT_EQ(inst.ui().Texts(), std::vector<std::string>{c.message}) << c.listPath;
    EXPECT_EQ(ReadDos(source), before);
  }
}

TEST_F(CommonLineToolsTest, AFailedRenumberingKeepsTheSourceFileWhole) {
  const std::string source = config::NsTempPath("A-C01-002X001.KLS");
  WriteSource(source, {5, 21});
  const std::string before = ReadDos(source);
  WriteDos(config::NsTempPath("A.KlpToolAsin"), "1\n5 6\n");
  // Read-only makes the last step fail, when the finished temporary file is copied over the
  // source.
  ASSERT_TRUE(platform::MakeReadOnly(source));
  EXPECT_EQ(NsUpdateKlpSrcTool(source, "C:\\JOBS\\A.KLP"), 0);
  EXPECT_EQ(inst.ui().Texts(), std::vector<std::string>{"NsUpdateKlpSrcTool - fail to copy temp SRC file to" + source});
  EXPECT_EQ(ReadDos(source), before);
  // The mark is removed again so that it does not outlast the test.
  platform::MakeWritable(source);
}

}  // namespace
}  // namespace talmiro::tools
