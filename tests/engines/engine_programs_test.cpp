// The stand-in programs of the nesting chain run on a small installation, as the run controller
// starts them: their exit codes and the files they leave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/counted_file.h"
#include "common/engine_records.h"
#include "config/config_files.h"
#include "config/current_machine.h"
#include "config/folder_paths.h"
#include "config/machine_files.h"
#include "records/nest_config.h"
#include "config/nesting_mode.h"
#include "config/system_folders.h"
#include "batch/entry_views.h"
#include "batch/pattern_list_view.h"
#include "batch/status_view.h"
#include "entry/mrp_file.h"
#include "entry/parts_entry.h"
#include "patterns/nesting_results.h"
#include "platform/atomic_file.h"
#include "platform/file_system.h"
#include "run/work_copies.h"
#include "run/work_names.h"
#include "suite/sys_path_lib.h"
#include "standins/sheet_selection_dialog.h"
#include "support/test_installation.h"
#include "tools/tool_data_file.h"

namespace talmiro {
namespace {

using engines::EngineNestedPart;
using platform::ReadCountedFile;

using Ran = testing::CommandRun;

// A test writes part files and part rows, calls PrepareRun, and then runs the programs as separate
// processes. What the test sets in memory, in entry::Parts() and config::Machine(), reaches them
// through the files PrepareRun leaves, so a row or part file changed later needs another
// PrepareRun. Results come back the same way: an exit code, the printed text and files read from
// the installation.
class EnginePrograms : public ::testing::Test {
 protected:
  // The folders come first because the data file paths are built on them, and both reads use those
  // paths. A fatal failure here makes gtest skip the test body, so no program is started on a
  // half-read configuration.
  void SetUp() override {
    config::NsLoadFolders();
    config::NsComputeDataFilePaths();
    ASSERT_EQ(config::NsReadConfig(), 1);
    ASSERT_EQ(config::NsReadCurMachine(), 1);
  }

  // A part program pair in the input folder: `sizeX` x `sizeY` mm, using turret station 5 or
  // the given tool instead.
  void WritePart(const std::string& name, int sizeX, int sizeY, const config::_tools* tool = nullptr) {
    // Both files of the pair share this base name and differ in their extension: .GCD holds the
    // program text, .GMT the tool data.
    const std::string base = "C:\\ZELTA\\INP\\" + name;
    // For 100 x 50 the second block reads "N20 X100 Y50". The program calls T5 even when another
    // tool is passed in, so such a tool sits in the data file under station 5.
    const std::string code = "N10 G90 T5 X0 Y0\nN20 X" + std::to_string(sizeX) + " Y" + std::to_string(sizeY) + "\nM30\n";
    ASSERT_TRUE(platform::WriteWholeFile(base + ".GCD", code.data(), code.size()));
    tools::ToolDataHeader header;
    header.set_partName(name);
    header.set_material("SPCC");
    header.set_thickness(1200);
    // Sizes in the records are in thousandths of a millimetre, unlike the program text: 100 mm is
    // stored as 100000, and the thickness 1200 is 1.2 mm.
    header.set_partSizeX(sizeX * 1000);
    header.set_partSizeY(sizeY * 1000);
    header.set_usedToolCount(1);
    header.set_versionText("ver1.0");
    header.set_versionNumber(1);
    // The file is the header, then the machine record, then the tool records. One tool record
    // follows here, which has to agree with the used tool count of 1 in the header.
    std::string bytes(reinterpret_cast<const char*>(header.data()), header.size());
    bytes.append(reinterpret_cast<const char*>(config::Machine().machine.data()), config::_machine::kSize);
    // The array counts from 0, so index 4 is station 5, the T5 of the program text.
    const config::_tools& used = tool ? *tool : config::Machine().tools[4];
    bytes.append(reinterpret_cast<const char*>(used.data()), config::_tools::kSize);
    ASSERT_TRUE(platform::WriteWholeFile(base + ".GMT", bytes.data(), bytes.size()));
  }

