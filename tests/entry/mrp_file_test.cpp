/*
 * Checks how part lists are read into a table of parts and written back, over stored fixtures and
 * lines built here. A reading test puts a file on the test installation's drive C, reads it by its
 * DOS path, then compares the rows, flattened to text, and the messages shown. ReadMrpFile appends
 * to the table it is given, Parts() by default, so a test that reads twice for separate results
 * clears the table in between. It returns -1 for a failed file operation but 0 for a full table or
 * a malformed row, which show in the message and the `whole` flag.
 */
#include "entry/mrp_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>

#include "base/ascii.h"
#include "config/current_machine.h"
#include "entry/mrp_row.h"
#include "platform/fault_injection.h"
#include "platform/file_system.h"
#include "records/nest_config.h"
#include "suite/sys_path_lib.h"
#include "support/comma_locale.h"
#include "support/test_installation.h"

namespace talmiro::entry {
namespace {

using testing::FixturePath;
using testing::ReadHostFile;
using testing::TestInstallation;
using testing::WriteHostFile;

constexpr char kPartsFull[] = "Parts Entry Full !";
// Compared as a whole, so the leading comma and the trailing blank count. The same text is
// expected for fixed-column files, whatever version it mentions.
constexpr char kMalformed[] = ",MRP version 5 file read error \nparts name ";

// A file below drive C's PARTS folder; returns its DOS path.
std::string PutFile(TestInstallation& inst, const std::string& name, std::string_view content) {
  WriteHostFile(inst.driveC() + "/PARTS/" + name, content);
  return "C:\\PARTS\\" + name;
}

// Works on a copy in the test's own drive, so the stored fixture is not the file being read.
std::string PutFixture(TestInstallation& inst, const std::string& name) {
  return PutFile(inst, name, ReadHostFile(FixturePath("mrp/" + name)));
}

// One row as "path|partsNo|quantity|bin|rotation|material|thickness|machine|priority|nested|
// commonLine|cutSequence"; a byte below 32 is written as \<number>.
std::string Describe(const PartEntry& row) {
  // Takes an int so that a pattern number and a letter both fit: 3 becomes \3, 0 becomes \0 and
  // 'Y' stays Y. The cutting sequence is cast to unsigned char first, otherwise a byte above 127
  // could arrive negative and be written as a number.
  auto byte = [](int c) {
    return c < 32 ? "\\" + std::to_string(c) : std::string(1, static_cast<char>(c));
  };
  // The part number appears with its padding to 20 characters, so expected rows must carry the
  // blanks. Thickness is the stored integer in thousandths, 1.2 being 1200.
  return row.filePath + "|" + row.partsNo() + "|" + std::to_string(row.quantity()) + "|" +
         std::to_string(row.bin()) + "|" + std::to_string(row.rotation()) + "|" + row.material() +
         "|" + std::to_string(row.thickness()) + "|" + row.machine() + "|" +
         std::to_string(row.priority()) + "|" + std::to_string(row.nested()) + "|" +
         byte(row.commonLine()) + "|" + byte(static_cast<unsigned char>(row.cutSequence()));
}

std::vector<std::string> DescribeAll(const PartsEntry& parts) {
  std::vector<std::string> rows;
  for (int i = 0; i < parts.count(); ++i) rows.push_back(Describe(parts.row(i)));
  return rows;
}

enum class Mode { kPunch, kLaser };

// One fixture, the settings it is read under, and what must come out. A fixture may be listed more
// than once with different settings to show what a setting changes.
struct ReadCase {
  const char* fixture;
  Mode mode;
  // With this set, bins from the file are not kept: the bins 12 and 2 of v300.mrp are both
  // expected as 0.
  bool kvlUnloader;
  std::vector<std::string> rows;
  // Expected true where a row differs from the first in material or thickness, as with AL 2010
  // after SPC 1200. A difference in thickness alone is enough, and a single row gives false.
  bool incompatible;
  std::vector<std::string> messages;
};

class MrpReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(MrpReadTest, ReadsEveryVersion) {
  const ReadCase& c = GetParam();
  TestInstallation inst;
  // Both settings must be in place before the read, because the reader uses them while it builds
  // the rows: the first path of v500.mrp becomes C:\zelta\customer\PART1 in punch mode and
  // C:\laser\customer\PART1 in laser mode.
  if (c.mode == Mode::kLaser) suite::SysPath().NstRegistrySetNestingModeToLaser();
  if (c.kvlUnloader) config::Configuration().set_unloaderKind(2);
  const std::string path = PutFixture(inst, c.fixture);

