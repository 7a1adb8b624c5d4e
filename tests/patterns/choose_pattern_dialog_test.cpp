#include "patterns/choose_pattern_dialog.h"

#include <gtest/gtest.h>

#include "config/current_machine.h"
#include "config/machine_files.h"
#include "config/system_folders.h"
#include "patterns/file_name_check.h"
#include "patterns/name_dialogs.h"
#include "patterns/nesting_results.h"
#include "patterns/pattern_selection.h"
#include "patterns/real_output.h"
#include "patterns/result_files.h"
#include "records/nest_config.h"
#include "suite/composer_link_lib.h"

namespace talmiro::patterns {
namespace {

using testing::Pattern;
using testing::ReadRealOutputFile;
using testing::WritePatterns;

// Takes the place of the run controller and starts nothing. Each request is kept as
// "argument|flag", so one comparison of calls checks the number, order and arguments of the
// starts.
class RecordingRunner : public LayoutRunner {
 public:
  void StartPatternDrawing(std::string_view argument, int layoutEditor) override {
    calls.emplace_back(std::string(argument) + "|" + std::to_string(layoutEditor));
  }
  std::vector<std::string> calls;
};

class PatternChoiceTest : public ::testing::Test {
 protected:
  // The folders are loaded before the data file paths are computed. Results() outlives a test, so
  // it is replaced here; otherwise names and flags of an earlier test would decide what NsPslInit
  // does.
  void SetUp() override {
    config::NsLoadFolders();
    config::NsComputeDataFilePaths();
    Results() = NestingResults();
    Results().outputFolder = "C:\\OUT";
    // NsPslInit reads NST.PR; a machine file as the configuration code writes it.
    config::Machine().machine.set_name("DEMO");
    ASSERT_EQ(config::NsWriteCurMachine(), 1);
    testing::WriteHostFile(testing::DataHost(inst_) + "NSTTMP.DAT", testing::Int32Bytes(0));
  }

  // Writes patterns P1 to Pn, each with one sheet of 1000 by 1000 and a ratio of 50000, which the
  // grid shows as 50.000.
  void WriteNamed(int n) {
    std::vector<PatternRecord> list;
    for (int i = 0; i < n; ++i) list.push_back(Pattern(("P" + std::to_string(i + 1)).c_str(), 1, 1000, 1000, 50000));
    WritePatterns(inst_, list);
  }

  // Opens the dialog as the run controller does, runs `script` on it and returns the result.
  int Choose(std::function<void(ChoosePatternDialog&)> script) {
    // The script is only queued here and runs when ChoosePattern opens the dialog of that title,
    // so the queue call must come first. The cast is unchecked and relies on the title belonging
    // to a ChoosePatternDialog. The inner lambda holds its own copy of script.
    inst_.ui().QueueDialog("Choose Pattern", [script](ui::Dialog& d) { script(static_cast<ChoosePatternDialog&>(d)); });
    return ChoosePattern(&runner_);
  }

  std::vector<std::string> Texts() { return inst_.ui().Texts(); }

