// The batch status views opened from an operator's script on hand-made result files of the
// fixed-column versions and on a parts list fixture.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/batch_files.h"
#include "support/test_installation.h"

namespace talmiro {
namespace {

// Opens the batch status views through talmiro-cli on planted files and compares what the views
// print. One installation and one script path serve the whole test: the script file is rewritten
// before each run, and the same helper runs it. The first run walks through the views and must
// print one exact transcript. The later runs check the bounds of the grid actions and the usage
// text of an unknown view.
TEST(BatchViewsScript, HandMadeResultFiles) {
  testing::TestInstallation inst;
  const std::string c = inst.driveC();
  const auto fixture = [](const char* name) { return testing::ReadHostFile(testing::FixturePath(name)); };
  testing::WriteHostFile(c + "/zelta/inp/job1/JOB1.MRP", fixture("mrp/v510.mrp"));
  // Sets the list a minute back, so it is older than the result files written next even where file
  // times are coarse.
  std::filesystem::last_write_time(c + "/zelta/inp/job1/JOB1.MRP",
                                   std::filesystem::last_write_time(c + "/zelta/inp/job1/JOB1.MRP") - std::chrono::minutes(1));
  testing::WriteHostFile(c + "/zelta/fms/batch/JOB1.RES", fixture("batch/v100.RES"));
  testing::WriteHostFile(c + "/zelta/fms/batch/JOB1.BER", fixture("batch/v100.BER"));
  // JOB101 opens as a grid of two rows, while JOB102 must end in the file version message.
  testing::WriteHostFile(c + "/batch/JOB101.SCH", batch::testing::ScheduleFile(5000, 2));
  testing::WriteHostFile(c + "/batch/JOB102.SCH", batch::testing::ScheduleFile(4000, 1));
  // Entry 12 goes on after a backslash at the line's end; the two halves are joined without a
  // space, giving "twelveover two lines".
  testing::WriteHostFile(c + "/zelta/fms/bin/BATERROR.MSG", "   0 none\n  12 twelve\\\nover two lines\n");

  const std::string script = inst.root() + "/views.txt";
  const auto runScript = [&] {
    return testing::RunCommandLine(std::string(TALMIRO_CLI) + " --home " + inst.root() + " --profile " + inst.root() +
                                   "/profile.ini run " + script);
  };
  // Each dialog line comes before the view that opens its dialog, since the actions are stored
  // until then. JOB101's line also precedes the patterns view, whose first "Parts Info" opens that
  // dialog from within; the second press, on row 2, reaches JOB102.
  testing::WriteHostFile(script,
                         "dialog \"Status of Parts - JOB1\" dump 1150 cell 1150 2 1 press \"Error Info\"\n"
                         "view parts " + c + "/zelta/inp/job1/JOB1\n"
                         "dialog \"Pattern List - JOB1\" press \"Warning Info\" press \"Parts Info\" cell 1150 2 1 "
                         "press \"Parts Info\"\n"
                         "dialog \"Pattern Parts - JOB101\" dump 1150\n"
                         "view patterns C:\\ZELTA\\INP\\JOB1\\JOB1.mrp\n"
                         "dialog \"MRP file - C:\\ZELTA\\INP\\JOB1\\JOB1.mrp\" cell 1150 2 1 dump 1151 rclick 1150 0 1\n"
                         "view mrp C:\\ZELTA\\INP\\JOB1\\JOB1\n"
                         "view parts NOFOLDER\n");
  const testing::CommandRun ran = runScript();
  ASSERT_EQ(ran.status, 0) << ran.out;
  // Searched for as one block, so any extra line in between fails the test. The output doubles
  // backslashes and prints a message's line feed as \n.
  const std::string expected =
      "GRID 1150 0 No.|File Name|Parts No.|Quantity|Nested|Remain\n"
      "GRID 1150 1 001|PARTA|NO-A                |10|4|6\n"
      "GRID 1150 2 002|PARTB|NO-B                |5|5|0\n"
      "MSG OK none\n"
      "MSG OK twelveover two lines\n"
      "GRID 1150 0 No.|File Name|Parts No.|Quantity|X-size|Y-size\n"
      "GRID 1150 1 001|C:\\\\ZELTA\\\\INP\\\\JOB1\\\\PART1|NUMBER-1|2|100.500|50.250\n"
      "GRID 1150 2 002|C:\\\\ZELTA\\\\INP\\\\JOB1\\\\PART2|NUMBER-2|3|100.500|50.250\n"
      "MSG OK Invalid File Version (Maybe Old File)\\nC:\\\\BATCH\\\\JOB102.SCH\n"
      "TEXT 1151 c:\\\\parts\\\\plate\n"
      "MSG OK Internal Error !!!\\nOnBatchParts1()\n";
  EXPECT_NE(ran.out.find(expected), std::string::npos) << ran.out;

  // The grid actions' bounds: rows as on screen (0 the header, which a right click may hit but
  // a selection or the current cell may not), columns from 0.
  struct Case {
    // The grid takes rows 1 to 12 although only two are filled, and columns 0 to 5: "cell 1150 12
    // 5" passes, row 13 and column 6 do not.
    const char* actions;
    int status;
    const char* said;
  } cases[] = {
      {"select 1150 1 2", 0, ""},
      {"rclick 1150 0 1", 0, ""},
      {"cell 1150 12 5", 0, ""},
      {"cell 1 1 1", 1, "control 1 is not a grid"},
      {"select 1150 0", 1, "select: no row 0 in the grid"},
      {"cell 1150 13 1", 1, "cell: no row 13 in the grid"},
      {"cell 1150 1 6", 1, "cell: no column 6 in the grid"},
      {"cell 1150 1", 1, "is not press, choose"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.actions);
    testing::WriteHostFile(script, std::string("dialog \"Status of Parts - JOB1\" ") + k.actions +
                                       "\nview parts C:\\ZELTA\\INP\\JOB1\\JOB1\n");
    const testing::CommandRun run = runScript();
    EXPECT_EQ(run.status, k.status) << run.out;
    EXPECT_NE(run.out.find(k.said), std::string::npos) << run.out;
  }
  // An unknown kind of view must fail with status 1 and name the three kinds.
  testing::WriteHostFile(script, "view bogus C:\\ZELTA\\INP\\JOB1\\JOB1\n");
  const testing::CommandRun usage = runScript();
  EXPECT_EQ(usage.status, 1);
  EXPECT_NE(usage.out.find("usage: view mrp|parts|patterns LIST"), std::string::npos) << usage.out;
}

}  // namespace
}  // namespace talmiro