  // Holds for the malformed fixtures too: the rows before the bad one stay, and the message is
  // what tells the difference.
  EXPECT_EQ(ReadMrpFile(path), 0);
  EXPECT_EQ(DescribeAll(Parts()), c.rows);
  EXPECT_EQ(Parts().incompatible, c.incompatible);
  EXPECT_EQ(inst.ui().Texts(), c.messages);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, MrpReadTest,
    ::testing::Values(
        // Comment block before the version line; the drive rule; no priority column in 1.00.
        ReadCase{"v100.mrp", Mode::kPunch, false,
                 {"C:\\zelta\\customer\\PART1|BRACKET A           |12|3|1|SPC|1200|PX2510|0|0|\\0|\\0",
                  "P2|PLATE               |0|7|0|AL|2010|PX2510|0|0|\\0|\\0"},
                 true, {}},
        // Bin width 2, rotation "180", comment and blank-led lines inside the rows; nested is a
        // 4.00 column only.
        ReadCase{"v300.mrp", Mode::kPunch, false,
                 {"FLANGE|FL-200              |4|12|2|SPC|1500|PX2510|3|0|\\0|\\0",
                  "WASHER|W 10                |100|2|1|SS|800|PX2510|1|0|\\0|\\0"},
                 true, {}},
        ReadCase{"v300.mrp", Mode::kPunch, true,
                 {"FLANGE|FL-200              |4|0|2|SPC|1500|PX2510|3|0|\\0|\\0",
                  "WASHER|W 10                |100|0|1|SS|800|PX2510|1|0|\\0|\\0"},
                 true, {}},
        ReadCase{"v400.mrp", Mode::kLaser, false,
                 {"C:\\laser\\customer\\COVER|COVER               |20|15|0|SPC|3000|PX2510|2|7|Y|O",
                  "D:\\laser\\customer\\HINGE|HINGE               |2|0|1|AL|1250|PX2510|0|0|N|P"},
                 true, {}},
        ReadCase{"v500.mrp", Mode::kPunch, false,
                 {"C:\\zelta\\customer\\PART1|A-100               |5|2|1|SPC|1500|PX2510|1|0|Y|P",
                  "BOLT|B 2                 |3|0|0|AL|2000|PX2510|0|1|N|o"},
                 true, {}},
        ReadCase{"v500.mrp", Mode::kLaser, false,
                 {"C:\\laser\\customer\\PART1|A-100               |5|2|1|SPC|1500|PX2510|1|0|Y|P",
                  "BOLT|B 2                 |3|0|0|AL|2000|PX2510|0|1|N|o"},
                 true, {}},
        // "5.10 saved ...": only the first token counts. Paths stay as written, "180" reads
        // as 2, empty eleventh and twelfth fields read as 0.
        ReadCase{"v510.mrp", Mode::kPunch, false,
                 {"c:\\parts\\Bracket|BRK-1               |10|3|1|SPC|1200|PX2510|2|4|Y|P",
                  "c:\\parts\\plate|PL 2                |1|0|2|AL|2010|PX2510|0|0|N|\\0",
                  "c:part1|                    |0|0|0|SPC|1000|PX2510|0|0|\\0|\\0"},
                 true, {}},
        ReadCase{"v510.mrp", Mode::kPunch, true,
                 {"c:\\parts\\Bracket|BRK-1               |10|0|1|SPC|1200|PX2510|2|4|Y|P",
                  "c:\\parts\\plate|PL 2                |1|0|2|AL|2010|PX2510|0|0|N|\\0",
                  "c:part1|                    |0|0|0|SPC|1000|PX2510|0|0|\\0|\\0"},
                 true, {}},
        ReadCase{"v515.mrp", Mode::kPunch, false,
                 {"c:part1|P1                  |1|0|0|SPC|1200|PX2510|0|0|N|P"}, false, {}},
        // Numbers beyond their fields saturate; a priority beyond 9 is the lowest, 9.
        ReadCase{"overflow.mrp", Mode::kPunch, false,
                 {"c:\\p\\big|BIG                 |2147483647|32767|1|SPC|2147483647|PX2510|9|"
                  "-2147483648|N|P",
                  "c:\\p\\neg|NEG                 |-5|-32768|0|SPC|-1200|PX2510|0|0|N|P"},
                 true, {}},
        ReadCase{"malformed.mrp", Mode::kPunch, false,
                 {"c:\\p\\one|ONE                 |1|0|0|SPC|1200|PX2510|0|0|N|P"}, false,
                 {kMalformed}},
        // A row without a file name is a malformed row: it would be counted but not in use.
        ReadCase{"no_file_name.mrp", Mode::kPunch, false,
                 {"c:\\p\\one|ONE                 |1|0|0|SPC|1200|PX2510|9|0|N|P"}, false,
                 {kMalformed}},
        // Fixed columns whose name is only white space (a tab) hold no part: passed over.
        ReadCase{"blank_name.mrp", Mode::kPunch, false,
                 {"FLANGE|FL-200              |4|12|2|SPC|1500|PX2510|3|0|\\0|\\0"}, false, {}},
        ReadCase{"open_comment.mrp", Mode::kPunch, false,
                 {"c:\\p\\one|ONE                 |1|0|0|SPC|1200|PX2510|0|0|N|P"}, false, {}}),
    [](const ::testing::TestParamInfo<ReadCase>& test) {
      // GoogleTest accepts letters, digits and underscores in such a name and wants each name
      // once. So the extension is cut off, and the suffixes keep the repeated fixtures apart, as
      // in v510 and v510_kvl.
      std::string name = test.param.fixture;
      name = name.substr(0, name.find('.'));
      if (test.param.mode == Mode::kLaser) name += "_laser";
      if (test.param.kvlUnloader) name += "_kvl";
      return name;
    });

TEST(MrpRead, AppendsAfterTheRowsPresentAndComparesWithRowZero) {
  TestInstallation inst;
  PartEntry& first = Parts().row(0);
  first.filePath = "C:\\PARTS\\OLD";
  first.set_material("SPC");
  first.set_thickness(1200);
  // The count is what brings row 0 into use; without it the read would start at row 0 and
  // overwrite it.
  Parts().set_count(1);
  const std::string path = PutFile(inst, "SAME.MRP", "5.10\nc:\\p\\new,N,1,0,NO,SPC,1.2,M,0,0,N,P\n");

  EXPECT_EQ(ReadMrpFile(path), 0);
  ASSERT_EQ(Parts().count(), 2);
  EXPECT_EQ(Parts().row(0).filePath, "C:\\PARTS\\OLD");
  EXPECT_EQ(Parts().row(1).filePath, "c:\\p\\new");
  // The row from the file has thickness 1.2, stored as 1200, and material SPC, both equal to the
  // row that was there before, so the comparison also spans old and new rows.
  EXPECT_FALSE(Parts().incompatible);
}

// A row line in each family, numbered so that the rows can be told apart.
std::string FixedRow(int i) {
  std::string line = "P" + std::to_string(i);
  // Pads the name to 24 characters so that the columns after it stay in place whether `i` has one
  // digit or three.
  line.resize(24, ' ');
  return line + "PN                        1  0 N   SPC    1.2   PX2510\n";
}

// Writes a small p where FixedRow writes a capital one, which is why the capacity test compares
// names in upper case.
std::string CommaRow(int i) { return "p" + std::to_string(i) + ",PN,1,0,NO,SPC,1.2,PX2510,0,0,N,P\n"; }

// `present` rows are in the table before the read and `fileRows` more are offered by the file. For
// 198 and 5 the count ends at 200, and three rows are not stored.
struct CapacityCase {
  const char* name;
  bool commaSeparated;
  int present;
  int fileRows;
  int expectedCount;
  bool full;
};

class MrpCapacityTest : public ::testing::TestWithParam<CapacityCase> {};

TEST_P(MrpCapacityTest, StopsAtTwoHundredRows) {
  const CapacityCase& c = GetParam();
  TestInstallation inst;
  for (int i = 0; i < c.present; ++i) Parts().row(i).filePath = "OLD" + std::to_string(i);
  Parts().set_count(c.present);
  std::string content = c.commaSeparated ? "5.10\n" : "3.00\n";
  for (int i = 0; i < c.fileRows; ++i) content += c.commaSeparated ? CommaRow(i) : FixedRow(i);
  const std::string path = PutFile(inst, "MANY.MRP", content);

  // Starts as the opposite of the expected value, so the check below fails if ReadMrpFile leaves
  // the flag untouched.
  bool whole = c.full;
  EXPECT_EQ(ReadMrpFile(path, Parts(), &whole), 0);
  EXPECT_EQ(Parts().count(), c.expectedCount);
  EXPECT_EQ(whole, !c.full);
  EXPECT_EQ(inst.ui().Texts(), c.full ? std::vector<std::string>{kPartsFull} : std::vector<std::string>{});
  // Looks at the last row stored, which is numbered from the first one read: with 198 present and
  // 200 at the end it is index 199, holding P1. A table that was full from the start has gained no
  // row to look at.
  if (c.expectedCount > c.present) {
    EXPECT_EQ(ToUpperAscii(Parts().row(c.expectedCount - 1).filePath),
              "P" + std::to_string(c.expectedCount - 1 - c.present));
  }
}

// Fixed columns stop as soon as the table is full, so exactly 200 rows show the message; the
// comma-separated readers only when a 201st row follows.
INSTANTIATE_TEST_SUITE_P(
    Families, MrpCapacityTest,
    ::testing::Values(CapacityCase{"fixed_200", false, 0, 200, 200, true},
                      CapacityCase{"fixed_199", false, 0, 199, 199, false},
                      CapacityCase{"fixed_fills_up", false, 198, 5, 200, true},
                      CapacityCase{"fixed_into_full_table", false, 200, 3, 200, true},
                      CapacityCase{"comma_200", true, 0, 200, 200, false},
                      CapacityCase{"comma_201", true, 0, 201, 200, true},
                      CapacityCase{"comma_into_full_table", true, 200, 1, 200, true}),
    [](const ::testing::TestParamInfo<CapacityCase>& test) { return test.param.name; });

TEST(MrpRead, MissingFileShowsTheRuntimeErrorText) {
  TestInstallation inst;
  EXPECT_EQ(ReadMrpFile("C:\\PARTS\\NONE.MRP"), -1);
  // The text is the DOS path followed by the C runtime's wording for the error, with a line break
  // at its end.
  EXPECT_EQ(inst.ui().Texts(),
            std::vector<std::string>{"C:\\PARTS\\NONE.MRP: No such file or directory\n"});
  EXPECT_EQ(Parts().count(), 0);
}

// An I/O failure gives -1, yet the rows stored before it remain in the table. A caller must not
// take -1 to mean that nothing was added.
TEST(MrpRead, FailedReadOrCloseKeepsTheRowsRead) {
  struct Case {
    const char* content;
    platform::FaultOp op;
    // Which operation of that kind fails, counted from 1. Failing the third read leaves one row,
    // as the version line and the first row have come in by then; a failing close comes after all
    // three rows.
    int nth;
    int rows;
    bool shown;
  };
  // These strings must outlive `cases`, which holds bare pointers into them.
  const std::string fixed = "3.00\n" + FixedRow(0) + FixedRow(1) + FixedRow(2);
  const std::string comma = "5.10\n" + CommaRow(0) + CommaRow(1) + CommaRow(2);
  // The fixed-column reader shows the error text; the comma-separated ones only return -1.
  const Case cases[] = {
      {fixed.c_str(), platform::FaultOp::kRead, 3, 1, true},
      {comma.c_str(), platform::FaultOp::kRead, 3, 1, false},
      {fixed.c_str(), platform::FaultOp::kClose, 1, 3, true},
      {comma.c_str(), platform::FaultOp::kClose, 1, 3, false},
  };
  for (const Case& c : cases) {
    // A new installation for each case lets the count start from zero again; rows left from the
    // case before would add to it.
    TestInstallation inst;
    const std::string path = PutFile(inst, "FAIL.MRP", c.content);
    // The file name limits the fault to this list, so that work on other files does not use up the
    // count.
    platform::Faults().FailNth(c.op, c.nth, EIO, "FAIL.MRP");
    EXPECT_EQ(ReadMrpFile(path), -1);
    EXPECT_EQ(Parts().count(), c.rows);
    const std::vector<std::string> shown{"C:\\PARTS\\FAIL.MRP: Input/output error\n"};
    EXPECT_EQ(inst.ui().Texts(), c.shown ? shown : std::vector<std::string>{});
  }
}

TEST(MrpRead, OverlongLineIsOneRow) {
  TestInstallation inst;
  std::string longFixed = FixedRow(0);
  // size() - 1 is the place just before the line break, so the 300 characters lengthen the row
  // itself. If the reader cut the line into pieces, the rest would turn up as an extra or
  // malformed row.
  longFixed.insert(longFixed.size() - 1, std::string(300, 'X'));
  std::string longComma = CommaRow(1);
  longComma.insert(longComma.size() - 1, std::string(300, 'Q'));
  const std::string fixedPath = PutFile(inst, "LONG3.MRP", "3.00\n" + longFixed + FixedRow(1));
  const std::string commaPath = PutFile(inst, "LONG5.MRP", "5.10\n" + longComma + CommaRow(2));

  EXPECT_EQ(ReadMrpFile(fixedPath), 0);
  EXPECT_EQ(ReadMrpFile(commaPath), 0);
  // Two rows from each file, the second read going on behind the first: P0, P1, then p1, p2.
  ASSERT_EQ(Parts().count(), 4);
  EXPECT_EQ(Parts().row(1).filePath, "P1");
  // The last field of the long comma row is a P followed by 300 Qs; its first character is what is
  // kept.
  EXPECT_EQ(Parts().row(2).cutSequence(), 'P');
  EXPECT_EQ(Parts().row(3).filePath, "p2");
  EXPECT_TRUE(inst.ui().Texts().empty());
}

// A line with a control byte other than the tab (binary data loaded as a list) is a malformed
// row: the rows before it stay, nothing after it is read, and the list was not read whole.
TEST(MrpRead, ControlBytesMakeAMalformedRow) {
  struct Case {
    const char* name;
    std::string content;
    int rows;
    bool whole;
  };
  std::string nulInside = "3.00\n" + FixedRow(0) + FixedRow(1);
  // Skips the 5 bytes of the version line and the whole first row, then goes 26 bytes into the
  // second. The name takes 24 and "PN" two more, so the NUL lands within the part number, where
  // treating it as an end of string would shorten the line.
  nulInside[5 + FixedRow(0).size() + 26] = '\0';
  std::string tabbed = CommaRow(1);
  tabbed.replace(tabbed.find("PN"), 2, "P\tN");
  // The byte 3 is accepted in the eleventh field, where MrpRowLine puts a pattern number, and
  // refused in the twelfth. A bad version line means that not even the first row is read.
  const Case cases[] = {
      {"binary after a row", "5.10\n" + CommaRow(0) + std::string("\xff\xfe\x01\x80 garbage\n", 14) + CommaRow(2), 1, false},
      {"NUL inside a fixed-column row", nulInside, 1, false},
      {"escape in a comma-separated row", "5.10\n" + CommaRow(0) + "p1,PN\x1b,1,0,NO,SPC,1.2,PX2510,0,0,N,P\n", 1, false},
      {"control byte in the version line", "5.1\x02\n" + CommaRow(0), 0, false},
      {"tab is text", "5.10\n" + CommaRow(0) + tabbed, 2, true},
      {"the common-line byte may be a pattern number", "5.10\np0,PN,1,0,NO,SPC,1.2,PX2510,0,0,\x03,P\n", 1, true},
      {"but only that byte", "5.10\np0,PN,1,0,NO,SPC,1.2,PX2510,0,0,N,\x03\n", 0, false},
  };
  for (const Case& c : cases) {
    TestInstallation inst;
    const std::string path = PutFile(inst, "CTRL.MRP", c.content);
    // Set to the wrong answer first, so that the reader has to write it.
    bool whole = !c.whole;
    // The return value alone cannot tell a malformed list from a good one; a caller who needs to
    // know must ask for `whole`.
    EXPECT_EQ(ReadMrpFile(path, Parts(), &whole), 0) << c.name;
    EXPECT_EQ(Parts().count(), c.rows) << c.name;
    EXPECT_EQ(whole, c.whole) << c.name;
    EXPECT_EQ(inst.ui().Texts(), c.whole ? std::vector<std::string>{} : std::vector<std::string>{kMalformed}) << c.name;
  }
}

class MrpWriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Written rows carry the current machine's name, so the byte comparisons depend on this one
    // matching the fixtures.
    config::Machine().name = "PX2510";
    // Some tests save without placing a file first, so the folder has to exist already. A failed
    // assertion here keeps the test body from running.
    ASSERT_TRUE(platform::MakeFolders("C:\\PARTS"));
  }
  TestInstallation inst_;
};

