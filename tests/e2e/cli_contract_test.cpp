// What a cron job and a script writer rely on, end to end on a fresh demo installation with
// the stand-in engines: talmiro-cli's exit statuses and the lines it prints, one case per row.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/test_installation.h"

namespace talmiro {
namespace {

// Runs talmiro-cli once per table row and checks its exit status, the whole lines it must print
// and the texts it must not. Each row gets its own temporary demo installation, to which the test
// adds a cut, a binary and a finished parts list, so no row depends on another. The row's command
// is either passed straight to the program or, when it has several lines, saved as a script and
// given to run. Most scripts are put together ahead of the table from a common beginning that
// loads the demo list.
struct Case {
  const char* name;
  // `nest` arguments, or a script for `run` when it holds a line feed; $INP is the host path
  // of the input folder, where the demo list and the broken lists lie.
  const char* command;
  // In the table 0 also covers a run that was stopped in an orderly way, 1 is a failed script line
  // or a nest without parts to nest, 2 an unknown command, and 3 a nest whose list is cut, damaged
  // or absent.
  int status;
  std::vector<const char*> lines;       // each is a whole line of the output
  std::vector<const char*> notInOutput;  // none is part of the output
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in its messages
// instead of the bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The search starts from the front after each replacement, so inp must not contain "$INP" itself.
std::string Replaced(std::string text, const std::string& inp) {
  for (size_t at; (at = text.find("$INP")) != std::string::npos;) text.replace(at, 4, inp);
  return text;
}

// The script every run case starts with: an empty list (the question of "&New" answered) and
// the demo list loaded into it.
const char kDemoList[] =
    "answer yes\n"
    "command \"&New\"\n"
    "files $INP/DEMO.MRP\n"
    "command \"&Load from MRP File...\"\n";

std::string DemoScript(const char* rest) { return std::string(kDemoList) + rest; }

class CliContract : public ::testing::TestWithParam<Case> {};

TEST_P(CliContract, ExitStatusAndLines) {
  const Case& c = GetParam();
  testing::TempDir dir;
  const std::string root = dir.path();
  const std::string cli = std::string(TALMIRO_CLI) + " --home " + root + " --profile " + root + "/profile.ini ";
  // Has to come first, as it creates the input folder and the DEMO.MRP from which the other lists
  // are made.
  ASSERT_EQ(testing::RunCommandLine(cli + "init --demo").status, 0);
  const std::string inp = root + "/drive_c/zelta/inp";
  const std::string demo = testing::ReadHostFile(inp + "/DEMO.MRP");
  // Makes sure that cutting at 700 bytes really drops something.
  ASSERT_GT(demo.size(), 700u);
  testing::WriteHostFile(inp + "/CUT.MRP", demo.substr(0, 700));  // the 10th row ends half-way
  // The length 10 is given because the bytes include a zero, at which a plain C string would end.
  // The row named JUNK after them must not show up in the output.
  testing::WriteHostFile(inp + "/BINARY.MRP", demo.substr(0, 300) + std::string("\x7f\x45\x4c\x46\x02\x01\x01\x00\x03\n", 10) +
                                                  "c:\\zelta\\inp\\demo\\tab,JUNK,1,0,YES,SPCC,1.200,QZ2510,5,0,N,\n");
  testing::WriteHostFile(inp + "/READY.MRP", "5.10\nc:\\zelta\\inp\\demo\\tab,TAB-70,5,0,YES,SPCC,1.200,QZ2510,5,5,N,\n");

  const std::string command = Replaced(c.command, inp);
  testing::CommandRun run;
  if (command.find('\n') != std::string::npos) {
    testing::WriteHostFile(root + "/script.txt", command);
    run = testing::RunCommandLine(cli + "run " + root + "/script.txt");
  } else {
    run = testing::RunCommandLine(cli + command);
  }
  EXPECT_EQ(run.status, c.status) << run.out;
  // $INP is filled in for the expected lines too; the forbidden texts below are searched for as
  // written and match even inside a line.
  for (const char* line : c.lines) EXPECT_TRUE(testing::HasLine(run.out, Replaced(line, inp))) << line << "\n" << run.out;
  for (const char* text : c.notInOutput) EXPECT_EQ(run.out.find(text), std::string::npos) << text << "\n" << run.out;
}

// The table keeps only c_str() pointers, so these strings must be objects that outlive the tests,
// not temporaries. This one has no wait: the script's end itself must wait for the nesting.
const std::string kNestingLast = DemoScript("command \"&Nesting\"\n");
const std::string kFailingPress = DemoScript("dialog \"Sheet Selection\" press \"Nope\"\ncommand \"&Nesting\"\nwait\n");
const std::string kFailingAtEnd = DemoScript("dialog \"Choose Pattern\" check 4711 1\ncommand \"&Nesting\"\n");
const std::string kNothingSelected = DemoScript("dialog \"Choose Pattern\" press \"De&Select All\"\ncommand \"&Nesting\"\nwait\n");
// Nothing here opens the dialog, so its stored actions are left over at the end, which counts as
// an error.
const std::string kUnused = DemoScript("dialog \"Sheet Selection\" press OK\ndump\n");
const std::string kPastLastRow = DemoScript("edit 22 3 5\nedit 23 3 5\n");
// The README's example, on the demo list: the second sheet chosen instead of the first.
const std::string kReadme = DemoScript(
    "edit 1 3 25\n"
    "files $INP/JOB1-25.MRP\n"
    "command \"&Save into MRP File...\"\n"
    "dialog \"Sheet Selection\" list choose 1002 1\n"
    "command \"&Nesting\"\n"
    "wait\n"
    "dump\n");
// Tool Information opens from within Choose Pattern while no pattern is selected, so its list
// shows why &Priority is disabled. After it closes, the remaining presses select all patterns
// again and let the run reach its end.
const std::string kListedInARun = DemoScript(
    "dialog \"Choose Pattern\" press \"De&Select All\" press \"&Tool...\" press \"Select &All\" press OK\n"
    "dialog \"Tool Information\" list press \"&Close\"\ncommand \"&Nesting\"\nwait\n");
const std::string kListed = DemoScript(
    "dialog \"Nesting Configuration\" list press Cancel\ncommand \"&Nesting Configuration...\"\n");

// The last argument names each test after its row, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliContract,
    ::testing::Values(
        Case{"NestReachesTheEnd", "nest $INP/DEMO.MRP", 0, {"RUN END reached mode 3"}, {"MSG "}},
        Case{"NestOfACutListExitsThree", "nest $INP/CUT.MRP", 3,
             {"MSG OK ,MRP version 5 file read error \\nparts name ", "RUN END reached mode 3"}, {}},
        Case{"NestOfBinaryDataStoresNoJunkRow", "nest $INP/BINARY.MRP", 3,
             {"MSG OK ,MRP version 5 file read error \\nparts name "}, {"JUNK"}},
        Case{"NestOfAMissingListExitsThree", "nest $INP/NONE.MRP", 3, {"DISABLED 32778"}, {"ROW "}},
        Case{"NestOfNothingToNestIsStopped", "nest $INP/READY.MRP", 1,
             {"MSG OK No parts to nest !\\nPlease check quantity vs. nested. "}, {"RUN END"}},
        Case{"UnknownCommandNamesTheWord", "frobnicate", 2, {"talmiro-cli: unknown command \"frobnicate\" (init, run or nest)"}, {}},
        Case{"ScriptEndWaitsForTheRun", kNestingLast.c_str(), 0, {"RUN END reached mode 3"}, {}},
        Case{"FailedPressIsBlamedOnItsDialogLine", kFailingPress.c_str(), 1,
             {"talmiro-cli: line 5: dialog \"Sheet Selection\" press \"Nope\"",
              "  dialog \"Sheet Selection\": no button \"Nope\""},
             {"line 6", "line 7"}},
        Case{"FailureInTheRunAfterTheLastLine", kFailingAtEnd.c_str(), 1,
             {"talmiro-cli: line 5: dialog \"Choose Pattern\" check 4711 1",
              "  dialog \"Choose Pattern\": no control 4711 (the list action shows the controls)"},
             {}},
        Case{"NothingSelectedIsAStoppedRun", kNothingSelected.c_str(), 0,
             {"MSG OK At least one pattern has to be selected", "RUN END stopped mode 3"}, {}},
        Case{"UnusedDialogActionsAreAnError", kUnused.c_str(), 1,
             {"talmiro-cli: line 5: dialog \"Sheet Selection\" press OK",
              "  no dialog \"Sheet Selection\" opened for these actions"},
             {}},
        Case{"EditPastTheFirstEmptyRowIsAnError", kPastLastRow.c_str(), 1,
             {"talmiro-cli: line 6: edit 23 3 5", "  the parts grid does not let cell 23 3 be edited (22 rows in the list)"},
             {}},
        Case{"ReadmeExample", kReadme.c_str(), 0,
             {"ITEM 1002 1 \"  3048.000 x  1524.000       20\"", "RUN END reached mode 3",
              "ROW c:\\\\zelta\\\\inp\\\\demo\\\\bracket,BRACKET-240,25,0,YES,SPCC,1.200,QZ2510,5,25,N,"},
             {"2438.000 x 1219.000"}},
        Case{"ListTellsWhyAButtonIsDisabled", kListedInARun.c_str(), 0,
             {"CONTROL 1204 button \"&Priority\" \"\" disabled \"Select at least one pattern in Choose Pattern first.\"",
              "RUN END reached mode 3"},
             {}},
        Case{"ListShowsTheControls", kListed.c_str(), 0,
             {"CONTROL 1000 edit \"Input drive letter\" \"C\"", "CONTROL 1013 check \"Schedule mode\" \"0\"",
              "CONTROL 1 button \"OK\" \"\""},
             {}}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace talmiro
