// The used tools of a run, the Tool Information, Quadrant and Nested Parts List dialogs, and
// the turret rebuilt by the tool priority.
#include <gtest/gtest.h>

#include "base/format.h"
#include "config/current_machine.h"
#include "config/machine_files.h"
#include "config/system_folders.h"
#include "patterns/quadrant_dialog.h"
#include "patterns/result_files.h"
#include "patterns/tool_assignment_file.h"
#include "patterns/tool_information_dialog.h"
#include "patterns/turret_commands.h"
#include "records/nest_config.h"

namespace talmiro::patterns {
namespace {

using testing::DataHost;
using testing::EngineFile;
using testing::ReadHostFile;
using testing::WriteHostFile;

// Builds a turret slot. Sizes are in thousandths, so 10000 is 10.0, just as the text "12.5"
// entered in a dialog further down is stored as 12500. Group 0 means the station belongs to no
// group.
config::_tools Station(int station, const char* shape = "RO", int group = 0) {
  config::_tools t;
  t.set_station(static_cast<int16_t>(station));
  t.set_shape(shape);
  t.set_sizeX(10000);
  t.set_sizeY(10000);
  t.set_groupStation(static_cast<int16_t>(group));
  return t;
}

// Puts each station at index 1 of its own tool record, the place the reader looks at before index
// 0.
ToolAsinEntry Entry(const std::string& path, std::vector<int16_t> stations) {
  ToolAsinEntry e;
  e.header.set_path(path);
  for (int16_t s : stations) {
    ToolAsinRecord r;
    r.set_station(1, s);
    e.tools.push_back(r);
  }
  return e;
}

// Sets up a small run that all dialog tests share: six stations, two patterns with one part each,
// the quantities that tie parts to patterns, and the tools each part needs. Tests change single
// values of it and expect the rest as described here.
class ToolInformationTest : public ::testing::Test {
 protected:
  // The machine, the configuration and the results are process-wide and the tests below change all
  // three, so each is assigned afresh. Folders and paths come first because the files written at
  // the end are placed by them.
  void SetUp() override {
    config::NsLoadFolders();
    config::NsComputeDataFilePaths();
    config::Machine() = config::CurrentMachine();
    config::Configuration() = config::NestConfig();
    config::Machine().machine.set_name("PX2520");
    // The order is deliberately not numeric: 20 and 21 come after 512, so a result sorted by
    // station number can be told from one in slot order.
    const int stations[] = {1, 12, 112, 512, 20, 21};
    for (size_t i = 0; i < 6; ++i) config::Machine().tools[i] = Station(stations[i]);
    Results() = NestingResults();
    // Two patterns; part 1 on pattern 1, part 2 on pattern 2.
    NestingResults& r = Results();
    // Only the first pattern is selected (last argument 1), which decides what the "selected
    // patterns" mode and the buttons see.
    r.patterns[0] = testing::Pattern("P1", 1, 2500000, 1250000, 50000, 1);
    r.patterns[1] = testing::Pattern("P2", 1, 2500000, 1250000, 50000, 0);
    r.patternCount = 2;
    for (int i = 0; i < 2; ++i) {
      r.nestedParts[static_cast<size_t>(i)].partFolder = "C:~SYS";
      r.nestedParts[static_cast<size_t>(i)].partName = i == 0 ? "~N001" : "~N002";
      r.nestedRecords[static_cast<size_t>(i)].set_path(i == 0 ? "C:~SYS\\~N001" : "C:~SYS\\~N002");
      r.nestedRecords[static_cast<size_t>(i)].set_partsNo(i == 0 ? "PN-1" : "PN-2");
      r.nestedRecords[static_cast<size_t>(i)].set_bin(static_cast<int16_t>(i + 3));
    }
    r.nestedCount = 2;
    // Part 1 lies 4 times on pattern 1 and part 2 twice on pattern 2. Choosing a pattern therefore
    // chooses exactly one part, and with it one set of tools.
    QuantityRecord a, b;
    a.set_pattern(1);
    a.set_part(1);
    a.set_perSheet(4);
    b.set_pattern(2);
    b.set_part(2);
    b.set_perSheet(2);
    WriteHostFile(DataHost(inst_) + "NSTQNTY.DAT", EngineFile<QuantityRecord>({a, b}));
    // Station 99 has no slot in the turret, and the second path is in lower case, so the lookup
    // has to ignore case. Both station lists are out of slot order on purpose.
    ASSERT_TRUE(WriteToolAsin("C:\\ZELTA\\FMS\\DATA\\TOOLASIN.DAT",
                              {Entry("C:~SYS\\~N001", {112, 12, 99}), Entry("c:~sys\\~n002", {20, 1})}));
  }
  // Reads only the first `count` tools; the array goes on with blank records after them.
  std::vector<int> Stations(const UsedToolList& list) {
    std::vector<int> out;
    for (int i = 0; i < list.count; ++i) out.push_back(list.tools[static_cast<size_t>(i)].station());
    return out;
  }
  std::string Qud() const { return inst_.driveC() + "/zelta/qorm/PATHSORT.QUD"; }