TEST_F(MrpWriteTest, RoundTripReproducesTheFileByteForByte) {
  const std::string path = PutFixture(inst_, "roundtrip.mrp");
  ASSERT_EQ(ReadMrpFile(path), 0);
  ASSERT_EQ(Parts().count(), 3);
  // The pattern number travels as a raw byte in the common-line field, and the copy below has to
  // contain that same byte.
  EXPECT_EQ(Parts().row(2).commonLine(), 3);

  ASSERT_EQ(WriteMrpFile("C:\\PARTS\\COPY.MRP"), 0);
  EXPECT_EQ(ReadHostFile(inst_.driveC() + "/PARTS/COPY.MRP"),
            ReadHostFile(FixturePath("mrp/roundtrip.mrp")));
}

// The stored files are locale-free: under a locale with a decimal comma (as the desktop
// toolkit sets it from LANG) a list reads the same numbers and is saved byte for byte as under
// "C".
TEST_F(MrpWriteTest, ACommaDecimalLocaleReadsAndSavesTheSameBytes) {
  // This pass runs before the locale changes and leaves C.MRP as the reference for the comparison
  // at the end.
  const std::string fixed = PutFixture(inst_, "v400.mrp");
  ASSERT_EQ(ReadMrpFile(fixed), 0);
  ASSERT_EQ(WriteMrpFile("C:\\PARTS\\C.MRP"), 0);
  // Reading appends, so without this the roundtrip rows would follow those of v400.mrp and both
  // the count and the saved bytes would be wrong.
  Parts().ClearActive();

  testing::CommaLocale comma;
  // A host without such a locale skips the rest instead of failing.
  if (!comma.active()) GTEST_SKIP() << comma.reason();
  ASSERT_EQ(ReadMrpFile(PutFixture(inst_, "roundtrip.mrp")), 0);
  ASSERT_EQ(Parts().count(), 3);
  // A conversion that follows the locale would stop at the point in "1.200" and yield 1, that is
  // 1000 instead of 1200.
  EXPECT_EQ(Parts().row(0).thickness(), 1200);
  ASSERT_EQ(WriteMrpFile("C:\\PARTS\\COPY.MRP"), 0);
  EXPECT_EQ(ReadHostFile(inst_.driveC() + "/PARTS/COPY.MRP"), ReadHostFile(FixturePath("mrp/roundtrip.mrp")));

  Parts().ClearActive();
  ASSERT_EQ(ReadMrpFile(fixed), 0);
  EXPECT_EQ(Parts().row(1).thickness(), 1250);
  ASSERT_EQ(WriteMrpFile("C:\\PARTS\\COMMA.MRP"), 0);
  EXPECT_EQ(ReadHostFile(inst_.driveC() + "/PARTS/COMMA.MRP"), ReadHostFile(inst_.driveC() + "/PARTS/C.MRP"));
}

