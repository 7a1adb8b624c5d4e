/*
 * Reads .BER files of several versions, sound and broken, through two readers, one for part errors
 * and one for pattern errors. Each table case writes JOB1.BER, calls ReadBerParts and then
 * ReadBerPatterns on the same BatchTables, and compares the result, the entries flattened to a
 * string, and the messages shown. The readers look at different lines, so one can fail on a file
 * that the other accepts. Later tests cover the limit of 200 entries and failing file operations.
 */
#include "batch/ber_file.h"

#include <gtest/gtest.h>

#include "support/batch_files.h"
#include "platform/fault_injection.h"

namespace talmiro::batch {
namespace {

using Strings = std::vector<std::string>;

class BerFile : public testing::BatchFiles {};

// Flattens the entries to "order:code " each, with a trailing blank, so that a whole list compares
// as one string: orders 1 and 3 with codes 12 and 7 give "1:12 3:7 ".
std::string Parts(const BatchTables& t) {
  std::string out;
  for (const BerPartError& e : t.berPartErrors) out += std::to_string(e.order) + ":" + std::to_string(e.errorCode) + " ";
  return out;
}

// Gives each pattern as its name followed by all its error numbers, as in "JOB101:12:0:7 ", so
// numbers missing from the line show up as zeros.
std::string Patterns(const BatchTables& t) {
  std::string out;
  for (const BerPatternError& e : t.berPatternErrors) {
    out += e.patternName;
    for (int32_t n : e.errorNumbers) out += ":" + std::to_string(n);
    out += " ";
  }
  return out;
}

TEST_F(BerFile, EveryVersionAndItsBrokenForms) {
  const std::string badVersion = "INCONSISTANT BER FILE VERSION.";
  const std::string v5 = ".BER version 5 file read error \n";
  // In the count line "2 x 1" the parts reader needs only the 2 and succeeds with no entries,
  // while the pattern reader meets the x and returns -2. In version 5.00 the counts 2,1,1 mean 2 +
  // 1 = 3 part lines and then one pattern line. A file that ends early still gives 1; a line that
  // lacks an item gives 0 and a message naming the item.
  struct Case {
    const char* name;
    // Null when the case brings its own text.
    const char* fixture;  // a hand-made file, or
    std::string text;     // the file's text
    int partsResult;
    // Empty for a failed reading: after a good line "1 3", the garbage line x makes the result -2
    // and the first entry is not kept.
    std::string parts;
    int patternsResult;
    std::string patterns;
    Strings messages;  // of both readings
  } cases[] = {
      // Fixed columns: only r part lines for the parts, the r + f lines passed over for the patterns.
      {"1.00", "v100.BER", "", 1, "1:12 3:7 ", 1, "JOB101:12:0:7 JOB102:0:0:0 ", {}},
      {"2.00", "v200.BER", "", 1, "2:5 ", 1, "JOB101:21:22:23 ", {}},
      {"3.00", "v300.BER", "", -2, "", -2, "", {badVersion, badVersion}},
      {"no version line", nullptr, "(only a comment)\n\n", -2, "", -2, "", {badVersion, badVersion}},
      {"count line short of its counts", nullptr, "1.00\nCOUNTS\n   1    3\n", 1, "", 1, "", {}},
      {"count line missing", nullptr, "2.00\n", 1, "", 1, "", {}},
      // The parts read only r from the count line.
      {"garbage count", nullptr, "1.00\nCOUNTS              2 x 1\n", 1, "", -2, "", {badVersion}},
      {"garbage r", nullptr, "1.00\nCOUNTS              x 0 1\n", -2, "", -2, "", {badVersion, badVersion}},
      {"garbage part line", nullptr, "1.00\nCOUNTS              2 0 0\n   1    3\nx\n", -2, "", 1, "", {badVersion}},
      {"negative counts", nullptr, "1.00\nCOUNTS              -4 -1 -9\n   1    3\n", 1, "", 1, "", {}},
      {"huge counts, short file", nullptr, "2.00\nCOUNTS                  2147483647 0 99999999999\n   1    3\n", 1, "1:3 ",
       1, "", {}},
      {"pattern line short of its numbers", nullptr, "1.00\nCOUNTS              0 0 1\n           JOB101\n", 1, "", 1,
       "JOB101:0:0:0 ", {}},
      {"blank-led lines are read", nullptr, "1.00\n COUNTS             1 0 0\n   4    9\n", 1, "4:9 ", 1, "", {}},
      // Comma-separated: r + f part lines, then the patterns.
      {"5.00", nullptr, "5.00\nC:\\INP,JOB1.MRP,2,1,1\n1,1\n2,2\n3,1\nC:\\BATCH,JOB101,21,0,0\n", 1, "1:1 2:2 3:1 ", 1,
       "JOB101:21:0:0 ", {}},
      {"5.00 short file", nullptr, "5.00\nC:\\INP,JOB1.MRP,4,0,0\n1,1\n", 1, "1:1 ", 1, "", {}},
      {"5.00 empty", nullptr, "5.00\n", 1, "", 1, "", {}},
      {"5.00 header", nullptr, "5.00\nC:\\INP\n", 0, "", 0, "", {v5 + "first item ", v5 + "first item "}},
      {"5.00 header r", nullptr, "5.00\nC:\\INP,JOB1.MRP,2\n", 0, "", 0, "",
       {v5 + "# of regular parts error ", v5 + "# of regular parts error "}},
      {"5.00 header f", nullptr, "5.00\nC:\\INP,JOB1.MRP,2,0\n", 0, "", 0, "",
       {v5 + "# of filler parts error ", v5 + "# of filler parts error "}},
      {"5.00 part line", nullptr, "5.00\na,b,1,0,0\n7\n", 0, "", 1, "", {v5 + "Part Order number "}},
      {"5.00 pattern directory", nullptr, "5.00\na,b,0,0,1\nC:\\BATCH\n", 1, "", 0, "", {v5 + "Full directory path "}},
      {"5.00 pattern name", nullptr, "5.00\na,b,0,0,1\nC:\\BATCH,JOB101\n", 1, "", 0, "", {v5 + "Nesting pattern name "}},
      {"5.00 error number 1", nullptr, "5.00\na,b,0,0,1\nC:\\BATCH,JOB101,3\n", 1, "", 0, "", {v5 + "Error number (1) "}},
      {"5.00 error number 2", nullptr, "5.00\na,b,0,0,1\nC:\\BATCH,JOB101,3,4\n", 1, "", 0, "", {v5 + "Error number (1) "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.fixture) {
      CopyFixture(c.fixture, "JOB1.BER");
    } else {
      WriteBatch("JOB1.BER", c.text);
    }
    // Clears the messages of the case before, so that Texts() holds those of the two readings
    // below.
    inst.ui().Clear();
    BatchTables tables;
    EXPECT_EQ(ReadBerParts("JOB1", tables), c.partsResult);
    EXPECT_EQ(Parts(tables), c.parts);
    EXPECT_EQ(ReadBerPatterns("JOB1", tables), c.patternsResult);
    EXPECT_EQ(Patterns(tables), c.patterns);
    EXPECT_EQ(Texts(), c.messages);
  }
}

// A comma-separated file holds at most 200 part and 200 pattern entries; the 201st fails.
TEST_F(BerFile, CommaSeparatedCapacityEdge) {
  for (const int n : {200, 201}) {
    SCOPED_TRACE(n);
    // The header gives n regular parts, no filler parts and n patterns, so both readers meet the
    // same limit.
    std::string text = "5.00\na,b," + std::to_string(n) + ",0," + std::to_string(n) + "\n";
    for (int i = 1; i <= n; ++i) text += std::to_string(i) + ",1\n";
    for (int i = 1; i <= n; ++i) text += "C:\\B,P" + std::to_string(i) + ",1,0,0\n";
    WriteBatch("JOB1.BER", text);
    BatchTables tables;
    EXPECT_EQ(ReadBerParts("JOB1", tables), n == 200 ? 1 : 0);
    // The 200 entries already read stay in the table although the reading returns 0, and no
    // message is shown for it.
    EXPECT_EQ(tables.berPartErrors.size(), 200u);
    EXPECT_EQ(ReadBerPatterns("JOB1", tables), n == 200 ? 1 : 0);
    EXPECT_EQ(tables.berPatternErrors.size(), 200u);
    EXPECT_TRUE(Texts().empty());
  }
}

// A fixed-column file keeps its first 200 entries.
TEST_F(BerFile, FixedColumnsKeepTheFirst200) {
  // The count line promises 250 parts and the file has them all; the surplus is dropped and the
  // result is still 1, unlike in the comma-separated form.
  std::string text = "2.00\nCOUNTS                  250 0 0\n";
  for (int i = 1; i <= 250; ++i) text += std::to_string(i) + " 1\n";
  WriteBatch("JOB1.BER", text);
  BatchTables tables;
  EXPECT_EQ(ReadBerParts("JOB1", tables), 1);
  ASSERT_EQ(tables.berPartErrors.size(), 200u);
  // Orders run from 1, so a last order of 200 shows that the first entries were kept and not the
  // last.
  EXPECT_EQ(tables.berPartErrors.back().order, 200);
}

TEST_F(BerFile, OpenReadAndCloseFailures) {
  const std::string path = "c:\\zelta\\fms\\batch\\JOB1.BER";
  BatchTables tables;
  // No JOB1.BER has been written yet, so this is the failed open: -1 and the system's error text.
  EXPECT_EQ(ReadBerParts("JOB1", tables), -1);
  EXPECT_EQ(Texts(), Strings{path + ": No such file or directory\n"});

  // The same fault is reported differently by format: fixed columns return -1 with a message,
  // comma-separated files return 0 without one.
  struct Case {
    const char* text;
    platform::FaultOp op;
    int result;
    bool message;
  } cases[] = {
      {"1.00\nCOUNTS              2 0 0\n1 1\n2 2\n", platform::FaultOp::kRead, -1, true},
      {"1.00\nCOUNTS              2 0 0\n1 1\n2 2\n", platform::FaultOp::kClose, -1, true},
      {"5.00\na,b,2,0,0\n1,1\n2,2\n", platform::FaultOp::kRead, 0, false},
      {"5.00\na,b,2,0,0\n1,1\n2,2\n", platform::FaultOp::kClose, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    WriteBatch("JOB1.BER", c.text);
    inst.ui().Clear();
    // The third read fails, after the version and count lines are through; a close fault has to
    // hit the first close, as the file is closed once.
    platform::Faults().FailNth(c.op, c.op == platform::FaultOp::kRead ? 3 : 1, 5, "JOB1.BER");
    EXPECT_EQ(ReadBerParts("JOB1", tables), c.result);
    platform::Faults().Reset();
    EXPECT_EQ(Texts(), c.message ? Strings{path + ": Input/output error\n"} : Strings{});
  }
}

}  // namespace
}  // namespace talmiro::batch