  // Appends a row at the end of the part table, so the order of the calls is the order of the
  // rows. `nested` is the number already nested before the run; what is left to nest is `quantity`
  // less that number.
  void AddRow(const std::string& name, int quantity, int nested = 0) {
    entry::PartsEntry& parts = entry::Parts();
    const int at = parts.InsertAt(parts.count());
    entry::PartEntry& row = parts.row(at);
    row.filePath = "C:\\ZELTA\\INP\\" + name;
    row.set_partsNo(name);
    row.set_material("SPCC");
    row.set_thickness(1200);
    row.set_quantity(quantity);
    row.set_nested(nested);
    row.set_rotation(1);
    row.set_commonLine('N');
  }

  // The engine files as the nesting command leaves them, and the run's header in NST.PR.
  void PrepareRun(bool batch) {
    run::EnsureWorkFolders();
    // On failure the messages shown to the operator are printed, since the return value alone does
    // not tell the cause.
    ASSERT_EQ(run::PrepareRegularParts(), 1) << ::testing::PrintToString(inst.ui().Texts());
    config::NstPrHeader& header = config::Machine().header;
    header.set_material("SPCC");
    header.set_thickness(1200);
    // The programs learn from this flag whether they belong to a batch or a regular run, and their
    // exit codes depend on it. It takes effect for them once the header is written to disk below.
    header.set_batchRun(batch ? 1 : 0);
    ASSERT_EQ(config::NsWriteCurMachine(), 1);
  }

  // Writes a sheet file with a single sheet, sizes in thousandths of a millimetre. A count of 1
  // limits nesting to that one sheet, while with 0 the nesting test below still gets two sheets.
  void ChooseSheet(int32_t x, int32_t y, int32_t count) {
    suite::SheetRecord sheet;
    sheet.set_material("SPCC");
    sheet.set_thickness(1200);
    sheet.set_sizeX(x);
    sheet.set_sizeY(y);
    sheet.set_count(count);
    ASSERT_TRUE(suite::WriteSheetFile(suite::SheetFilePath(), {sheet}));
  }

  Ran Run(const std::string& program, const std::string& argument = {}) {
    // The variable is set for this one command, so the program works on the test's own
    // installation. The quotes keep a root path with blanks in one piece; the argument is appended
    // without quotes.
    std::string command = "TALMIRO_HOME='" + inst.root() + "' " + TALMIRO_ENGINES_DIR + "/" + program;
    if (!argument.empty()) command += " " + argument;
    return testing::RunCommandLine(command);
  }

  // The programs of one batch entry, as modes 7 and 8 run them, for the entry `name`.
  void RunBatchEntry(const std::string& name) {
    PrepareRun(true);
    ASSERT_TRUE(suite::SysPath().NstSetRegistryCharStrValue("System data", "Schedule name", name));
    ASSERT_EQ(Run("NSPREPRO").status, 5);
    ASSERT_EQ(Run("NSTNEST").status, 5);
    ASSERT_EQ(Run("FNPOST").status, 0);
    ASSERT_EQ(Run("NSTMKLIN", "1").status, 0);
  }

  // Reads the part records the programs have updated. EXPECT is used because gtest's ASSERT macros
  // need a function returning void; after a failed read the caller should not count on the records
  // being there.
  std::vector<entry::PartEntry::Record> EngineParts() {
    std::vector<entry::PartEntry::Record> records;
    EXPECT_TRUE(platform::ReadCountedFile(config::Folders().dataFiles.nstParts, records));
    return records;
  }