TEST_F(MrpWriteTest, RowLines) {
  struct Case {
    const char* name;
    // The lambdas below capture nothing, so they convert to this plain function pointer.
    void (*fill)(PartEntry&);
    const char* line;
  };
  const Case cases[] = {
      {"commas in the part number, the current machine", [](PartEntry& r) {
         // The line shows what the writer changes: the path goes to lower case, commas in the part
         // number become hyphens because a comma separates fields, its trailing blanks go, and the
         // row's own machine gives way to the one passed in.
         r.filePath = "C:\\Parts\\ABC";
         r.set_partsNo("A,B,C   ");
         r.set_quantity(3);
         r.set_rotation(1);
         r.set_material("SPC");
         r.set_thickness(1200);
         r.set_machine("OTHER");
         r.set_commonLine('Y');
         r.set_cutSequence('P');
       },
       "c:\\parts\\abc,A-B-C,3,0,YES,SPC,1.200,PX2510,0,0,Y,P\n"},
      {"no common line, no cutting sequence, 180", [](PartEntry& r) {
         // Rotation 2 is written as 180, where 1 gives YES and 0 gives NO. An unset common line
         // becomes N, while an unset cutting sequence leaves its field empty. For -500 the sign
         // must survive although the whole part is 0.
         r.filePath = "P";
         r.set_rotation(2);
         r.set_bin(-4);
         r.set_priority(9);
         r.set_nested(12);
         r.set_thickness(-500);
       },
       "p,,0,-4,180,,-0.500,PX2510,9,12,N,\n"},
      {"pattern type", [](PartEntry& r) {
         // A common line that is a number instead of a letter goes out as that single byte.
         r.filePath = "P";
         r.set_commonLine(3);
         r.set_cutSequence('O');
       },
       "p,,0,0,NO,,0.000,PX2510,0,0,\x03,O\n"},
  };
  for (const Case& c : cases) {
    PartEntry row;
    c.fill(row);
    EXPECT_EQ(MrpRowLine(row, "PX2510"), c.line) << c.name;
  }
  PartEntry row;
  row.filePath = "P";
  // The machine name is cut to eight characters, PX2510LONG becoming PX2510LO.
  EXPECT_EQ(MrpRowLine(row, "PX2510LONG"), "p,,0,0,NO,,0.000,PX2510LO,0,0,N,\n");
}

