// The four status views over hand-made result files: captions, grid shape and cells, the
// current-row text and the buttons, and what the views leave as they found it.
#include <gtest/gtest.h>

#include "batch/batch_messages.h"
#include "batch/entry_views.h"
#include "batch/mrp_view.h"
#include "batch/part_status_view.h"
#include "batch/pattern_list_view.h"
#include "batch/pattern_parts_view.h"
#include "support/batch_files.h"
#include "config/current_machine.h"
#include "entry/mrp_file.h"
#include "entry/parts_entry.h"

namespace talmiro::batch {
namespace {

using Strings = std::vector<std::string>;

// The texts of a grid row, the number column included.
Strings Row(const ui::Grid& grid, int row) {
  // Starts at column 0, so an expected row begins with its number, such as "002", or with "No."
  // for the caption row.
  Strings cells;
  for (int c = 0; c < grid.cols(); ++c) cells.push_back(grid.Text(row, c));
  return cells;
}

class StatusViews : public testing::BatchFiles {
 protected:
  // The catalogue is written before a view opens. Its numbers are the ones the batch error files
  // below use, and the line for 0 is the text shown where no error is recorded.
  void SetUp() override {
    BatchFiles::SetUp();
    ::talmiro::testing::WriteHostFile(inst.driveC() + "/zelta/fms/bin/BATERROR.MSG",
                                      "   0 nothing recorded\n   7 seven\n  12 twelve\n  21 low usage\n");
    WriteMrp();
  }

  // A version 6.00 result file with two regular parts, one filler part, one used sheet and the
  // given patterns (each a block of 3 part lines).
  void WriteResults(const Strings& patterns) {
    // The header's counts must match the lines that follow: 2 regular parts, 1 filler, 1 sheet and
    // as many patterns as were given.
    std::string res = "6.00\nC:\\ZELTA\\INP\\JOB1,JOB1.MRP,75.000,2,1,1," + std::to_string(patterns.size()) + "\n";
    res += "C:\\ZELTA\\INP\\JOB1,PARTA,NUMBER-A-WITH-MORE-THAN-20,10,4,R,0\nC:\\ZELTA\\INP\\JOB1,PARTB,NO-B,5,5,R,0\n";
    res += "C:\\ZELTA\\INP\\JOB1,FILL,NO-F,1,1,F,0\nSPCC,1.200,2500.000,1250.000,1\n";
    // The last 3 announces the lines a, b and c. Without them the next pattern line would be taken
    // for a part line.
    for (const std::string& p : patterns) res += "C:\\ZELTA\\FMS\\BATCH," + p + ",71.500,0,0,1,3,3\na\nb\nc\n";
    WriteBatch("JOB1.RES", res);
  }

