// The nesting data of the schedule and batch folders as the data manager groups them by job,
// what it opens of a job, its delete of a whole job, and the files it names as unreadable.
#include "common/nesting_data.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/schedule_files.h"
#include "platform/file_system.h"
#include "support/batch_files.h"
#include "support/test_installation.h"

namespace talmiro {
namespace {

using ::talmiro::testing::WriteHostFile;

// The schedule line file of JOB1. Its first line announces two patterns, and the tests count on
// their 3 + 1 sheets.
constexpr const char* kLine =
    "LIN 1.00,JOB1,2\n"
    "1,c:\\zelta\\fms\\out,JOB101,3,SPCC,1.200,2500.000,1250.000,71.500\n"
    "2,c:\\zelta\\fms\\out,JOB102,1,SPCC,1.200,2500.000,1250.000,20.000\n";

// The program of JOB101 places the same part twice, the second time turned by 90 degrees, so a
// drawing of it needs one symbol and two pieces.
constexpr const char* kSheetProgram =
    "%\n(PATTERN NEST0001 JOB101)\n(MACHINE QZ2510)\n(SHEET SPCC T1.2 X2500 Y1250 SHEETS 3 USAGE 71.5%)\nG90\n"
    "(PART 1 c:\\zelta\\inp\\job1\\A X10 Y20 R0)\nN10 T101 X20 Y30\n(PART 2 c:\\zelta\\inp\\job1\\A X500 Y20 R90)\n"
    "M30\n%\n";

// A version 6.00 result file of JOB2 with one pattern, JOB201.
constexpr const char* kResult =
    "6.00\nC:\\ZELTA\\INP\\JOB1,JOB2.MRP,71.500,1,0,1,1\nc:\\zelta\\inp\\job1,A,A,6,6,R,0\n"
    "SPCC,1.200,2500.000,1250.000,3\nc:\\zelta\\fms\\batch,JOB201,71.500,0,0,1,3,1\nc:\\zelta\\inp\\job1\\A,A,6\n";

// Sets up one job with a line file, batch files and two patterns, and beside it a schedule file,
// OLD01, that the line file does not name. JOB102 gets a schedule file but no sheet program, which
// the drawing test uses as its failing pattern.
class NestingDataTest : public batch::testing::BatchFiles {
 protected:
  // One test calls this again in a loop to put the good files back, so it has to write every file
  // that a case may have overwritten.
  void SetUp() override {
    BatchFiles::SetUp();
    const std::string c = inst.driveC() + "/zelta/";
    WriteHostFile(c + "fms/schedule/JOB1.LIN", kLine);
    WriteHostFile(c + "fms/out/JOB101.NC", kSheetProgram);
    ::talmiro::testing::WritePartProgram("C:\\ZELTA\\INP\\JOB1\\A", "A", "SPCC", 1200, "QZ2510");
    WriteBatch("JOB1.RES", "6.00\n");
    WriteBatch("JOB1.BER", "5.00\n");
    WriteBatch("JOB101.SCH", batch::testing::ScheduleFile(5000, 2));
    WriteBatch("JOB102.SCH", batch::testing::ScheduleFile(5000, 1));
    WriteBatch("OLD01.SCH", batch::testing::ScheduleFile(5000, 1, -1, "AL"));
  }

