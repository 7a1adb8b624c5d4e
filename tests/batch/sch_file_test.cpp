/*
 * Checks the reading of a pattern's schedule file: ReadSchParts loads its part records into the
 * tables, and ReadSchHeaders fills the sheet data of patterns already listed. The tests write
 * binary files built by ScheduleFile, whole or cut at a chosen byte, and compare the rows, the
 * results and the UI messages. The two functions treat trouble differently: ReadSchParts keeps the
 * records read before a failure, while ReadSchHeaders shortens the pattern list at the first file
 * it cannot open.
 */
#include "batch/sch_file.h"

#include <gtest/gtest.h>

#include "support/batch_files.h"
#include "platform/fault_injection.h"

namespace talmiro::batch {
namespace {

using Strings = std::vector<std::string>;

class SchFile : public testing::BatchFiles {
 protected:
  const std::string path = "C:\\ZELTA\\FMS\\BATCH\\JOB101.SCH";
};

TEST_F(SchFile, PartRecords) {
  // The cut lengths follow the file layout of an 80-byte header and 400-byte records. Cutting at
  // 80 + 400 + 10 leaves one whole record and 10 bytes of the second, so the result is 1 with a
  // read error. Version 4999 gives -1 without a message, which leaves the telling to the caller.
  struct Case {
    const char* name;
    std::string bytes;
    int result;
    Strings messages;
  } cases[] = {
      {"whole", testing::ScheduleFile(5000, 3), 3, {}},
      {"version 4999", testing::ScheduleFile(4999, 3), -1, {}},
      {"negative count", testing::ScheduleFile(5000, 3, -5), 0, {}},
      {"count past the records", testing::ScheduleFile(5000, 2, 3), 2, {"NsRead_NSTSCH: Input/output error\n"}},
      {"record cut short", testing::ScheduleFile(5000, 2).substr(0, 80 + 400 + 10), 1,
       {"NsRead_NSTSCH: Input/output error\n"}},
      {"header cut short", testing::ScheduleFile(5000, 0).substr(0, 46), 0, {path + ": Input/output error\n"}},
      {"empty", "", 0, {path + ": Input/output error\n"}},
      // The table takes 200 records; the 201st is not read.
      {"201 records", testing::ScheduleFile(5000, 201), 200, {}},
      {"count 32767", testing::ScheduleFile(5000, 1, 32767), 1, {"NsRead_NSTSCH: Input/output error\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBatch("JOB101.SCH", c.bytes);
    inst.ui().Clear();
    BatchTables tables;
    // Five stale rows show that the table is resized to the result in each case. A result of -1
    // must leave it empty, hence the max with 0 below.
    tables.patternParts.resize(5);
    EXPECT_EQ(ReadSchParts(path, tables), c.result);
    EXPECT_EQ(tables.patternParts.size(), static_cast<size_t>(std::max(c.result, 0)));
    EXPECT_EQ(Texts(), c.messages);
  }
  WriteBatch("JOB101.SCH", testing::ScheduleFile(5000, 1));
  BatchTables tables;
  ASSERT_EQ(ReadSchParts(path, tables), 1);
  const PatternPart& part = tables.patternParts[0];
  EXPECT_EQ(part.partPath, "C:\\ZELTA\\INP\\JOB1\\PART1");
  EXPECT_EQ(part.partNumber, "NUMBER-1");
  EXPECT_EQ(part.partQuantity, 2);
  EXPECT_DOUBLE_EQ(part.partX, 100.5);
  EXPECT_DOUBLE_EQ(part.partY, 50.25);
}

TEST_F(SchFile, FailedCloseIsShownByName) {
  WriteBatch("JOB101.SCH", testing::ScheduleFile(5000, 1));
  // Unlike a result file, a schedule file whose close fails keeps its records: the result stays 1
  // and the error is just shown.
  platform::Faults().FailNth(platform::FaultOp::kClose, 1, 5, "JOB101.SCH");
  BatchTables tables;
  EXPECT_EQ(ReadSchParts(path, tables), 1);
  EXPECT_EQ(Texts(), Strings{"NsClose_NSTSCH: Input/output error\n"});
}

// Three patterns whose second schedule file is missing: the list keeps the first.
TEST_F(SchFile, HeadersUpToTheFirstMissingFile) {
  BatchTables tables;
  for (const char* name : {"JOB101", "JOB102", "JOB103"}) {
    ResultPattern pattern;
    pattern.folder = "C:\\ZELTA\\FMS\\BATCH";
    pattern.patternName = name;
    tables.resultPatterns.push_back(pattern);
  }
  // The lower-case name must still match JOB101, and an entry whose three numbers are all 0 is
  // enough to set the pattern's mark.
  tables.berPatternErrors.push_back({"job101", {0, 0, 0}});
  WriteBatch("JOB101.SCH", testing::ScheduleFile(5000, 1, -1, "ALU99X"));
  WriteBatch("JOB103.SCH", testing::ScheduleFile(5000, 1));
  // JOB103 has a schedule file too, but it is dropped along with JOB102, because the list ends at
  // the first file that cannot be opened.
  ReadSchHeaders(3, tables);
  EXPECT_EQ(Texts(), Strings{"C:\\ZELTA\\FMS\\BATCH\\JOB102.SCH: No such file or directory\n"});
  ASSERT_EQ(tables.resultPatterns.size(), 1u);
  const ResultPattern& p = tables.resultPatterns[0];
  EXPECT_TRUE(p.marked);
  EXPECT_EQ(p.sheetMaterial, "ALU99X");
  EXPECT_DOUBLE_EQ(p.sheetThickness, 1.2);
  EXPECT_DOUBLE_EQ(p.sheetX, 2500);
  EXPECT_DOUBLE_EQ(p.sheetY, 1250);
  EXPECT_DOUBLE_EQ(p.ratio, 71.5);
  EXPECT_EQ(p.sheetCount, 3);
}

}  // namespace
}  // namespace talmiro::batch