  // Runs `script` on the next dialog with this caption; false when none was shown.
  template <typename View>
  void OnView(const std::string& caption, std::function<void(View&)> script) {
    // The script is queued before the view is shown and runs inside the dialog. OK is pressed for
    // a script that did not end the dialog itself, so that the showing call can return. View must
    // be the class that carries this caption, since the cast is not checked.
    inst.ui().QueueDialog(caption, [script](ui::Dialog& d) {
      script(static_cast<View&>(d));
      if (!d.ended()) d.Press(ui::kIdOk);
    });
  }
  Strings Shown() { return inst.ui().dialogsShown; }
};

TEST_F(StatusViews, MrpViewShowsTheListAndLeavesTheOperatorsTableAlone) {
  // A table of its own, apart from entry::Parts(), so the file's rows and the operator's rows can
  // be told apart afterwards.
  entry::PartsEntry list;
  for (int i = 0; i < 25; ++i) {
    entry::PartEntry& row = list.row(list.InsertAt(list.count()));
    row.filePath = "C:\\ZELTA\\INP\\JOB1\\PART" + std::to_string(i + 1);
    row.set_partsNo("NO-" + std::to_string(i + 1));
    // One row of another material makes the list mixed. Loaded into the operator's table this
    // could raise a message or the incompatible flag, and both are checked to stay away.
    row.set_material(i == 3 ? "ALU" : "SPCC");
    // Thickness is held in thousandths, so 1200 appears in the grid as "1.200".
    row.set_thickness(1200);
    row.set_quantity(i + 1);
    row.set_nested(1);
    row.set_commonLine('Y');
    row.set_priority(3);
    row.set_rotation(static_cast<uint8_t>(i % 2));
    row.set_cutSequence('P');
    row.set_machine("qz2510");
  }
  config::Machine().name = "qz2510";
  ASSERT_EQ(entry::WriteMrpFile("C:\\ZELTA\\INP\\JOB1\\LIST.MRP", list), 0);

  entry::PartsEntry& parts = entry::Parts();
  // One row stands for the operator's unfinished work. Together with the input folder saved below
  // it is compared after the view has closed.
  parts.row(parts.InsertAt(0)).filePath = "C:\\MINE";
  const std::string folder = config::Folders().inputFolder;

  Strings texts;
  OnView<MrpView>("MRP file - C:\\ZELTA\\INP\\JOB1\\LIST.mrp", [&](MrpView& v) {
    EXPECT_EQ(v.resourceId(), 153);
    // 25 parts fill rows 1 to 25 below the caption row, and rows 26 to 30 stay blank but numbered.
    EXPECT_EQ(v.grid().rows(), 31);  // 25 + 1 >= 21
    EXPECT_EQ(v.grid().cols(), 13);
    EXPECT_EQ(Row(v.grid(), 0), (Strings{"No.", "File Name", "Parts No.", "Quantity", "Nested", "Com", "Bin", "Pri",
                                          "Rot", "Seq", "Material", "Thick", "Machine"}));
    EXPECT_EQ(v.grid().ColWidth(1), 1800);
    // Row 2 is the part with i = 1: quantity 2, and rotation 1 shown as "Y". The file name loses
    // its folder and is in lower case, the part number is padded to 20 columns, and the machine
    // name is in upper case.
    EXPECT_EQ(Row(v.grid(), 2),
              (Strings{"002", "part2", "NO-2                ", "2", "1", "Y", "0", "3", "Y", "P", "SPCC", "1.200", "QZ2510"}));
    EXPECT_EQ(v.grid().Text(30, 0), "030");
    EXPECT_EQ(v.grid().Text(26, 1), "");
    EXPECT_EQ(v.grid().row(), 1);
    texts.push_back(v.pathText());
    // Row 25 is the last part and row 26 the first blank one, so the path text must go from part25
    // to empty.
    v.grid().OperatorMoveTo(25, 3);
    texts.push_back(v.pathText());
    v.grid().OperatorLeftClick(26, 1);
    texts.push_back(v.pathText());
    // The wheel moves the top row as in the parts grid; the view's grid takes no edit.
    v.grid().OperatorWheel(-120);
    v.grid().OperatorWheel(-120);
    v.grid().OperatorWheel(120);
    EXPECT_EQ(v.grid().topRow(), 2);
    // A refused edit returns false, and the cell is read again to show that the quantity 2 is
    // still there.
    EXPECT_FALSE(v.grid().OperatorEdit(2, 3, "99"));
    EXPECT_EQ(v.grid().Text(2, 3), "2");
  });
  // The path comes without an extension; the view adds ".mrp", as its caption shows.
  ShowEntryView(EntryView::kMrp, "C:\\ZELTA\\INP\\JOB1\\LIST");
  EXPECT_EQ(Shown(), Strings{"MRP file - C:\\ZELTA\\INP\\JOB1\\LIST.mrp"});
  EXPECT_EQ(texts, (Strings{"c:\\zelta\\inp\\job1\\part1", "c:\\zelta\\inp\\job1\\part25", ""}));
  // The list's rows differ in material; the operator's table does not hear of it.
  EXPECT_TRUE(Texts().empty()) << Texts()[0];
  // Reading the list through the view must leave row count, path, flag and input folder as they
  // were, since the operator goes on working with them.
  EXPECT_EQ(parts.count(), 1);
  EXPECT_EQ(parts.row(0).filePath, "C:\\MINE");
  EXPECT_FALSE(parts.incompatible);
  EXPECT_EQ(config::Folders().inputFolder, folder);
}

// The reader's result is not a reason to show stale rows: a list that cannot be read gives an
// empty view that says so.
TEST_F(StatusViews, MrpViewOfAnUnreadableList) {
  // This row must not turn up in the view, which would happen if a failed read fell back on the
  // operator's table.
  entry::Parts().row(entry::Parts().InsertAt(0)).filePath = "C:\\MINE";
  std::string text;
  int rows = 0;
  OnView<MrpView>("MRP file - C:\\NONE.MRP", [&](MrpView& v) {
    text = v.pathText();
    rows = v.grid().rows();
    EXPECT_EQ(v.grid().Text(1, 1), "");
  });
  ShowMrpView("C:\\NONE.MRP");
  // An empty list still gets 21 grid rows, the caption row included.
  EXPECT_EQ(rows, 21);
  EXPECT_EQ(text, "The parts list could not be read whole; the rows read are shown.");
  EXPECT_EQ(Texts(), Strings{"C:\\NONE.MRP: No such file or directory\n"});
  EXPECT_EQ(entry::Parts().count(), 1);
}

TEST_F(StatusViews, PartStatusWithErrorInfo) {
  WriteResults({"JOB101"});
  // The header counts 2 part entries, each a row number and an error code: part 1 has error 12 and
  // part 2 has -4. Error Info takes the code that belongs to the grid's current row.
  WriteBatch("JOB1.BER", "5.00\nC:\\ZELTA\\INP\\JOB1,JOB1.MRP,2,0,0\n1,12\n2,-4\n");
  OnView<PartStatusView>("Status of Parts - JOB1", [&](PartStatusView& v) {
    EXPECT_EQ(v.resourceId(), 154);
    EXPECT_EQ(v.grid().rows(), 13);
    EXPECT_EQ(Row(v.grid(), 0), (Strings{"No.", "File Name", "Parts No.", "Quantity", "Nested", "Remain"}));
    // The part number is cut to its first 20 characters, and Remain is 10 - 4 = 6. The filler part
    // gets no row, which is why row 3 counts as beyond the table further down.
    EXPECT_EQ(Row(v.grid(), 1), (Strings{"001", "PARTA", "NUMBER-A-WITH-MORE-T", "10", "4", "6"}));
    EXPECT_EQ(Row(v.grid(), 2), (Strings{"002", "PARTB", "NO-B", "5", "5", "0"}));
    v.Press(kIdErrorInfo);  // row 1: error 12
    v.grid().OperatorMoveTo(2, 1);
    v.Press(kIdErrorInfo);  // a negative error code shows nothing
    v.grid().OperatorMoveTo(3, 1);
    v.Press(kIdErrorInfo);  // beyond the table: nothing
  });
  // The job name is the last piece of the path, JOB1, and the caption carries that alone.
  ShowEntryView(EntryView::kPartStatus, "C:\\ZELTA\\INP\\JOB1\\JOB1");
  EXPECT_EQ(Shown(), Strings{"Status of Parts - JOB1"});
  EXPECT_EQ(Texts(), Strings{"twelve"});
}

// "Error Info" on a row that the batch error file does not list shows the message of 0.
TEST_F(StatusViews, ErrorInfoOfAnUnlistedPart) {
  // A result file without patterns still opens the part view, as the message from its button
  // proves.
  WriteResults({});
  // Version 1.00 uses columns instead of commas. Its single entry gives error 7 to part 3, so row
  // 2 finds nothing and falls back to message 0.
  WriteBatch("JOB1.BER", "1.00\nCOUNTS              1 0 0\n   3    7\n");
  OnView<PartStatusView>("Status of Parts - JOB1", [](PartStatusView& v) {
    v.grid().OperatorMoveTo(2, 1);
    v.Press(kIdErrorInfo);
  });
  ShowPartStatusView("JOB1");
  EXPECT_EQ(Texts(), Strings{"nothing recorded"});
}

TEST_F(StatusViews, WarningNumbersRule) {
  BatchTables tables;
  // The numbers are taken up to the first 0, so {12, 0, 7} gives 12 alone and the 7 is lost. With
  // nothing before the first 0, or with no entry for the pattern, the list holds a single 0, so
  // there is a message to show in any case. Names match regardless of case, and the end mark
  // closes each list.
  tables.berPatternErrors = {{"P1", {12, 0, 7}}, {"P2", {0, 0, 0}}, {"P3", {1, 2, 3}}, {"P4", {1, 2, 0}}};
  struct Case {
    const char* pattern;
    std::vector<int> numbers;
  } cases[] = {
      {"p1", {12, kBatchMessagesEnd}},      {"P2", {0, kBatchMessagesEnd}},
      {"P3", {1, 2, 3, kBatchMessagesEnd}}, {"P4", {1, 2, kBatchMessagesEnd}},
      {"P5", {0, kBatchMessagesEnd}},
  };
  for (const Case& c : cases) EXPECT_EQ(WarningNumbers(tables, c.pattern), c.numbers) << c.pattern;
}

TEST_F(StatusViews, PatternListMarksWarningsAndOpensTheParts) {
  WriteResults({"JOB101", "JOB102", "JOB103"});
  // JOB101 and JOB103 are listed and get the "*", JOB103 even with three zeros; JOB102 is not
  // listed and stays unmarked. The star therefore tells of an entry, not of a warning number.
  WriteBatch("JOB1.BER", "5.00\nC:\\ZELTA\\INP\\JOB1,JOB1.MRP,0,0,2\nC:\\ZELTA\\FMS\\BATCH,job101,12,0,7\n"
                         "C:\\ZELTA\\FMS\\BATCH,JOB103,0,0,0\n");
  WriteBatch("JOB101.SCH", testing::ScheduleFile(5000, 2));
  WriteBatch("JOB102.SCH", testing::ScheduleFile(5000, 9));
  // The pattern list still shows this pattern, since the header is read whatever the version here.
  // Opening its parts is what fails, with the message about an old file.
  WriteBatch("JOB103.SCH", testing::ScheduleFile(4000, 1));
  OnView<PatternListView>("Pattern List - JOB1", [&](PatternListView& v) {
    EXPECT_EQ(v.resourceId(), 155);
    EXPECT_EQ(Row(v.grid(), 0),
              (Strings{"No.", "W", "File Name", "Material", "Thick", "X-size", "Y-size", "Quantity", "Ratio"}));
    EXPECT_EQ(Row(v.grid(), 1),
              (Strings{"001", "*", "JOB101", "SPCC", "1.200", "2500.000", "1250.000", "3", "71.500"}));
    EXPECT_EQ(v.grid().Text(2, 1), "");
    EXPECT_EQ(v.grid().Text(3, 1), "*");
    v.Press(kIdWarningInfo);  // 12, 0, 7: only 12
    v.Press(kIdPartsInfo);
    // Both buttons act on the current row, so each move picks the next pattern. Row 4 is blank and
    // must give neither a message nor a view.
    v.grid().OperatorMoveTo(2, 2);
    v.Press(kIdWarningInfo);  // not listed: 0
    v.Press(kIdPartsInfo);
    v.grid().OperatorMoveTo(3, 2);
    v.Press(kIdWarningInfo);  // 0, 0, 0: 0
    v.Press(kIdPartsInfo);    // version 4000
    v.grid().OperatorMoveTo(4, 2);
    v.Press(kIdWarningInfo);  // beyond the table
    v.Press(kIdPartsInfo);
  });
  std::vector<Strings> partRows;
  std::vector<int> rowCounts;
  for (const char* name : {"JOB101", "JOB102"}) {
    // Queued before the list is shown, because these views open from inside the list's own script.
    // The results go into vectors and are compared once all dialogs have closed.
    OnView<PatternPartsView>(std::string("Pattern Parts - ") + name, [&](PatternPartsView& v) {
      EXPECT_EQ(v.resourceId(), 159);
      rowCounts.push_back(v.grid().rows());
      partRows.push_back(Row(v.grid(), 1));
    });
  }
  ShowEntryView(EntryView::kPatternList, "C:\\ZELTA\\INP\\JOB1\\JOB1");
  // JOB103 is missing here because its old schedule file kept the parts view from opening.
  EXPECT_EQ(Shown(), (Strings{"Pattern List - JOB1", "Pattern Parts - JOB101", "Pattern Parts - JOB102"}));
  EXPECT_EQ(Texts(), (Strings{"twelve", "nothing recorded", "nothing recorded",
                              "Invalid File Version (Maybe Old File)\nC:\\ZELTA\\FMS\\BATCH\\JOB103.SCH"}));
  // 2 records keep the 9 first rows; 9 reach the edge of the rule: (9 / 10) * 10 + 11.
  EXPECT_EQ(rowCounts, (std::vector<int>{9, 11}));
  // Unlike the part status view, the first cell keeps the whole path of the part.
  EXPECT_EQ(partRows[0], (Strings{"001", "C:\\ZELTA\\INP\\JOB1\\PART1", "NUMBER-1", "2", "100.500", "50.250"}));
}

TEST_F(StatusViews, RowCountRuleAtItsEdge) {
  // Up to 7 records give 9 rows; from 8 on the rule is (records / 10) * 10 + 11 in whole numbers.
  // So 8 gives 0 + 11 = 11, 10 and 19 both give 10 + 11 = 21, and 200, the most a table takes,
  // gives 211. Each pair of neighbours around a step is here to catch a shifted limit.
  struct Case {
    int records;
    int rows;
  } cases[] = {{0, 9}, {7, 9}, {8, 11}, {9, 11}, {10, 21}, {19, 21}, {200, 211}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.records);
    WriteBatch("JOB101.SCH", testing::ScheduleFile(5000, c.records));
    BatchTables tables;
    ResultPattern pattern;
    pattern.folder = "C:\\ZELTA\\FMS\\BATCH";
    pattern.patternName = "JOB101";
    // Starts at 0, which no case expects, so a view that never opened fails the comparison.
    int rows = 0;
    OnView<PatternPartsView>("Pattern Parts - JOB101", [&](PatternPartsView& v) { rows = v.grid().rows(); });
    ShowPatternPartsView(pattern, tables);
    EXPECT_EQ(rows, c.rows);
  }
}

// What keeps a view closed, and what the pattern list does instead.
TEST_F(StatusViews, FailedReadings) {
  // Both views are called for each case, part status first, and the messages are expected in that
  // order. An old result file or a malformed error file closes both. An error file of version 3.00
  // closes the part status but not the pattern list, and a missing schedule file does the reverse.
  struct Case {
    const char* name;
    std::string ber;
    bool resOlder;
    bool schMissing;
    Strings shown;
    Strings messages;
  } cases[] = {
      {"old result file", "5.00\na,JOB1.MRP,0,0,0\n", true, false, {},
       {"RES file older than MRP file.", "RES file older than MRP file.", "No Pattern exist. "}},
      {"batch error file of version 3.00", "3.00\n", false, false, {"Pattern List - JOB1"},
       {"INCONSISTANT BER FILE VERSION.", "INCONSISTANT BER FILE VERSION."}},
      {"malformed batch error file", "5.00\na,JOB1.MRP\n", false, false, {},
       {".BER version 5 file read error \nMRP file name ", ".BER version 5 file read error \nMRP file name "}},
      {"schedule file missing", "5.00\na,JOB1.MRP,0,0,0\n", false, true, {"Status of Parts - JOB1"},
       {"C:\\ZELTA\\FMS\\BATCH\\JOB101.SCH: No such file or directory\n", "No Pattern exist. "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteResults({"JOB101"});
    if (c.resOlder) Age(BatchHost("JOB1.RES"), 120);
    WriteBatch("JOB1.BER", c.ber);
    if (!c.schMissing) WriteBatch("JOB101.SCH", testing::ScheduleFile(5000, 1));
    // The cases share one installation, so the schedule file written by an earlier case has to be
    // removed.
    if (c.schMissing) std::filesystem::remove(BatchHost("JOB101.SCH"));
    inst.ui().Clear();
    inst.ui().dialogsShown.clear();
    ShowPartStatusView("JOB1");
    ShowPatternListView("JOB1");
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(Texts(), c.messages);
  }
}

}  // namespace
}  // namespace talmiro::batch