  testing::TestInstallation inst;
};

TEST_F(EnginePrograms, PreprocessorsAnswerEachRunKindWithItsCode) {
  WritePart("A", 100, 50);
  AddRow("A", 4);
  struct Case {
    const char* program;
    bool batch;
    int status;
  };
  // The two preprocessors differ in batch runs only: NSPREPRO answers 5 there and FNPREPRO stays
  // at 0. In a regular run both answer 0.
  for (const Case c : {Case{"NSPREPRO", false, 0}, Case{"FNPREPRO", false, 0}, Case{"NSPREPRO", true, 5},
                       Case{"FNPREPRO", true, 0}}) {
    // Prepared anew for each case, because the batch flag has to be on disk before the program
    // starts.
    PrepareRun(c.batch);
    EXPECT_EQ(Run(c.program).status, c.status) << c.program << " batch " << c.batch;
  }
}

TEST_F(EnginePrograms, PreprocessorStopsOnNothingToNestAndOnProblemsItNames) {
  WritePart("A", 100, 50);
  // Four wanted and four already nested leave nothing to do. A regular run reports this with 1 and
  // a message, a batch run with 4.
  AddRow("A", 4, 4);
  PrepareRun(false);
  Ran ran = Run("NSPREPRO");
  EXPECT_EQ(ran.status, 1);
  EXPECT_NE(ran.out.find("No parts to nest"), std::string::npos);
  PrepareRun(true);
  EXPECT_EQ(Run("FNPREPRO").status, 4);

  // A tool the turret does not hold is named.
  config::_tools odd = config::Machine().tools[4];
  odd.set_sizeX(77700);
  odd.set_sizeY(77700);
  WritePart("B", 100, 50, &odd);
  // Row A gets its four parts to nest back; otherwise the run would still have a fully nested row
  // in it.
  entry::Parts().row(0).set_nested(0);
  AddRow("B", 2);
  PrepareRun(false);
  ran = Run("NSPREPRO");
  EXPECT_EQ(ran.status, 1);
  EXPECT_NE(ran.out.find("T5 RO 77.700"), std::string::npos) << ran.out;
  EXPECT_NE(ran.out.find("not on the turret of QZ2510"), std::string::npos) << ran.out;

  // A work copy that went missing.
  WritePart("B", 100, 50);
  PrepareRun(false);
  // Work copies are numbered by row, so B in the second row is ~N002. Only its .GCD half is
  // deleted, and that is enough to stop the run. The deletion must follow PrepareRun, which makes
  // the copies.
  const std::string copy = run::ResolveDriveRelative("C:~SYS\\~N002") + ".GCD";
  ASSERT_TRUE(platform::DeleteFile(copy));
  ran = Run("NSPREPRO");
  EXPECT_EQ(ran.status, 1);
  EXPECT_NE(ran.out.find("is missing"), std::string::npos) << ran.out;
}

TEST_F(EnginePrograms, NestingLeavesPatternsAndNestedCountsAndRepeatsFromTheSameStart) {
  WritePart("A", 1000, 500);
  WritePart("B", 300, 200);
  AddRow("A", 6);
  AddRow("B", 5, 1);
  PrepareRun(false);
  ASSERT_EQ(Run("NSPREPRO").status, 0);
  // Two lengths of 1000 mm and two widths of 500 mm fit into 2050 x 1050, which gives four A on a
  // sheet. Six A therefore need a second sheet, where the B parts find room too.
  ChooseSheet(2'050'000, 1'050'000, 0);

  // The second pass starts with the counts of the first already in the part file. Unless nesting
  // goes back to the counts of the start, they would be added up instead of staying at 6 and 5.
  for (int repeat = 0; repeat < 2; ++repeat) {
    const Ran ran = Run("NSTNEST");
    ASSERT_EQ(ran.status, 0) << ran.out;
    const std::vector<entry::PartEntry::Record> records = EngineParts();
    ASSERT_EQ(records.size(), 2u);
    // Both rows nested completely; the second kept the one nested before the run.
    EXPECT_EQ(records[0].I32(96), 6) << "repeat " << repeat;
    EXPECT_EQ(records[1].I32(96), 5) << "repeat " << repeat;
  }
  std::vector<patterns::PatternRecord> patterns;
  ASSERT_TRUE(platform::ReadCountedFile(config::Folders().dataFiles.nstPtrn, patterns));
  int sheets = 0;
  for (const auto& p : patterns) {
    EXPECT_EQ(p.material(), "SPCC");
    EXPECT_EQ(p.sizeX(), 2'050'000);
    EXPECT_EQ(p.selected(), 1);
    EXPECT_EQ(p.patternName().substr(0, 4), "NEST");
    // One pattern can stand for several equal sheets, so the sheets are added up rather than the
    // patterns counted.
    sheets += p.sheets();
  }
  EXPECT_EQ(sheets, 2);  // four A on the first sheet, two A and the Bs on the second
  std::vector<EngineNestedPart> nested;
  ASSERT_TRUE(platform::ReadCountedFile(config::Folders().dataFiles.nstTmp, nested));
  ASSERT_EQ(nested.size(), 4u);
  // Nested parts refer to the numbered work copies and not to the input files: ~N001 is row A,
  // ~N002 row B.
  EXPECT_EQ(nested[0].path(), "C:~SYS\\~N001");
  EXPECT_EQ(nested[3].path(), "C:~SYS\\~N002");
}

TEST_F(EnginePrograms, NestingExitCodesOfEachRunKind) {
  WritePart("A", 1000, 500);
  AddRow("A", 2);
  PrepareRun(false);
  // The result is not checked, because a sheet file need not exist at this point. What matters is
  // that none is there when the nesting starts.
  platform::DeleteFile(suite::SheetFilePath());
  Ran ran = Run("FNSTNEST");
  EXPECT_EQ(ran.status, 3) << "no sheet chosen";

  PrepareRun(true);  // batch runs take the material file's sheets
  ASSERT_EQ(Run("NSPREPRO").status, 5);
  ran = Run("NSTNEST");
  EXPECT_EQ(ran.status, 5) << ran.out;
  // No preprocessor runs in between, yet the answer stays 5: the two parts nested a moment ago are
  // not taken as done before the run.
  ran = Run("NSTNEST");
  EXPECT_EQ(ran.status, 5) << "the same entry again starts from the same point";

  // Every program of a run comes after its preprocessor, which sets the starting point.
  entry::Parts().row(0).set_nested(2);
  PrepareRun(true);
  EXPECT_EQ(Run("NSPREPRO").status, 4);
  EXPECT_EQ(Run("NSTNEST").status, 11);
  PrepareRun(false);
  EXPECT_EQ(Run("NSTNEST").status, 3);
}

TEST_F(EnginePrograms, PostProcessorWritesTheSelectedPatternsAndCountsOnlyThem) {
  WritePart("A", 1000, 500);
  AddRow("A", 6);
  // Replaces the rotation of 1 that AddRow sets. The program text checked below has the long side
  // of the part along X.
  entry::Parts().row(0).set_rotation(0);
  PrepareRun(false);
  ASSERT_EQ(Run("NSPREPRO").status, 0);
  ChooseSheet(2'050'000, 1'050'000, 1);  // one sheet in stock: four of six
  ASSERT_EQ(Run("NSTNEST").status, 0);
  EXPECT_EQ(EngineParts()[0].I32(96), 4);
  ASSERT_EQ(Run("FNPOST").status, 0);
  const std::string program = inst.driveC() + "/zelta/fms/out/NEST0001.NC";
  ASSERT_TRUE(testing::HostExists(program));
  const std::string text = testing::ReadHostFile(program);
  // The program text gives millimetres again: 2'050'000 becomes X2050 and the thickness 1200
  // becomes T1.2. The part's own block "N20 X1000 Y500" turns up moved by 10 mm in both
  // directions, as X1010 Y510.
  EXPECT_NE(text.find("(SHEET SPCC T1.2 X2050 Y1050 SHEETS 1"), std::string::npos) << text;
  EXPECT_NE(text.find("N20 X1010 Y510"), std::string::npos) << text;

  // The operator leaves the pattern out: nothing is written and nothing counts as nested.
  std::vector<patterns::PatternRecord> patterns;
  ASSERT_TRUE(platform::ReadCountedFile(config::Folders().dataFiles.nstPtrn, patterns));
  // The operator's choice is a flag in the pattern file, so changing it means reading the records,
  // clearing the flag and writing them back before FNPOST runs again.
  patterns[0].set_selected(0);
  ASSERT_TRUE(platform::WriteCountedFile(config::Folders().dataFiles.nstPtrn, patterns));
  // The program of the first pass has to go, or the check that nothing was written would find the
  // old file.
  ASSERT_TRUE(platform::DeleteFile("C:\\ZELTA\\FMS\\OUT\\NEST0001.NC"));
  ASSERT_EQ(Run("FNPOST").status, 0);
  EXPECT_FALSE(testing::HostExists(program));
  // The count drops from the 4 set by the nesting to 0, so FNPOST settles the nested counts by the
  // patterns that are selected.
  EXPECT_EQ(EngineParts()[0].I32(96), 0);
}

TEST_F(EnginePrograms, BatchEntryLeavesResultErrorAndScheduleFiles) {
  WritePart("A", 1000, 500);
  AddRow("A", 6);
  RunBatchEntry("JOB7");
  // A failed ASSERT in the helper does not end this test by itself, and the files read below would
  // then be missing or incomplete.
  if (HasFatalFailure()) return;

  const std::string batch = inst.driveC() + "/zelta/fms/batch/";
  const std::string res = testing::ReadHostFile(batch + "JOB7.RES");
  EXPECT_EQ(res.substr(0, 5), "6.00\n");
  EXPECT_NE(res.find(",JOB7.MRP,"), std::string::npos) << res;
  EXPECT_NE(res.find(",A,A,6,6,R,0\n"), std::string::npos) << res;
  // Patterns are named by the entry name and a two-digit number, so the first two of JOB7 are
  // JOB701 and JOB702.
  EXPECT_NE(res.find(",JOB701,"), std::string::npos) << res;
  const std::string ber = testing::ReadHostFile(batch + "JOB7.BER");
  EXPECT_EQ(ber.substr(0, 5), "5.00\n");
  // No part is short; the second sheet holds what is left over and uses it poorly.
  EXPECT_NE(ber.find(",JOB7.MRP,0,0,1\nc:\\zelta\\fms\\batch,JOB702,21,0,0\n"), std::string::npos) << ber;
  const std::string sch = testing::ReadHostFile(batch + "JOB701.SCH");
  // The length is checked first, so that the material can be read at its fixed offset 8.
  ASSERT_EQ(sch.size(), 80u + 400u);
  EXPECT_EQ(sch.substr(8, 4), "SPCC");
  EXPECT_TRUE(testing::HostExists(inst.driveC() + "/zelta/fms/schedule/JOB7.LIN"));
  // The data manager finds them as one job.
  const Ran jobs = Run("NSTSCHED", "--list");
  EXPECT_EQ(jobs.status, 0);
  // The four paths are matched as one string, so their order counts as well as their names: .LIN
  // from the schedule folder, then .RES, .BER and the first .SCH from the batch folder.
  EXPECT_NE(jobs.out.find("\t2\t2\tc:\\zelta\\fms\\schedule\\JOB7.LIN c:\\zelta\\fms\\batch\\JOB7.RES "
                          "c:\\zelta\\fms\\batch\\JOB7.BER c:\\zelta\\fms\\batch\\JOB701.SCH"),
            std::string::npos) << jobs.out;

  // An entry with nothing nested: its parts and no pattern.
  ASSERT_EQ(Run("NSTMKLIN", "0").status, 0);
  EXPECT_NE(testing::ReadHostFile(batch + "JOB7.RES").find(",1,0,0,0\n"), std::string::npos);
}

// The batch entry's files as the programs leave them, read back by the status views: in the
// system, and from an operator's script.
TEST_F(EnginePrograms, BatchEntryFilesReadBackIntoTheStatusViews) {
  WritePart("A", 1000, 500);
  AddRow("A", 6);
  ASSERT_EQ(entry::WriteMrpFile("C:\\ZELTA\\INP\\JOB7.MRP"), 0);
  RunBatchEntry("JOB7");
  if (HasFatalFailure()) return;

  // Joins the cells of a grid row with "|" so that a whole row can be compared as one string, for
  // example "001|A|A|6|6|0". Empty cells stay visible as two bars in a row.
  const auto rowOf = [](const ui::Grid& grid, int row) {
    std::string line;
    for (int c = 0; c < grid.cols(); ++c) line += (c ? "|" : "") + grid.Text(row, c);
    return line;
  };
  std::vector<std::string> rows;
  // The answers are queued before the views open, and the title picks the dialog each is meant
  // for. The casts to StatusView hold because these titles belong to status views. Grid row 1 is
  // the first entry, numbered 001.
  inst.ui().QueueDialog("Status of Parts - JOB7", [&](ui::Dialog& d) {
    rows.push_back(rowOf(static_cast<batch::StatusView&>(d).grid(), 1));
  });
  inst.ui().QueueDialog("Pattern List - JOB7", [&](ui::Dialog& d) {
    auto& view = static_cast<batch::StatusView&>(d);
    rows.push_back(rowOf(view.grid(), 1));
    rows.push_back(rowOf(view.grid(), 2));
    // Both buttons act on the current row, so the cursor goes to JOB702 first. Parts Info opens a
    // further dialog from within this one; its answer is queued below, but still before
    // ShowEntryView runs.
    view.grid().OperatorMoveTo(2, 1);
    view.Press(batch::kIdWarningInfo);
    view.Press(batch::kIdPartsInfo);
  });
  inst.ui().QueueDialog("Pattern Parts - JOB702", [&](ui::Dialog& d) {
    rows.push_back(rowOf(static_cast<batch::StatusView&>(d).grid(), 1));
  });
  batch::ShowEntryView(batch::EntryView::kPartStatus, "C:\\ZELTA\\INP\\JOB7");
  batch::ShowEntryView(batch::EntryView::kPatternList, "C:\\ZELTA\\INP\\JOB7");
  // The last column of a pattern is the material usage in percent. A part covers 0.5 square metres
  // and a sheet of 2438 x 1219 mm about 2.972, so four parts give 67.297 and two give 33.648. The
  // second value is below the limit of 60, hence the "*".
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "001|A|A|6|6|0",
                      "001||JOB701|SPCC|1.200|2438.000|1219.000|1|67.297",
                      "002|*|JOB702|SPCC|1.200|2438.000|1219.000|1|33.648",
                      "001|C:\\ZELTA\\INP\\A|A|2|1000.000|500.000",
                  }));
  EXPECT_EQ(inst.ui().Texts(), std::vector<std::string>{
                                   "The material usage of this pattern is below 60 %.\nA smaller sheet or filler parts "
                                   "would use the sheet better."});

  const std::string script = inst.root() + "/views.txt";
  // Each dialog line stands ahead of the view line that opens the dialog, in the same way as the
  // queued answers above. The views are given the entry path without an extension or with .MRP.
  testing::WriteHostFile(script,
                         "dialog \"Status of Parts - JOB7\" dump 1150 press \"Error Info\"\n"
                         "view parts C:\\ZELTA\\INP\\JOB7\n"
                         "dialog \"Pattern List - JOB7\" cell 1150 2 2 press \"Parts Info\"\n"
                         "dialog \"Pattern Parts - JOB702\" dump 1150\n"
                         "view patterns C:\\ZELTA\\INP\\JOB7.MRP\n"
                         "dialog \"MRP file - C:\\ZELTA\\INP\\JOB7.mrp\" cell 1150 1 4 dump 1151\n"
                         "view mrp C:\\ZELTA\\INP\\JOB7\n");
  const Ran ran = testing::RunCommandLine(std::string(TALMIRO_CLI) + " --home " + inst.root() + " --profile " +
                                          inst.root() + "/profile.ini run " + script);
  EXPECT_EQ(ran.status, 0) << ran.out;
  // Backslashes come out doubled in the printed lines, which takes four of them in the source for
  // each one in a path.
  for (const char* line : {"GRID 1150 1 001|A|A|6|6|0\n", "MSG OK No error or warning is recorded for this entry.\n",
                           "GRID 1150 1 001|C:\\\\ZELTA\\\\INP\\\\A|A|2|1000.000|500.000\n",
                           "TEXT 1151 c:\\\\zelta\\\\inp\\\\a\n"}) {
    EXPECT_NE(ran.out.find(line), std::string::npos) << line << " in\n" << ran.out;
  }
}