// Saving is not free of loss, and this pins what comes back: the comma in the part number is now a
// hyphen, the paths are in lower case, a common line of 0 has turned into N, and the machine is
// the current one though neither row set it.
TEST_F(MrpWriteTest, WrittenRowsReadBackAsWritten) {
  PartsEntry& parts = Parts();
  parts.row(0).filePath = "C:\\P\\COMMA";
  parts.row(0).set_partsNo("X,Y");
  parts.row(0).set_rotation(2);
  parts.row(0).set_commonLine(3);
  parts.row(1).filePath = "C:\\P\\NONE";
  parts.row(1).set_commonLine(0);
  parts.row(1).set_cutSequence('\0');
  parts.set_count(2);
  ASSERT_EQ(WriteMrpFile("C:\\PARTS\\BACK.MRP"), 0);

  // A separate table takes the rows, so they are not appended to the ones just written.
  PartsEntry again;
  ASSERT_EQ(ReadMrpFile("C:\\PARTS\\BACK.MRP", again), 0);
  EXPECT_EQ(DescribeAll(again),
            (std::vector<std::string>{"c:\\p\\comma|X-Y                 |0|0|2||0|PX2510|0|0|\\3|\\0",
                                      "c:\\p\\none|                    |0|0|0||0|PX2510|0|0|N|\\0"}));
  // Empty material and part number fields are not malformed; a row needs its file name.
  EXPECT_TRUE(inst_.ui().Texts().empty());
}