  testing::TestInstallation inst_;
  RecordingRunner runner_;
};

// Device names are refused only as whole names and in either case: COM1 and LPT9 fail, while COM0,
// COM10 and CONSOLE pass. A dot may stand inside a name but not in front, a blank may not end it,
// and the empty name is accepted without a message, so callers that need a name must test for that
// themselves.
TEST(FileNameCheckTest, Rule) {
  testing::TestInstallation inst;
  struct Case {
    const char* name;
    int result;
    const char* message;
  } cases[] = {
      {"PART1", 1, nullptr},   {"", 1, nullptr},        {"COM0", 1, nullptr},  {"COM10", 1, nullptr},
      {"CONSOLE", 1, nullptr}, {"A.B", 1, nullptr},     {"com1", 0, "Error:\nThe filename you specified is invalid !"},
      {"LPT9", 0, "Error:\nThe filename you specified is invalid !"},
      {"CON", 0, "Error:\nThe filename you specified is invalid !"},
      {"prn", 0, "Error:\nThe filename you specified is invalid !"},
      {".A", 0, "Error:\nThe filename you specified is invalid !"},
      {"A ", 0, "Error:\nThe filename you specified is invalid !"},
      {"AB,C", 0, "Error:\nContains illegal character !"},
      {"A\\B", 0, "Error:\nContains illegal character !"},
      {"A|B", 0, "Error:\nContains illegal character !"},
  };
  for (const Case& c : cases) {
    inst.ui().Clear();
    EXPECT_EQ(NsCheckFileName(c.name), c.result) << c.name;
    EXPECT_EQ(inst.ui().Texts(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{})
        << c.name;
  }
}

TEST_F(PatternChoiceTest, TheFirstChoiceOfARunNamesThePatterns) {
  WriteNamed(2);
  NsPslInit();
  EXPECT_EQ(Results().patterns[0].patternName(), "~TEMP01");
  EXPECT_EQ(ReadRealOutputFile(inst_), "002\n1,~TEMP01,C:\\OUT,P1\n2,~TEMP02,C:\\OUT,P2\n");
  // Accepting saves the temporary names; the operator renames; a second choice keeps both.
  ASSERT_EQ(NsPslSaveData(), 1);
  // Writes the file anew with MINE in place of P1, as a rename would. The second NsPslInit meets
  // patterns already called ~TEMPnn and must leave these lines alone; naming them again would lose
  // MINE.
  ASSERT_EQ(NsOpenCreateRealOutput(), 1);
  NsWriteRealOutputRecord("~TEMP01", "C:\\OUT", std::nullopt, "MINE");
  NsWriteRealOutputRecord("~TEMP02", "C:\\OUT", std::nullopt, "P2");
  ASSERT_EQ(NsCloseRealOutput(), 1);
  NsPslInit();
  EXPECT_EQ(Results().patterns[1].patternName(), "~TEMP02");
  EXPECT_EQ(ReadRealOutputFile(inst_), "002\n1,~TEMP01,C:\\OUT,MINE\n2,~TEMP02,C:\\OUT,P2\n");
  EXPECT_TRUE(Texts().empty());
}

TEST_F(PatternChoiceTest, ScheduleModeNamesTheOutputsAfterTheSchedule) {
  config::Configuration().set_scheduleMode(1);
  Results().scheduleName = "JOB7";
  // P2 lacks the temporary form that schedule mode expects and causes the one message, yet still
  // gets its line. ~temp03 causes none, so the case of the prefix does not matter. Output names
  // are the schedule name and the two-digit pattern number, as in JOB7 and 02.
  WritePatterns(inst_, {Pattern("~TEMP01", 1, 1, 1, 1), Pattern("P2", 1, 1, 1, 1), Pattern("~temp03", 1, 1, 1, 1)});
  NsPslInit();
  EXPECT_EQ(Texts(), std::vector<std::string>{"Internal Error:1-1\n"});
  EXPECT_EQ(ReadRealOutputFile(inst_), "003\n1,~TEMP01,C:\\OUT,JOB701\n2,P2,C:\\OUT,JOB702\n3,~temp03,C:\\OUT,JOB703\n");

  // After post-processing the operator's names survive.
  testing::WriteRealOutput(inst_, "001\n1,~TEMP01,C:\\OUT,KEEP\n");
  // With this flag set NsPslInit leaves RealOutput.dat as it is: KEEP stays and the count remains
  // 001, although there are three patterns.
  Results().postProcessed = true;
  NsPslInit();
  EXPECT_EQ(ReadRealOutputFile(inst_), "001\n1,~TEMP01,C:\\OUT,KEEP\n");

  // The batch form writes them whatever postProcessed says, from the output folder setting.
  EXPECT_EQ(NsPslAcceptAll(), 1);
  EXPECT_EQ(ReadRealOutputFile(inst_), "003\n1,~TEMP01,c:\\zelta\\fms\\out,JOB701\n2,P2,c:\\zelta\\fms\\out,JOB702\n"
                                       "3,~temp03,c:\\zelta\\fms\\out,JOB703\n");
}

TEST_F(PatternChoiceTest, GridShapeAndCells) {
  struct Case {
    int patterns;
    int rows;
  } cases[] = {{3, 17}, {16, 17}, {20, 21}};
  for (const Case& c : cases) {
    Results().patterns[0].set_patternName("");
    WriteNamed(c.patterns);
    Choose([&](ChoosePatternDialog& d) {
      EXPECT_EQ(d.grid().rows(), c.rows);
      EXPECT_EQ(d.grid().Text(0, 10), "Ratio%");
      EXPECT_EQ(d.grid().Text(1, 0), "  1");
      EXPECT_EQ(d.grid().Text(1, 2), "P1");
      EXPECT_EQ(d.grid().Text(1, 6), "1.200");
      EXPECT_EQ(d.grid().Text(1, 10), "50.000");
      EXPECT_TRUE(d.grid().Text(c.patterns + 1, 0).empty());
      EXPECT_FALSE(d.grid().OperatorEdit(c.patterns + 1, 2, "X")) << "rows beyond the patterns";
      EXPECT_FALSE(d.grid().OperatorEdit(1, 4, "9")) << "only the check box and the name";
      EXPECT_TRUE(d.At(kIdPartsList).enabled);
      EXPECT_TRUE(d.At(kIdTool).enabled) << "punch mode";
      if (c.patterns + 1 < c.rows) {
        d.grid().OperatorMoveTo(c.patterns + 1, 2);
        EXPECT_FALSE(d.At(kIdPartsList).enabled) << "a row beyond the last pattern shows nothing";
        EXPECT_FALSE(d.At(kIdTool).enabled);
        d.Press(kIdTool);
        d.grid().OperatorMoveTo(1, 2);
        EXPECT_TRUE(d.At(kIdTool).enabled);
      }
      d.End(ChoosePatternDialog::kQuit);
    });
  }
}

TEST_F(PatternChoiceTest, TotalMaterialUsage) {
  // The usage is weighted by sheet area. A has 2,000,000 at 50% and B has 8,000,000 at 80%, so
  // 1,000,000 + 6,400,000 used of 10,000,000 is 74%. C has no sheets and adds nothing, however
  // large it is.
  WritePatterns(inst_, {Pattern("A", 1, 1000, 2000, 50000), Pattern("B", 1, 2000, 4000, 80000),
                        Pattern("C", 0, 9000, 9000, 10000)});
  Choose([&](ChoosePatternDialog& d) {
    EXPECT_EQ(d.usageText(), "74.000%");
    // With nothing selected the total area is zero, and the result must be 0.000% rather than a
    // division by zero.
    d.Press(kIdDeselectAll);
    EXPECT_EQ(d.usageText(), "0.000%");
    EXPECT_TRUE(d.grid().OperatorEdit(2, 1, kChecked));
    EXPECT_EQ(d.usageText(), "80.000%");
    // OperatorEdit returns true because the cell can be edited, not because the value was taken.
    // The dialog reports the unknown flag and puts the check mark back.
    EXPECT_TRUE(d.grid().OperatorEdit(2, 1, "2"));
    EXPECT_EQ(Texts().back(), "Internal Error \nSelect Flag");
    EXPECT_EQ(d.grid().Text(2, 1), kChecked);
    d.End(ChoosePatternDialog::kQuit);
  });
}

TEST_F(PatternChoiceTest, EditingAnOutputName) {
  WriteNamed(2);
  Choose([&](ChoosePatternDialog& d) {
    // A leading blank and an empty name are put back silently; only the comma brings a message,
    // hence the single text expected after the loop. The comma also separates the fields of
    // RealOutput.dat.
    for (const char* refused : {" NEW", "", "AB,C"}) {
      EXPECT_TRUE(d.grid().OperatorEdit(1, 2, refused));
      EXPECT_EQ(d.grid().Text(1, 2), "P1") << refused;
    }
    EXPECT_EQ(Texts(), std::vector<std::string>{"Error:\nContains illegal character !"});
    EXPECT_TRUE(d.grid().OperatorEdit(2, 2, "new2"));
    EXPECT_EQ(d.grid().Text(2, 2), "NEW2");
    d.End(ChoosePatternDialog::kQuit);
  });
  // The new name is in the file although the dialog was left with kQuit, so an edit does not wait
  // for the choice to be accepted.
  EXPECT_EQ(ReadRealOutputFile(inst_), "002\n1,~TEMP01,C:\\OUT,P1\n2,~TEMP02,C:\\OUT,NEW2\n");
}

TEST_F(PatternChoiceTest, RenameAll) {
  WriteNamed(3);
  // Queued before the main dialog opens, since pressing kIdRenameAll there runs this second dialog
  // inside the first script.
  inst_.ui().QueueDialog("Rename", [](ui::Dialog& d) {
    d.At(kIdNameEdit).text = "a,b";
    d.Press(ui::kIdOk);
    EXPECT_FALSE(d.ended()) << "a refused name keeps the dialog open";
    d.At(kIdNameEdit).text = "test";
    d.Press(ui::kIdOk);
  });
  Choose([&](ChoosePatternDialog& d) {
    d.Press(kIdRenameAll);
    // The name is put in upper case and followed by the two-digit row number, so "test" gives
    // TEST03 in row 3.
    EXPECT_EQ(d.grid().Text(3, 2), "TEST03");
    d.End(ChoosePatternDialog::kQuit);
  });
  EXPECT_EQ(ReadRealOutputFile(inst_), "003\n1,~TEMP01,C:\\OUT,TEST01\n2,~TEMP02,C:\\OUT,TEST02\n3,~TEMP03,C:\\OUT,TEST03\n");
}

TEST_F(PatternChoiceTest, Results) {
  WriteNamed(2);
  // Results are 1 for accept, 100 for going back to the blanks and 3 for quitting. The answers are
  // used up in order: a No leaves the dialog open, so the script has to ask a second time. Going
  // back asks only after post-processing. The questions field counts yes/no boxes and leaves plain
  // messages out.
  struct Case {
    const char* what;
    bool postProcessed;
    std::vector<ui::Answer> answers;
    std::function<void(ChoosePatternDialog&)> script;
    int result;
    size_t questions;
  } cases[] = {
      {"accept", false, {}, [](ChoosePatternDialog& d) { d.Press(ui::kIdOk); }, 1, 0},
      {"back", false, {}, [](ChoosePatternDialog& d) { d.Press(kIdReturnToBlank); }, 100, 0},
      {"back after post", true, {ui::Answer::kNo, ui::Answer::kYes},
       [](ChoosePatternDialog& d) {
         d.Press(kIdReturnToBlank);
         EXPECT_FALSE(d.ended());
         d.Press(kIdReturnToBlank);
       },
       100, 2},
      {"quit", false, {ui::Answer::kNo, ui::Answer::kYes},
       [](ChoosePatternDialog& d) {
         d.Close();
         EXPECT_FALSE(d.ended());
         d.Press(ui::kIdCancel);
       },
       3, 2},
      {"none selected", false, {ui::Answer::kYes},
       [](ChoosePatternDialog& d) {
         d.Press(kIdDeselectAll);
         d.Press(ui::kIdOk);
         EXPECT_FALSE(d.ended());
         d.Press(ui::kIdCancel);
       },
       3, 1},
  };
  for (const Case& c : cases) {
    inst_.ui().Clear();
    Results().postProcessed = c.postProcessed;
    Results().layoutEdited = true;
    for (ui::Answer a : c.answers) inst_.ui().QueueAnswer(a);
    // Read again for each case, because the accepted choice changes the file and later cases must
    // be compared with that new state.
    const std::string before = testing::ReadHostFile(testing::DataHost(inst_) + "NSTPTRN.DAT");
    EXPECT_EQ(Choose(c.script), c.result) << c.what;
    size_t questions = 0;
    for (const auto& shown : inst_.ui().messages) questions += shown.request.buttons == ui::Buttons::kYesNo;
    EXPECT_EQ(questions, c.questions) << c.what;
    const bool saved = testing::ReadHostFile(testing::DataHost(inst_) + "NSTPTRN.DAT") != before;
    EXPECT_EQ(saved, c.result == 1) << c.what << ": only an accepted choice is written";
    // Going back makes the earlier nesting results void, so both flags, set before the choice,
    // must be cleared.
    if (c.result == 100) {
      EXPECT_FALSE(Results().postProcessed);
      EXPECT_FALSE(Results().layoutEdited);
    }
  }
  // The messages are cleared per case, so this sees those of the last one. "none selected" must
  // stay at the end of the table; its refusal comes before the question about quitting.
  EXPECT_EQ(Texts().front(), "At least one pattern has to be selected");
}

TEST_F(PatternChoiceTest, LayoutProgramsAreStartedThroughTheRunController) {
  WriteNamed(2);
  Choose([&](ChoosePatternDialog& d) {
    d.grid().SetCurrentCell(2, 1);
    d.Press(kIdDrawLayout);
    // An edited layout brings the warning but does not stop the drawing, which is why "2|0" is
    // recorded twice and the warning once.
    Results().layoutEdited = true;
    d.Press(kIdDrawLayout);
    // Row 5 is empty with two patterns, so this drawing is not started. Edit Layout does not
    // depend on the row: it passes the temp folder and flag 1, and LAYOUT.DAT is there afterwards.
    d.grid().SetCurrentCell(5, 1);
    d.Press(kIdDrawLayout);
    d.Press(kIdEditLayout);
    d.grid().OperatorSelectRows({1, 7});
    EXPECT_FALSE(d.At(kIdDrawLayout).enabled) << "the last selected row is beyond the patterns";
    EXPECT_EQ(d.grid().SelectedRows(), std::vector<int>{1});
    d.End(ChoosePatternDialog::kQuit);
  });
  EXPECT_EQ(runner_.calls, (std::vector<std::string>{"2|0", "2|0", "c:\\zelta\\fms\\temp|1"}));
  EXPECT_EQ(Texts(), std::vector<std::string>{"If parts are rotated and saved using Edit Layout, then Draw "
                                              "Layout may not show rotated parts correctly in nested pattern(s)."});
  EXPECT_TRUE(testing::HostExists(testing::TempHost(inst_) + "LAYOUT.DAT"));
}

TEST_F(PatternChoiceTest, LayoutExchangeRoundTrip) {
  WriteNamed(2);
  ASSERT_EQ(suite::ComposerLink().LeExportDataToLE(0), 1);
  // The editor changes the second pattern's sheet count in the exchange file.
  std::string layout = testing::ReadHostFile(testing::TempHost(inst_) + "LAYOUT.DAT");
  // Four bytes of count, two records of 128 bytes and four closing bytes make 264.
  ASSERT_EQ(layout.size(), 4u + 2 * 128 + 4);
  // The second record starts at 4 + 128, and its sheet count is at offset 20. Writing the low byte
  // is enough for 9, as the count was 1.
  layout[4 + 128 + 20] = 9;
  testing::WriteHostFile(testing::TempHost(inst_) + "LAYOUT.DAT", layout);
  ASSERT_EQ(suite::ComposerLink().LeImportDataFromLE(0), 1);
  ASSERT_EQ(NsPslLoadData(), 1);
  EXPECT_EQ(Results().patterns[1].sheets(), 9);

  const std::string before = testing::ReadHostFile(testing::DataHost(inst_) + "NSTPTRN.DAT");
  // 100 bytes end inside the first record. The import must fail as a whole and leave NSTPTRN.DAT
  // untouched rather than store a partial pattern.
  testing::WriteHostFile(testing::TempHost(inst_) + "LAYOUT.DAT", layout.substr(0, 100));
  EXPECT_EQ(suite::ComposerLink().LeImportDataFromLE(0), 0);
  EXPECT_EQ(testing::ReadHostFile(testing::DataHost(inst_) + "NSTPTRN.DAT"), before);
}

TEST_F(PatternChoiceTest, ScheduleNameDialogAsksBeforeOverwriting) {
  // An existing .LIN file is what makes JOB7 a name already in use; its content plays no part.
  testing::WriteHostFile(inst_.driveC() + "/zelta/fms/schedule/JOB7.LIN", "x");
  struct Case {
    const char* text;
    std::vector<ui::Answer> answers;
    int result;
    const char* name;
  } cases[] = {
      {"JOB8", {}, 1, "JOB8"},
      {"JOB7", {ui::Answer::kYes}, 1, "JOB7"},
      {"JOB7", {ui::Answer::kNo}, 0, "OLD"},
      {"", {}, 0, "OLD"},
      {"A*B", {}, 0, "OLD"},
  };
  for (const Case& c : cases) {
    inst_.ui().Clear();
    for (ui::Answer a : c.answers) inst_.ui().QueueAnswer(a);
    inst_.ui().QueueDialog("New Schedule Name", [&](ui::Dialog& d) {
      EXPECT_EQ(d.At(kIdNameEdit).text, "OLD");
      d.At(kIdNameEdit).text = c.text;
      d.Press(ui::kIdOk);
    });
    std::string name = "OLD";
    EXPECT_EQ(AskScheduleName(name), c.result) << c.text;
    EXPECT_EQ(name, c.name) << c.text;
    // Each queued answer belongs to one question, and A*B adds the message about its illegal
    // character. The empty name is refused without a word. In the refused cases the caller's name
    // keeps its value OLD.
    EXPECT_EQ(inst_.ui().messages.size(), c.answers.size() + (std::string(c.text) == "A*B")) << c.text;
  }
}

}  // namespace
}  // namespace talmiro::patterns