TEST_F(EnginePrograms, BlankSetUpNamesTheRunsMaterialInItsFirstRecord) {
  WritePart("A", 100, 50);
  AddRow("A", 3);
  PrepareRun(false);
  EXPECT_EQ(Run("NSTBLANK").status, 1);
  const std::string bytes = testing::ReadHostFile(inst.driveC() + "/zelta/fms/data/NSTBLANK.DAT");
  // The file is a four-byte count followed by 64-byte records, so this length means exactly one
  // record.
  ASSERT_EQ(bytes.size(), 4u + 64u);
  // The material starts at byte 38 of the record and is checked with its closing zero. The length
  // 5 is given explicitly because a string built from the literal alone would end before that
  // zero.
  EXPECT_EQ(bytes.substr(4 + 38, 5), std::string("SPCC\0", 5));
  engines::BlankRecord first;
  first.Assign(bytes.data() + 4);
  EXPECT_EQ(first.thickness(), 1200);
  EXPECT_EQ(first.sizeX(), 100000);
  EXPECT_EQ(first.quantity(), 3);

  // With all three parts nested no blank is needed, and the answer changes from 1 to 2.
  entry::Parts().row(0).set_nested(3);
  PrepareRun(false);
  EXPECT_EQ(Run("NSTBLANK").status, 2);
}