  // The pointer leads into the vector passed in and is valid only as long as that vector is
  // neither changed nor destroyed. It is null when no job has the name.
  static const engines::NestingJob* Find(const std::vector<engines::NestingJob>& jobs, const std::string& name) {
    const auto it = std::find_if(jobs.begin(), jobs.end(), [&](const engines::NestingJob& j) { return j.name == name; });
    return it == jobs.end() ? nullptr : &*it;
  }
  // Keeps the order of the job's files, so a comparison with a list also checks that order.
  static std::vector<std::string> Kinds(const engines::NestingJob& job) {
    std::vector<std::string> kinds;
    for (const engines::JobFile& f : job.files) kinds.push_back(f.kind);
    return kinds;
  }
};

TEST_F(NestingDataTest, JobsGroupTheirFilesWithMachinePatternsAndSheets) {
  const std::vector<engines::NestingJob> jobs = engines::ListNestingJobs();
  // JOB1 and OLD01: the schedule files JOB101 and JOB102 belong to patterns of JOB1 and make no
  // jobs of their own.
  ASSERT_EQ(jobs.size(), 2u);
  const engines::NestingJob* job = Find(jobs, "JOB1");
  ASSERT_NE(job, nullptr);
  EXPECT_EQ(Kinds(*job), (std::vector<std::string>{"LIN", "RES", "BER", "SCH", "SCH"}));
  ASSERT_EQ(job->patterns.size(), 2u);
  EXPECT_EQ(job->patterns[0].ProgramPath(), "c:\\zelta\\fms\\out\\JOB101.NC");
  EXPECT_EQ(job->patterns[1].schedule, "c:\\zelta\\fms\\batch\\JOB102.SCH");
  // Three sheets of JOB101 and one of JOB102.
  EXPECT_EQ(job->Sheets(), 4);
  EXPECT_EQ(job->machine, "QZ2510");
  EXPECT_TRUE(job->problems.empty());
  EXPECT_EQ(job->Date().size(), 16u);

  // A schedule file no job names is a job of its own, with the sheet of its header.
  const engines::NestingJob* old = Find(jobs, "OLD01");
  ASSERT_NE(old, nullptr);
  ASSERT_EQ(old->patterns.size(), 1u);
  EXPECT_EQ(old->patterns[0].material, "AL");
  // Lengths are held in thousandths of a millimetre, so 2500 mm is 2'500'000.
  EXPECT_EQ(old->patterns[0].sizeX, 2'500'000);
  EXPECT_EQ(old->Sheets(), 3);

  const std::string text = engines::NestingJobsText(jobs);
  // A search from the back that may start only at position 0 is a test of the beginning of the
  // text.
  EXPECT_EQ(text.rfind("Job\tDate\tMachine\tPatterns\tSheets\tFiles\nJOB1\t", 0), 0u) << text;
  EXPECT_NE(text.find("\tQZ2510\t2\t4\tc:\\zelta\\fms\\schedule\\JOB1.LIN c:\\zelta\\fms\\batch\\JOB1.RES "),
            std::string::npos) << text;
}

// A batch entry whose schedule line file is gone: its patterns from its result file, their
// sheets from their schedule files.
TEST_F(NestingDataTest, ABatchEntryWithoutItsLineFileTakesItsPatternsFromItsResultFile) {
  WriteMrp("JOB2");
  WriteBatch("JOB2.RES", kResult);
  WriteBatch("JOB201.SCH", batch::testing::ScheduleFile(5000, 1));
  const std::vector<engines::NestingJob> jobs = engines::ListNestingJobs();
  const engines::NestingJob* job = Find(jobs, "JOB2");
  ASSERT_NE(job, nullptr);
  // The streamed text is evaluated only when the check fails, and then the list has a first entry;
  // on an empty list front() would be undefined.
  EXPECT_TRUE(job->problems.empty()) << job->problems.front();
  EXPECT_EQ(Kinds(*job), (std::vector<std::string>{"RES", "SCH"}));
  ASSERT_EQ(job->patterns.size(), 1u);
  EXPECT_EQ(job->patterns[0].name, "JOB201");
  EXPECT_EQ(job->patterns[0].sheets, 3);
  EXPECT_EQ(job->patterns[0].thickness, 1200);
  // The result file names JOB201 as a pattern of JOB2, so its schedule file must not show up as a
  // separate job.
  EXPECT_EQ(Find(jobs, "JOB201"), nullptr);
}

TEST_F(NestingDataTest, FilesThatCannotBeReadAreNamedWithTheirJob) {
  // The cases are a word where the sheet count belongs, an announced count of 3 against one line
  // held, a file with no valid first line, and a schedule file that is too short to read.
  const struct {
    const char* host;  // below drive C's zelta folder
    std::string content;
    const char* job;
    std::string problem;
  } cases[] = {
      {"fms/schedule/JOB1.LIN", "LIN 1.00,JOB1,2\n1,c:\\out,JOB101,three,SPCC,1.2,1,1,1\n", "JOB1",
       "c:\\zelta\\fms\\schedule\\JOB1.LIN: line 2 is not a schedule line"},
      {"fms/schedule/JOB1.LIN", "LIN 1.00,JOB1,3\n1,c:\\out,JOB101,3,SPCC,1.2,1,1,1\n", "JOB1",
       "c:\\zelta\\fms\\schedule\\JOB1.LIN: the file announces 3 patterns and holds 1"},
      {"fms/schedule/JOB1.LIN", "garbage", "JOB1", "c:\\zelta\\fms\\schedule\\JOB1.LIN: line 1 is not a schedule line"},
      {"fms/batch/OLD01.SCH", "short", "OLD01", "c:\\zelta\\fms\\batch\\OLD01.SCH: Input/output error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.problem);
    // Restores the good files first. The cases overwrite files in the same installation, and the
    // check below expects exactly one problem, so a broken file left from the case before would
    // spoil it.
    SetUp();
    WriteHostFile(inst.driveC() + "/zelta/" + c.host, c.content);
    const std::vector<engines::NestingJob> jobs = engines::ListNestingJobs();
    const engines::NestingJob* job = Find(jobs, c.job);
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->problems, std::vector<std::string>{c.problem});
    EXPECT_NE(engines::NestingJobsText(jobs).find("\n  " + c.problem + "\n"), std::string::npos);
  }
  // A comma in the folder of a pattern is the folder's.
  WriteHostFile(inst.driveC() + "/zelta/fms/schedule/JOB1.LIN", "LIN 1.00,JOB1,1\n1,c:\\a,b,JOB101,3,SPCC,1.2,1,1,1\n");
  engines::LineFile line;
  std::string error;
  // The folder is not quoted in the line, so a split at each comma would take b for the pattern
  // name. The name has to come out as JOB101 all the same.
  ASSERT_TRUE(engines::ReadLineFile("C:\\ZELTA\\FMS\\SCHEDULE\\JOB1.LIN", line, error)) << error;
  EXPECT_EQ(line.patterns[0].folder, "c:\\a,b");
  EXPECT_EQ(line.patterns[0].name, "JOB101");
}

TEST_F(NestingDataTest, OpenDrawsThePatternsAndShowsTheFiles) {
  const std::vector<engines::NestingJob> jobs = engines::ListNestingJobs();
  // Refers to an element of jobs, which therefore has to stay unchanged to the end of the test.
  const engines::NestingJob& job = *Find(jobs, "JOB1");
  drawing::PartLibrary parts("GCD", "GMT", false);
  drawing::Picture picture;
  std::string error;
  ASSERT_TRUE(engines::JobPatternPicture(job.patterns[0], parts, picture, error)) << error;
  // The picture is in millimetres, unlike the pattern sizes, which are in thousandths.
  EXPECT_EQ(picture.frame.width(), 2500);
  ASSERT_EQ(picture.pieces.size(), 2u);
  EXPECT_EQ(picture.symbols.size(), 1u);
  EXPECT_EQ(picture.pieces[1].label, "A");
  // Turned by a quarter: the part's 50 mm height lies along X from 500.
  const drawing::Box turned = drawing::PieceBounds(picture, picture.pieces[1]);
  EXPECT_DOUBLE_EQ(turned.minX, 500);
  EXPECT_DOUBLE_EQ(turned.maxX, 550);
  // JOB102 is scheduled but its program was never written, so the error names the program file
  // that was looked for.
  EXPECT_FALSE(engines::JobPatternPicture(job.patterns[1], parts, picture, error));
  EXPECT_EQ(error, "c:\\zelta\\fms\\out\\JOB102.NC: No such file or directory");

  std::string text;
  ASSERT_TRUE(engines::JobFileText(job.files[0], text, error)) << error;
  EXPECT_EQ(text, kLine);
  // Index 3 is the first schedule file, after LIN, RES and BER. It is shown as readable text,
  // whereas the line file above comes back unchanged.
  ASSERT_TRUE(engines::JobFileText(job.files[3], text, error)) << error;
  EXPECT_EQ(text.rfind("Sheet SPCC 1.200  2500.000 x 1250.000  3 sheets  usage 71.500%\n\nPart", 0), 0u) << text;
}

TEST_F(NestingDataTest, DeleteRemovesEveryFileOfTheJobAndNothingElse) {
  std::vector<engines::NestingJob> jobs = engines::ListNestingJobs();
  // A copy, not a reference, because jobs is assigned anew after the delete while this job is
  // still the one that was asked about.
  const engines::NestingJob job = *Find(jobs, "JOB1");
  EXPECT_EQ(engines::DeleteJobQuestion(job).rfind("Delete the nesting data of JOB1?\n\nc:\\zelta\\fms\\schedule\\JOB1.LIN\n", 0), 0u);
  // A file that cannot be deleted is named; the others go all the same.
  ASSERT_TRUE(platform::MakeReadOnly("C:\\ZELTA\\FMS\\BATCH\\JOB1.BER"));
  std::vector<std::string> failures;
  EXPECT_FALSE(engines::DeleteJob(job, failures));
  EXPECT_EQ(failures, std::vector<std::string>{"c:\\zelta\\fms\\batch\\JOB1.BER: Permission denied"});
  jobs = engines::ListNestingJobs();
  ASSERT_NE(Find(jobs, "JOB1"), nullptr);
  // The one file left is enough for the job to be listed again, so the user can repeat the delete
  // once the file is writable.
  EXPECT_EQ(Kinds(*Find(jobs, "JOB1")), std::vector<std::string>{"BER"});
  ASSERT_NE(Find(jobs, "OLD01"), nullptr);
  // The sheet program is no part of the job's own files and survives the delete.
  EXPECT_TRUE(::talmiro::testing::HostExists(inst.driveC() + "/zelta/fms/out/JOB101.NC"));

  ASSERT_TRUE(platform::MakeWritable("C:\\ZELTA\\FMS\\BATCH\\JOB1.BER"));
  EXPECT_TRUE(engines::DeleteJob(*Find(jobs, "JOB1"), failures));
  // Only OLD01 remains.
  EXPECT_EQ(engines::ListNestingJobs().size(), 1u);
}

}  // namespace
}  // namespace talmiro