  testing::TestInstallation inst_;
};

TEST_F(ToolInformationTest, UsedToolsFollowTheQuantitiesInMachineSlotOrder) {
  UsedToolList list;
  struct Case {
    int mode;
    int pattern;
    std::vector<int> stations;
  } cases[] = {{0, 0, {12, 112}}, {0, 1, {1, 20}}, {1, 0, {1, 12, 112, 20}}, {2, 0, {12, 112}}};
  for (const Case& c : cases) {
    // The quantities have to be computed first, as they decide which parts count as used. Pattern
    // index 0 leaves part 1 with stations 112, 12 and 99; in slot order, without the unknown 99,
    // that is 12, 112.
    NsNtpGetQnty(c.mode, c.pattern, SelectedPatternMarks());
    EXPECT_EQ(NsCollectUsedTools(list), c.stations.empty() ? 0 : 1);
    EXPECT_EQ(Stations(list), c.stations) << c.mode << " " << c.pattern;
  }
  // The same list is reused: in the mode 1 case index 2 held station 112, and the last case has
  // only two tools, so this slot must have been wiped.
  EXPECT_EQ(list.tools[2].shape(), "  ") << "records after the used ones are blanked";
  // The priority is numbered on through the blanked records: index 2 carries 3.
  EXPECT_EQ(list.tools[2].stationPriority(), 3);
  EXPECT_TRUE(inst_.ui().Texts().empty()) << "station 99 is not on the turret and is left out";
}

TEST_F(ToolInformationTest, NoUsedToolInEitherEngineFamily) {
  // An empty file is valid and simply has no entries, so this leads to "no tool used" and not to a
  // read error.
  WriteToolAsin("C:\\ZELTA\\FMS\\DATA\\TOOLASIN.DAT", {});
  ToolInformationDialog dialog(0);
  ui::CurrentUi().RunModal(dialog);  // OK is no button of it: nothing happens
  dialog.Press(kIdOnePattern);
  // The NS family reads the placements' source files; a run that placed nothing has none.
  WriteHostFile(DataHost(inst_) + "NSTLOC.DAT", testing::Int32Bytes(0));
  // Switched between two presses on the same dialog, so the engine family has to be looked up at
  // the time of the press. Each family contributes one of the two messages.
  config::Machine().classification.nsEngine = 1;
  dialog.Press(kIdAllPattern);
  EXPECT_EQ(inst_.ui().Texts(), (std::vector<std::string>{"No Used Tool", "No Used Tool"}));
}

TEST_F(ToolInformationTest, SelectionRulesOfTheButtons) {
  ToolInformationDialog selected(0);
  selected.Init();
  EXPECT_TRUE(selected.At(kIdQuadrant).enabled);
  // From here on no pattern is selected. A dialog initialised now disables the buttons that need a
  // selection, but the one for a single pattern stays usable.
  Results().patterns[0].set_selected(0);
  ToolInformationDialog dialog(0);
  dialog.Init();
  EXPECT_FALSE(dialog.At(kIdPriority).enabled);
  EXPECT_FALSE(dialog.At(kIdQuadrant).enabled);
  EXPECT_FALSE(dialog.At(kIdSelectedPatterns).enabled);
  EXPECT_TRUE(dialog.At(kIdOnePattern).enabled);
  // This dialog was initialised while a pattern was still selected, so its button is still
  // enabled. The press has to check the selection again and refuse.
  selected.Press(kIdQuadrant);
  EXPECT_EQ(inst_.ui().Texts(), (std::vector<std::string>{"At least one pattern has to be selected"}));
}

TEST(StationLabelsTest, GroupedStationsInToolStorageMode) {
  // Station 20 heads the group and gets 20-1. Its members 31, 40 and 7 are numbered in the order
  // of their rows, not by station number: 20-2, 20-3, 20-4. Stations 5 and 50 belong to no group
  // and are shown as plain numbers padded to three characters.
  const std::vector<config::_tools> rows = {Station(20), Station(5), Station(31, "RO", 20), Station(40, "RO", 20),
                                            Station(7, "RO", 20), Station(50)};
  EXPECT_EQ(StationLabels(rows, true), (std::vector<std::string>{"20-1", "  5", "20-2", "20-3", "20-4", " 50"}));
  EXPECT_EQ(StationLabels(rows, false)[0], " 20");
  // A row naming its group first: it reads g-2, its fellow members follow.
  const std::vector<config::_tools> own = {Station(31, "RO", 20), Station(40, "RO", 20)};
  EXPECT_EQ(StationLabels(own, true), (std::vector<std::string>{"20-2", "20-3"}));
}

TEST_F(ToolInformationTest, QuadrantEditsGoThroughTheGridRules) {
  config::Configuration().set_qtcMode(1);
  // Handlers are queued before anything opens, because a modal dialog blocks the caller. This one
  // serves the small choice dialog that is opened from inside the Quadrant dialog.
  inst_.ui().QueueDialog("Nesting", [](ui::Dialog& d) {
    d.At(1000).selected = 3;  // "3: start from Top Left"
    d.Press(ui::kIdOk);
  });
  inst_.ui().QueueDialog("Quadrant", [](ui::Dialog& d) {
    auto& q = static_cast<QuadrantDialog&>(d);
    ui::Grid& g = q.grid();
    // The grid has more rows than there are tools: row 0 is the header, rows 1 to 4 hold stations
    // 1, 12, 112 and 20, and the rest are empty.
    EXPECT_EQ(g.rows(), 11);
    EXPECT_EQ(g.Text(0, 11), "SP-file");
    EXPECT_EQ(g.Text(1, 0), "  1");
    EXPECT_EQ(g.Text(2, 0), " 12");
    // The operator picks a whole line of text, of which only the leading digit is kept.
    EXPECT_TRUE(g.OperatorEdit(2, kQuadColumn, "2  start from Bottom Right"));
    EXPECT_EQ(g.Text(2, kQuadColumn), "2");
    EXPECT_TRUE(g.OperatorEdit(2, kHvsColumn, "v"));
    EXPECT_EQ(g.Text(2, kHvsColumn), "V");
    // The edit itself is allowed, so the call returns true; only the value is dropped.
    EXPECT_TRUE(g.OperatorEdit(3, kQuadColumn, "7"));
    EXPECT_EQ(g.Text(3, kQuadColumn), "0") << "out of range: ignored, redrawn from the table";
    EXPECT_FALSE(g.OperatorEdit(3, 4, "X")) << "only Quad and HVS";
    EXPECT_FALSE(g.OperatorEdit(6, kQuadColumn, "1")) << "no tool in the row";
    // Row 9 has no tool and falls out of the selection.
    g.OperatorSelectRows({3, 4, 9});
    EXPECT_EQ(g.SelectedRows(), (std::vector<int>{3, 4}));
    // A right click on the Quad header opens the choice dialog and applies the chosen 3 to all
    // selected rows, here stations 112 and 20.
    g.OperatorRightClick(0, kQuadColumn);
    EXPECT_EQ(g.Text(3, kQuadColumn), "3");
    EXPECT_EQ(g.Text(4, kQuadColumn), "3");
    EXPECT_EQ(g.row(), 4);
    g.OperatorRightClick(0, 5);  // another header opens nothing
    q.Press(ui::kIdOk);
  });
  NsNtpGetQnty(1, 0, {});
  ToolInformationDialog dialog(0);
  // With both patterns selected all four tools are in use, which is why the file below must hold
  // four records.
  Results().patterns[1].set_selected(1);
  dialog.Init();
  dialog.Press(kIdQuadrant);
  EXPECT_EQ(inst_.ui().dialogsShown, (std::vector<std::string>{"Quadrant", "Nesting"}));
  StationPaths back;
  NsReadQuadrantFile(back);
  // Station 12 has the edits of row 2 and stations 112 and 20 the value given to the selection.
  // Station 1 was not touched and stays at 0.
  EXPECT_EQ(back.Quadrant(12), '2');
  EXPECT_EQ(back.Hvs(12), 'V');
  EXPECT_EQ(back.Quadrant(112), '3');
  EXPECT_EQ(back.Quadrant(20), '3');
  EXPECT_EQ(back.Quadrant(1), '0');
  // Two bytes of count and four records of four bytes: 18.
  EXPECT_EQ(ReadHostFile(Qud()).size(), 2u + 4 * 4) << "one record per used tool";

  inst_.ui().QueueDialog("Quadrant", [](ui::Dialog& d) {
    auto& q = static_cast<QuadrantDialog&>(d);
    // Row 1 is station 1, which was saved with 0 before; a 4 in the file would mean that Cancel
    // had written.
    q.grid().OperatorEdit(1, kQuadColumn, "4");
    q.Press(ui::kIdCancel);
  });
  dialog.Press(kIdQuadrant);
  StationPaths again;
  NsReadQuadrantFile(again);
  EXPECT_EQ(again.Quadrant(1), '0') << "Cancel saves nothing";
}

TEST(QuadrantListingTest, PagesAndSpecialToolNames) {
  std::vector<config::_tools> rows;
  std::vector<std::string> labels, names;
  // With 51 rows the list no longer fits one page. The last tool is the only special one, so its
  // long name is tested on the second page.
  for (int i = 1; i <= 51; ++i) {
    rows.push_back(Station(i, i == 51 ? "SP" : "RO"));
    rows.back().set_stationPriority(static_cast<int16_t>(i));
    labels.push_back(Format("%3d", i));
    names.push_back(i == 51 ? "STAR-LONGER-THAN-EIGHT" : "");
  }
  StationPaths paths;
  paths.SetQuadrant(51, '4');
  const std::string text = QuadrantListingText(rows, labels, names, paths, "01/02/27");
  EXPECT_EQ(text.rfind("                                 QUADRANT LIST     \nDATE: 01/02/27           ", 0), 0u);
  EXPECT_NE(text.find("\f\n                                 QUADRANT LIST"), std::string::npos);
  EXPECT_NE(text.find("PAGE:  2 \n"), std::string::npos);
  EXPECT_NE(text.find(" 51     4      "), std::string::npos);
  // The column holds eight characters: a longer name is cut to seven and closed with '>'. The full
  // name follows in the list of special tools at the end.
  EXPECT_NE(text.find("STAR-LO> 051 \n"), std::string::npos);
  EXPECT_NE(text.find("SPECIAL TOOL NAME LIST"), std::string::npos);
  EXPECT_NE(text.find(" 51   STAR-LONGER-THAN-EIGHT\n"), std::string::npos);
}

TEST_F(ToolInformationTest, PriorityRebuildNeverLosesAStation) {
  // Reads the stations in slot order and skips empty slots. It looks at the shared machine at each
  // call, so it shows the state of that moment.
  auto machineStations = [] {
    std::vector<int> out;
    for (const config::_tools& t : config::Machine().tools)
      if (t.station() != 0) out.push_back(t.station());
    return out;
  };
  // Ordered stations move to the front, and the others follow in the order they had: {112, 12}
  // leaves 1, 512, 20, 21 behind them. Repeated, zero, negative and unknown stations are skipped,
  // so each case ends with the same six stations.
  struct Case {
    const char* name;
    std::vector<int> ordered;
    bool done;
    std::vector<int> after;
  } cases[] = {
      {"used first in their order", {112, 12}, true, {112, 12, 1, 512, 20, 21}},
      {"a station twice is taken once", {20, 20, 1}, true, {20, 1, 12, 112, 512, 21}},
      {"not positive and unknown stations are skipped", {0, -5, 77, 21}, true, {21, 1, 12, 112, 512, 20}},
      {"nothing ordered", {}, true, {1, 12, 112, 512, 20, 21}},
  };
  for (const Case& c : cases) {
    const std::vector<int> before = machineStations();
    std::vector<config::_tools> ordered;
    for (int s : c.ordered) ordered.push_back(Station(s));
    EXPECT_EQ(RebuildTurretByPriority(ordered), c.done) << c.name;
    EXPECT_EQ(machineStations(), c.after) << c.name;
    // Priorities are renumbered by slot, from 1, so the last of the six filled slots must carry 6.
    EXPECT_EQ(config::Machine().tools[static_cast<size_t>(c.after.size() - 1)].stationPriority(),
              static_cast<int>(c.after.size()))
        << c.name;
    // Back to the machine's own order for the next case.
    const int stations[] = {1, 12, 112, 512, 20, 21};
    // Clears all slots before refilling the first six, so nothing of a rebuilt turret remains.
    config::Machine().tools = {};
    for (size_t i = 0; i < 6; ++i) config::Machine().tools[i] = Station(stations[i]);
    (void)before;
  }
  // Two slots of one station both stay.
  config::Machine().tools[6] = Station(12);
  // The order names station 12 once, so it claims one of the two slots. The other keeps its place
  // among the rest and ends up last.
  EXPECT_TRUE(RebuildTurretByPriority(std::vector<config::_tools>{Station(12)}));
  EXPECT_EQ(machineStations(), (std::vector<int>{12, 1, 112, 512, 20, 21, 12}));
}

TEST_F(ToolInformationTest, PriorityWritesTheTurretInTheOperatorsOrder) {
  inst_.ui().QueueDialog("Tool Priority", [](ui::Dialog& d) {
    // The list holds the tools in use on the selected pattern, 12 and 112, so index 1 is station
    // 112; button 1002 moves it up.
    d.At(1001).selected = 1;  // station 112 up above 12
    d.Press(1002);
    d.Press(ui::kIdOk);
  });
  ToolInformationDialog dialog(0);
  dialog.Init();
  dialog.Press(kIdPriority);
  // Memory is emptied before reading, so the order checked below can only come from the file.
  config::Machine().tools = {};
  ASSERT_EQ(config::NsReadCurMachine(), 1);
  std::vector<int> stations;
  for (const config::_tools& t : config::Machine().tools)
    if (t.station() != 0) stations.push_back(t.station());
  EXPECT_EQ(stations, (std::vector<int>{112, 12, 1, 512, 20, 21})) << "NST.PR holds the new order";
  // The priorities follow the new slots, 1 for the first and 6 for the last.
  EXPECT_EQ(config::Machine().tools[0].stationPriority(), 1);
  EXPECT_EQ(config::Machine().tools[5].stationPriority(), 6);
}

TEST_F(ToolInformationTest, ToolMenuCommandsWriteTheTurretOnlyWhenAccepted) {
  // Stores the turret as set up, so the machine file starts from a known order before the commands
  // change it.
  ASSERT_EQ(config::NsWriteCurMachine(), 1);
  inst_.ui().QueueDialog("Tool Priority", [](ui::Dialog& d) {
    d.At(1001).selected = 0;  // station 1 down twice
    // The selection moves along with the row: pressing twice without selecting again takes station
    // 1 past 12 and 112, giving 12, 112, 1, 512, 20, 21.
    d.Press(1003);
    d.Press(1003);
    d.Press(ui::kIdOk);
  });
  ToolPriorityCommand();
  // Queued after the priority command has run, so the list already shows the new order and index 1
  // is station 112.
  inst_.ui().QueueDialog("Tool Change", [](ui::Dialog& d) {
    d.At(1001).selected = 1;  // the second station of the list: 112
    // Setting the index directly tells the dialog nothing, so the change has to be announced
    // before the fields are filled in.
    d.Changed(1001);
    d.At(1004).text = "SQ";
    d.At(1005).text = "12.5";
    d.At(1006).text = "x";  // refused: no size
    // The press is refused because one size is not a number, and the reason appears in the caption
    // 1008. The dialog stays open, so the value can be corrected and the press repeated.
    d.Press(1007);
    EXPECT_FALSE(d.At(1008).caption.empty());
    d.At(1006).text = "12.5";
    d.Press(1007);
    d.Press(ui::kIdOk);
  });
  ToolChangeCommand();
  inst_.ui().QueueDialog("Tool Change", [](ui::Dialog& d) {
    d.At(1004).text = "RO";
    d.Press(1007);
    d.Press(ui::kIdCancel);
  });
  ToolChangeCommand();
  // Emptied so that what follows shows the stored turret and not the one left in memory.
  config::Machine().tools = {};
  ASSERT_EQ(config::NsReadCurMachine(), 1);
  const auto& t = config::Machine().tools;
  std::vector<int> stations;
  for (const config::_tools& tool : t)
    if (tool.station() != 0) stations.push_back(tool.station());
  EXPECT_EQ(stations, (std::vector<int>{12, 112, 1, 512, 20, 21}));
  EXPECT_EQ(t[1].shape(), "SQ");
  EXPECT_EQ(t[1].sizeY(), 12500);
  EXPECT_EQ(t[0].shape(), "RO") << "the cancelled change is not kept";
}

}  // namespace
}  // namespace talmiro::patterns