TEST_F(MrpWriteTest, EmptyTableWritesTheVersionLine) {
  ASSERT_EQ(WriteMrpFile("C:\\PARTS\\EMPTY.MRP"), 0);
  EXPECT_EQ(ReadHostFile(inst_.driveC() + "/PARTS/EMPTY.MRP"), "5.10\n");
}

// A failed save must return -1, show the error and leave the old list complete, whichever step
// fails.
TEST_F(MrpWriteTest, FailedSaveKeepsThePreviousFile) {
  struct Case {
    platform::FaultOp op;
    int nth;
  };
  const std::string previous = "5.10\nc:\\p\\keep,K,1,0,NO,SPC,1.200,PX2510,0,0,N,P\n";
  const std::string host = inst_.driveC() + "/PARTS/SAVE.MRP";
  Parts().row(0).filePath = "C:\\P\\NEW";
  Parts().row(1).filePath = "C:\\P\\NEW2";
  Parts().set_count(2);
  // The second write is chosen so that the failure comes when part of the new list has already
  // gone out.
  for (const Case& c : {Case{platform::FaultOp::kOpen, 1}, Case{platform::FaultOp::kWrite, 2},
                        Case{platform::FaultOp::kClose, 1}}) {
    // Each case starts from the same old file and no messages, so neither can be left over from
    // the case before.
    WriteHostFile(host, previous);
    inst_.ui().Clear();
    platform::Faults().FailNth(c.op, c.nth, EIO, "SAVE.MRP");
    EXPECT_EQ(WriteMrpFile("C:\\PARTS\\SAVE.MRP"), -1);
    EXPECT_EQ(ReadHostFile(host), previous);
    EXPECT_EQ(inst_.ui().Texts(),
              std::vector<std::string>{"C:\\PARTS\\SAVE.MRP: Input/output error\n"});
    // Clears the fault before the next case and before the read-only check below, whose refusal
    // has to come from the file itself.
    platform::Faults().Reset();
  }

  ASSERT_TRUE(platform::MakeReadOnly("C:\\PARTS\\SAVE.MRP"));
  inst_.ui().Clear();
  EXPECT_EQ(WriteMrpFile("C:\\PARTS\\SAVE.MRP"), -1);
  EXPECT_EQ(ReadHostFile(host), previous);
  EXPECT_EQ(inst_.ui().Texts(),
            std::vector<std::string>{"C:\\PARTS\\SAVE.MRP: Permission denied\n"});
}

}  // namespace
}  // namespace talmiro::entry