TEST_F(EnginePrograms, SheetSelectionWritesTheChosenSheetsOfTheRunsMaterial) {
  // The library runs inside the test process and not as a program of its own, so setting the
  // header in memory is enough here.
  config::Machine().header.set_material("SPCC");
  config::Machine().header.set_thickness(1200);
  suite::StandInMatPickLib library;
  inst.ui().QueueDialog("Sheet Selection", [](ui::Dialog& d) {
    ui::Control& list = d.At(suite::SheetSelectionDialog::kSheetList);
    ASSERT_EQ(list.items.size(), 2u);  // 2438 x 1219 and 3048 x 1524
    // Setting the selection does not tell the dialog about it; Changed() does what the operator's
    // click would do. Index 1 is the larger sheet, 3048 x 1524.
    list.selection = {1};
    d.Changed(list.id);
    d.Press(ui::kIdOk);
  });
  EXPECT_EQ(library.NstMatSl(0), 1);
  std::vector<suite::SheetRecord> sheets;
  ASSERT_TRUE(suite::ReadSheetFile(suite::SheetFilePath(), sheets));
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(sheets[0].sizeX(), 3'048'000);
  EXPECT_EQ(sheets[0].count(), 20);

  // It opens with the first sheet selected, and OK takes what is highlighted.
  inst.ui().QueueDialog("Sheet Selection", [](ui::Dialog& d) {
    const ui::Control& list = d.At(suite::SheetSelectionDialog::kSheetList);
    EXPECT_EQ(list.selected, 0);
    EXPECT_EQ(list.selection, std::vector<int>{0});
    d.Press(ui::kIdOk);
  });
  EXPECT_EQ(library.NstMatSl(0), 1);
  ASSERT_TRUE(suite::ReadSheetFile(suite::SheetFilePath(), sheets));
  // The new choice replaces the earlier one in the sheet file instead of being added to it.
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(sheets[0].sizeX(), 2'438'000);

  inst.ui().QueueDialog("Sheet Selection", [](ui::Dialog& d) { d.Press(ui::kIdCancel); });
  EXPECT_EQ(library.NstMatSl(0), 0);

  // No dialog is queued for this call: with no sheet of the material the library shows a message
  // and returns 0, the same value as for Cancel. Clearing the texts first leaves just this message
  // to compare.
  config::Machine().header.set_material("BRASS");
  inst.ui().Clear();
  EXPECT_EQ(library.NstMatSl(0), 0);
  EXPECT_EQ(inst.ui().Texts(), std::vector<std::string>{"No sheet of BRASS 1.200 in the material file."});
}

}  // namespace
}  // namespace talmiro
