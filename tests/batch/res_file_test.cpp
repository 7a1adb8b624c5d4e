/*
 * Checks the two readers of a batch result file: ReadResParts, which fills the part rows of a
 * BatchTables, and ReadResPatterns, which fills its pattern rows. Each test puts a result file in
 * place as JOB1.RES, calls the readers, and compares the return value, the rows flattened to one
 * string, and the message texts the UI collected. The fixed-column versions and the
 * comma-separated version 6.00 are tested apart because their results and messages follow
 * different rules. The last test covers what must hold before a read, namely that the files exist
 * and that the result file is not older than its MRP file, and then failing I/O.
 */
#include "batch/res_file.h"

#include <gtest/gtest.h>

#include "support/batch_files.h"
#include "platform/fault_injection.h"

namespace talmiro::batch {
namespace {

using Strings = std::vector<std::string>;

class ResFile : public testing::BatchFiles {
 protected:
  // The MRP file has to exist before a test calls a reader: a job without one is refused with a
  // message naming its MRP file, and the result file's age is measured against it.
  void SetUp() override {
    BatchFiles::SetUp();
    WriteMrp();
  }
};

// Each row ends with a blank, the last one too, so an expected string ends with one as well. The
// three numbers are required, nested and remaining, so 10 required with 4 nested reads "10|4|6 ".
std::string Parts(const BatchTables& t) {
  std::string out;
  for (const ResultPart& p : t.resultParts) {
    out += p.partName + "|" + p.partNumber + "|" + std::to_string(p.requiredQty) + "|" + std::to_string(p.nestedQty) +
           "|" + std::to_string(p.remainingQty) + " ";
  }
  return out;
}

std::string Patterns(const BatchTables& t) {
  std::string out;
  for (const ResultPattern& p : t.resultPatterns) out += p.folder + "|" + p.patternName + " ";
  return out;
}

// Fixed-column part numbers keep their padding to 20 columns, so "NO-A" is expected with 16 blanks
// behind it. The text must not be longer than 20 characters, because the subtraction is unsigned
// and would wrap to a huge length.
std::string Number(const char* text) { return std::string(text) + std::string(20 - std::string(text).size(), ' '); }

TEST_F(ResFile, FixedColumnVersionsAndTheirBrokenForms) {
  const std::string two = "C:\\BATCH|JOB101 C:\\BATCH|JOB102 ";
  const std::string ab = "PARTA|" + Number("NO-A") + "|10|4|6 PARTB|" + Number("NO-B") + "|5|5|0 ";
  const std::string bad = "INCONSISTANT RES FILE VERSION.";
  // In these cases a result of 0 or more is the number of rows stored, while -2 goes with one
  // message and an empty list. The two readers judge the file separately: noparts.RES gives -2 for
  // the parts and still 2 for the patterns.
  struct Case {
    const char* fixture;
    int partsResult;
    std::string parts;
    Strings partsMessages;
    int patternsResult;
    std::string patterns;
    Strings patternsMessages;
  } cases[] = {
      {"v100.RES", 2, ab, {}, 2, two, {}},
      {"v200.RES", 1, "ABCDEFGH|" + Number("NUMBER-EIGHT") + "|8|3|5 ", {}, 1, "C:\\BATCH|JOB101 ", {}},
      // "C:" alone names the input tail's folder.
      {"v300.RES", 2, ab, {}, 2, two, {}},
      {"v500.RES", 1, "A LONG PART NAME WITH BLANKS|" + Number("NO-LONG") + "|7|2|5 ", {}, 1, "C:\\BATCH|JOB101 ", {}},
      {"drive.RES", -2, "", {"INCONSISTENT SUB-DIRECTORY DRIVE NAME.\nParts Infomation on D:JOB1"}, -2, "",
       {"INCONSISTENT SUB-DIRECTORY DRIVE NAME.\nPattern Infomation on D:JOB1"}},
      {"folder.RES", -2, "", {"INCONSISTENT SUB-DIRECTORY.\nParts Infomation on JOB2"}, -2, "",
       {"INCONSISTENT SUB-DIRECTORY.\nPattern Infomation on JOB2"}},
      {"noparts.RES", -2, "", {"NO PARTS IN RES FILE."}, 2, two, {}},
      {"nopatterns.RES", 2, ab, {}, -2, "", {"NO PATTERN IN RES FILE."}},
      {"version.RES", -2, "", {bad}, -2, "", {bad}},
      {"short.RES", -2, "", {"NO PARTS IN RES FILE."}, -2, "", {"NO PATTERN IN RES FILE."}},
      // Columns past a short line read as empty and 0.
      {"shortline.RES", 2, "PARTA|NO-A|0|0|0 PARTB|" + Number("") + "|5|0|5 ", {}, -2, "", {"NO PATTERN IN RES FILE."}},
      // The parts read only r from the header.
      {"garbage.RES", 0, "", {}, -2, "", {bad}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    // The fixture takes the job's name because the readers find the file by job, and the expected
    // texts such as "Parts Infomation on D:JOB1" are built from that name.
    CopyFixture(c.fixture, "JOB1.RES");
    inst.ui().Clear();
    BatchTables tables;
    EXPECT_EQ(ReadResParts("JOB1", tables), c.partsResult);
    EXPECT_EQ(Parts(tables), c.parts);
    EXPECT_EQ(Texts(), c.partsMessages);
    // Cleared between the two readers, so a message that both give, as for version.RES, is counted
    // once for each.
    inst.ui().Clear();
    EXPECT_EQ(ReadResPatterns("JOB1", tables), c.patternsResult);
    EXPECT_EQ(Patterns(tables), c.patterns);
    EXPECT_EQ(Texts(), c.patternsMessages);
  }
}

// The name width comes from each file's own version: a 2.00 file read after a 5.00 one has
// names of 8 columns.
TEST_F(ResFile, NameWidthOfEachFilesOwnVersion) {
  // One set of tables serves both reads. That row 0 holds the second file's name shows that a read
  // replaces the earlier rows instead of adding to them.
  BatchTables tables;
  CopyFixture("v500.RES", "JOB1.RES");
  ASSERT_EQ(ReadResParts("JOB1", tables), 1);
  CopyFixture("v200.RES", "JOB1.RES");
  ASSERT_EQ(ReadResParts("JOB1", tables), 1);
  EXPECT_EQ(tables.resultParts[0].partName, "ABCDEFGH");
}

TEST_F(ResFile, CommaSeparatedVersion) {
  // The label is followed by a blank in the message.
  const auto v6 = [](const char* label) { return ".RES version 6 file read error \n" + std::string(label) + " "; };
  // The last four numbers announce what follows: 2 regular parts, 1 filler part, 1 used sheet and
  // 1 pattern. They have to agree with the lines in parts, rest and block, or the reader takes a
  // line for the wrong kind.
  const std::string header = "6.00\nC:\\ZELTA\\INP\\JOB1,JOB1.MRP,75.000,2,1,1,1\n";
  const std::string parts = "C:\\ZELTA\\INP\\JOB1,A,NO-A,5,3,R,0\nC:\\ZELTA\\INP\\JOB1,B,NO-B,4,4,R,0\n";
  const std::string rest = "C:\\ZELTA\\INP\\JOB1,F,NO-F,1,0,F,0\nSPCC,1.200,2500.000,1250.000,1\n";
  // The final 3 of the pattern line matches the three part lines below it, which have to be passed
  // over to reach a next pattern.
  const std::string block = "C:\\BATCH,JOB101,75.000,0,0,1,3,3\nx,A,1\nx,B,1\nx,F,1\n";
  // The result is 1 for the whole file although two parts are stored, and 0 when no pattern was
  // read, even if part rows were kept. The filler part F does not appear among the expected parts.
  struct Case {
    const char* name;
    std::string text;
    int result;  // of both readers
    std::string parts;
    std::string patterns;
    Strings messages;
  } cases[] = {
      {"whole", header + parts + rest + block, 1, "A|NO-A|5|3|2 B|NO-B|4|4|0 ", "C:\\BATCH|JOB101 ", {}},
      {"the rest of the file is ignored", header + parts + rest + block + "garbage\n", 1, "A|NO-A|5|3|2 B|NO-B|4|4|0 ",
       "C:\\BATCH|JOB101 ", {}},
      {"no pattern", "6.00\nC:,J.MRP,0,1,0,0,0\nC:,A,NO-A,5,0,R,0\n", 0, "A|NO-A|5|0|5 ", "", {}},
      {"short file", header + parts, 0, "A|NO-A|5|3|2 B|NO-B|4|4|0 ", "", {}},
      {"header", "6.00\nC:,JOB1.MRP,75\n", 0, "", "", {v6("Average Ratio")}},
      {"header p", "6.00\nC:,JOB1.MRP,75,1,0,0\n", 0, "", "", {v6("# of Used sheet ")}},
      {"part line", "6.00\nC:,J.MRP,0,2,0,0,0\nC:,A,NO-A,5,3,R,0\nC:,B,NO-B,4\n", 0, "A|NO-A|5|3|2 ", "",
       {v6("Required Quantity ")}},
      {"part line type", "6.00\nC:,J.MRP,0,1,0,0,0\nC:,A,NO-A,5,3,R\n", 0, "", "", {v6("Part Type")}},
      {"pattern after one read", header + parts + rest + block + "C:\\BATCH,JOB102,75.000,0,0\n", 0,
       "A|NO-A|5|3|2 B|NO-B|4|4|0 ", "C:\\BATCH|JOB101 ", {}},
  };
  // Index 8 is the last case, "pattern after one read", so a case inserted before it shifts the
  // index. The first match lies in the header, where 2,1,1,1 becomes 2,1,1,2. The reader then
  // expects a second pattern, whose line breaks off after 75.000,0,0.
  cases[8].text.replace(cases[8].text.find(",1,1,1\n"), 7, ",1,1,2\n");
  cases[8].messages = {v6("HWT time study ")};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBatch("JOB1.RES", c.text);
    // For this version both readers go through the same content, so each must fill parts and
    // patterns alike and return the same value. Fresh tables keep one run from hiding a gap in the
    // other.
    for (const bool patterns : {false, true}) {
      inst.ui().Clear();
      BatchTables tables;
      EXPECT_EQ(patterns ? ReadResPatterns("JOB1", tables) : ReadResParts("JOB1", tables), c.result);
      EXPECT_EQ(Parts(tables), c.parts);
      EXPECT_EQ(Patterns(tables), c.patterns);
      EXPECT_EQ(Texts(), c.messages);
    }
  }
}

TEST_F(ResFile, PreconditionsAndFailures) {
  const std::string res = "c:\\zelta\\fms\\batch\\JOB1.RES";
  BatchTables tables;
  EXPECT_EQ(ReadResParts("JOB1", tables), 0);
  EXPECT_EQ(Texts(), Strings{res + ": No such file or directory\n"});

  inst.ui().Clear();
  // The message names JOB2.MRP and not JOB2.RES, so the MRP file is looked at before the result
  // file.
  EXPECT_EQ(ReadResParts("JOB2", tables), 0);
  EXPECT_EQ(Texts(), Strings{"C:\\ZELTA\\INP\\JOB1\\JOB2.MRP: No such file or directory\n"});

  CopyFixture("v100.RES", "JOB1.RES");
  // Moves the result file's time back past that of the MRP file written in SetUp. Both readers
  // then refuse it, each with its own message.
  Age(BatchHost("JOB1.RES"), 120);
  inst.ui().Clear();
  EXPECT_EQ(ReadResParts("JOB1", tables), 0);
  EXPECT_EQ(ReadResPatterns("JOB1", tables), 0);
  EXPECT_EQ(Texts(), (Strings{"RES file older than MRP file.", "RES file older than MRP file."}));

  for (const platform::FaultOp op : {platform::FaultOp::kRead, platform::FaultOp::kClose}) {
    CopyFixture("v100.RES", "JOB1.RES");
    inst.ui().Clear();
    // Error 5 is EIO, hence the "Input/output error" text. A failed close counts as much as a
    // failed read: the result is 0 although all data had been read by then.
    platform::Faults().FailNth(op, op == platform::FaultOp::kRead ? 4 : 1, 5, "JOB1.RES");
    EXPECT_EQ(ReadResParts("JOB1", tables), 0);
    platform::Faults().Reset();
    EXPECT_EQ(Texts(), Strings{res + ": Input/output error\n"});
  }
}

}  // namespace
}  // namespace talmiro::batch
