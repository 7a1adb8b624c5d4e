// The batch status views opened from an operator's script on hand-made result files of the
// fixed-column versions and on a parts list fixture.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/batch_files.h"
#include "support/test_installation.h"

namespace talmiro {
namespace {

TEST(BatchViewsScript, HandMadeResultFiles) {
  testing::TestInstallation inst;
  const std::string c = inst.driveC();
  const auto fixture = [](const char* name) { return testing::ReadHostFile(testing::FixturePath(name)); };
  testing::WriteHostFile(c + "/zelta/inp/job1/JOB1.MRP", fixture("mrp/v510.mrp"));
  std::filesystem::last_write_time(c + "/zelta/inp/job1/JOB1.MRP",
                                   std::filesystem::last_write_time(c + "/zelta/inp/job1/JOB1.MRP") - std::chrono::minutes(1));
  testing::WriteHostFile(c + "/zelta/fms/batch/JOB1.RES", fixture("batch/v100.RES"));
  testing::WriteHostFile(c + "/zelta/fms/batch/JOB1.BER", fixture("batch/v100.BER"));
  testing::WriteHostFile(c + "/batch/JOB101.SCH", batch::testing::ScheduleFile(5000, 2));
  testing::WriteHostFile(c + "/batch/JOB102.SCH", batch::testing::ScheduleFile(4000, 1));
  testing::WriteHostFile(c + "/zelta/fms/bin/BATERROR.MSG", "   0 none\n  12 twelve\\\nover two lines\n");

  const std::string script = inst.root() + "/views.txt";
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
  const testing::CommandRun ran = testing::RunCommandLine(std::string(TALMIRO_CLI) + " --home " + inst.root() +
                                                          " --profile " + inst.root() + "/profile.ini run " + script);
  ASSERT_EQ(ran.status, 0) << ran.out;
  const std::string expected =
      "GRID 1150 0 No.|File Name|Parts No.|Quantity|Nested|Remain\n"
      "GRID 1150 1 001|PARTA|NO-A                |10|4|6\n"
      "GRID 1150 2 002|PARTB|NO-B                |5|5|0\n"
      "MSG OK none\n"
      "MSG OK twelveover two lines\n"
      "GRID 1150 0 No.|File Name|Parts No.|Quantity|X-size|Y-size\n"
      "GRID 1150 1 001|C:\\ZELTA\\INP\\JOB1\\PART1|NUMBER-1|2|100.500|50.250\n"
      "GRID 1150 2 002|C:\\ZELTA\\INP\\JOB1\\PART2|NUMBER-2|3|100.500|50.250\n"
      "MSG OK Invalid File Version (Maybe Old File)\\nC:\\BATCH\\JOB102.SCH\n"
      "TEXT 1151 c:\\parts\\plate\n"
      "MSG OK Internal Error !!!\\nOnBatchParts1()\n";
  EXPECT_NE(ran.out.find(expected), std::string::npos) << ran.out;

  // A dialog action on something that is not a grid fails the script.
  testing::WriteHostFile(script, "dialog \"Status of Parts - JOB1\" cell 1 1 1\nview parts C:\\ZELTA\\INP\\JOB1\\JOB1\n");
  const testing::CommandRun bad = testing::RunCommandLine(std::string(TALMIRO_CLI) + " --home " + inst.root() +
                                                          " --profile " + inst.root() + "/profile.ini run " + script);
  EXPECT_EQ(bad.status, 1) << bad.out;
}

}  // namespace
}  // namespace talmiro
