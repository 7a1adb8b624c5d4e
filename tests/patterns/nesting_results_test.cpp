/*
 * Exercises the loading and saving of the pattern, nested part and quantity files. Each test
 * writes a binary file, made of a four-byte count followed by the records, into its own test
 * installation, calls the loader, and then looks at two places: the shared Results() object and
 * the messages the user interface collected. Faults injected into close and write calls stand for
 * a failing disk. The quantity test needs the other two loads first, because quantities are worked
 * out from the sheets of the loaded patterns and stored in the loaded nested parts.
 */
#include "patterns/nesting_results.h"

#include <gtest/gtest.h>

#include "config/current_machine.h"
#include "config/system_folders.h"
#include "patterns/result_files.h"
#include "platform/fault_injection.h"

namespace talmiro::patterns {
namespace {

using testing::DataHost;
using testing::EngineFile;
using testing::Pattern;
using testing::ReadHostFile;
using testing::WriteHostFile;

class NestingResultsTest : public ::testing::Test {
 protected:
  // Results() is shared by the whole process, so it is emptied here; otherwise the counts of one
  // test would still be there in the next. The folders are loaded before the data file paths are
  // computed.
  void SetUp() override {
    config::NsLoadFolders();
    config::NsComputeDataFilePaths();
    Results() = NestingResults();
  }
  std::string Data(const char* name) const { return DataHost(inst_) + name; }
  std::vector<std::string> Texts() { return inst_.ui().Texts(); }

  testing::TestInstallation inst_;
};

TEST_F(NestingResultsTest, PatternsRoundTripWithUnnamedBytesKept) {
  PatternRecord a = Pattern("P1", 2, 2500000, 1250000, 81500);
  // Byte 100 is set raw instead of through a named setter. The byte comparison after the save then
  // shows that the record is carried whole and not rebuilt from its named fields.
  a.SetU8(100, 0xAB);
  // The trailing 0 clears the selected flag, which is read back below as selected() of the second
  // pattern.
  const PatternRecord b = Pattern("P2", 1, 3000000, 1500000, 60000, 0);
  WriteHostFile(Data("NSTPTRN.DAT"), EngineFile<PatternRecord>({a, b}));
  ASSERT_EQ(NsPslLoadData(), 1);
  EXPECT_EQ(Results().patternCount, 2);
  EXPECT_EQ(Results().patterns[0].patternName(), "P1");
  EXPECT_EQ(Results().patterns[1].selected(), 0);
  EXPECT_EQ(Results().sheetCounts[0], 2);
  const std::string before = ReadHostFile(Data("NSTPTRN.DAT"));
  // Saving without arguments writes what the load left in Results(), so the file must come out
  // byte for byte the same, count included.
  ASSERT_EQ(NsPslSaveData(), 1);
  EXPECT_EQ(ReadHostFile(Data("NSTPTRN.DAT")), before);

  // The explicit count 0 takes the place of patternCount, which is still 2. Saving no patterns
  // still writes a file, holding four zero bytes.
  ASSERT_EQ(NsPslSaveData(Results().patterns, 0), 1);
  EXPECT_EQ(ReadHostFile(Data("NSTPTRN.DAT")), std::string(4, '\0')) << "only the count 0";
  EXPECT_TRUE(Texts().empty());
}

TEST_F(NestingResultsTest, BrokenPatternFilesAreReadErrors) {
  // The extra argument 5 replaces the true count. Five records of 128 bytes would need 4 + 5 * 128
  // = 644 bytes, but the two records present make 4 + 2 * 128 = 260, the size quoted in the
  // message.
  const std::string truncated = EngineFile<PatternRecord>({Pattern("P1", 1, 1, 1, 1), Pattern("P2", 1, 1, 1, 1)}, 5);
  std::string garbage(4 + 3 * 128, '\0');  // a count of 3, then bytes of no meaning
  // The filling is computed rather than random, so the message is predictable: bytes 24 to 27 of
  // the file become 79, 210, 85, 216, which read as a little-endian 32-bit number give -665464241,
  // the sheet count expected below.
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 131 + 7) % 256);
  // A little-endian count of 3 fits the 388 bytes exactly, so the count checks pass and the
  // refusal has to come from the contents of a record.
  garbage[0] = 3;
  garbage[1] = garbage[2] = garbage[3] = 0;
  const std::vector<PatternRecord> eight(8, Pattern("X", 1, 1, 1, 1));
  const std::vector<PatternRecord> many(201, Pattern("X", 1, 1, 1, 1));
  const std::string path = "c:\\zelta\\fms\\data\\NSTPTRN.DAT";
  // The count is held against 0 to 200 before it is held against the file size: 2147483647 gets
  // the range message, while 5 is in range and gets the size message. Two bytes are too few for
  // the count itself and end in an unexpected end of file. Messages number the patterns from 1.
  struct Case {
    const char* what;
    std::string bytes;
    std::string cause;  // the first message
  } cases[] = {
      {"truncated", truncated, path + ": record count 5 does not fit the file of 260 bytes\n"},
      {"huge count", EngineFile(eight, 2147483647), path + ": record count 2147483647 is not within 0 to 200\n"},
      {"beyond capacity", EngineFile(many), path + ": record count 201 is not within 0 to 200\n"},
      {"negative count", EngineFile<PatternRecord>({}, -3), path + ": record count -3 is not within 0 to 200\n"},
      {"no whole count", std::string(2, '\1'), path + ": unexpected end of file\n"},
      {"garbage", garbage, path + ": pattern 1 has -665464241 sheets\n"},
      {"name refused", EngineFile<PatternRecord>({Pattern("P1", 1, 1, 1, 1), Pattern("A,B", 1, 1, 1, 1)}),
       "Error:\nContains illegal character !"},
      {"control character", EngineFile<PatternRecord>({Pattern("P\x01", 1, 1, 1, 1)}),
       "Error:\nContains illegal character !"},
      {"device name", EngineFile<PatternRecord>({Pattern("CON", 1, 1, 1, 1)}),
       "Error:\nThe filename you specified is invalid !"},
      {"negative sheets", EngineFile<PatternRecord>({Pattern("P1", -2, 1, 1, 1)}), path + ": pattern 1 has -2 sheets\n"},
  };
  for (const Case& c : cases) {
    inst_.ui().Clear();
    WriteHostFile(Data("NSTPTRN.DAT"), c.bytes);
    EXPECT_EQ(NsPslLoadData(), 0) << c.what;
    EXPECT_EQ(Results().patternCount, 0) << c.what;
    // In the "name refused" case the first record is good and only the second is bad, so an empty
    // first name proves that a failed load does not leave a partial result.
    EXPECT_EQ(Results().patterns[0].patternName(), "") << c.what << ": nothing of it is kept";
    // front() and back() of an empty vector are undefined, hence an ASSERT that ends the test
    // here.
    ASSERT_FALSE(Texts().empty()) << c.what;
    EXPECT_EQ(Texts().front(), c.cause) << c.what;
    // The cause comes first and the loader's own summary last; callers that show only one of them
    // would lose half of the report.
    EXPECT_EQ(Texts().back(), " NsPslLoadData() error ") << c.what;
  }
  // The last record that fits: 200 patterns are taken.
  WriteHostFile(Data("NSTPTRN.DAT"), EngineFile(std::vector<PatternRecord>(200, Pattern("X", 1, 1, 1, 1))));
  EXPECT_EQ(NsPslLoadData(), 1);
  EXPECT_EQ(Results().StoredPatterns(), 200);

  // The load before this one succeeded with 200 patterns. A missing file gives three messages: the
  // system's cause, the step that failed and the summary.
  std::remove((Data("NSTPTRN.DAT")).c_str());
  inst_.ui().Clear();
  EXPECT_EQ(NsPslLoadData(), 0);
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         "c:\\zelta\\fms\\data\\NSTPTRN.DAT: No such file or directory\n",
                         "NsPslLoadData - open pattern file error", " NsPslLoadData() error "}));
}

TEST_F(NestingResultsTest, FailedPatternIoIsReportedAndKeepsTheFile) {
  WriteHostFile(Data("NSTPTRN.DAT"), EngineFile<PatternRecord>({Pattern("P1", 1, 1, 1, 1)}));
  // Makes the first close of the NSTPTRN file fail with error 5, the input/output error. The
  // records have been read by then, yet the load still has to count as failed.
  platform::Faults().FailNth(platform::FaultOp::kClose, 1, 5, "NSTPTRN");
  EXPECT_EQ(NsPslLoadData(), 0);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"c:\\zelta\\fms\\data\\NSTPTRN.DAT: Input/output error\n",
                                               " NsPslLoadData() error "}));

  const std::string before = ReadHostFile(Data("NSTPTRN.DAT"));
  // The count is set by hand because the load above failed. The changed name makes memory differ
  // from the disk, so a save that touched the old file would show in the comparison.
  Results().patternCount = 1;
  Results().patterns[0].set_patternName("CHANGED");
  // Fails the first write in one round and the second in the other, so the save is interrupted
  // both at its start and after some data has gone out.
  for (int nth : {1, 2}) {
    inst_.ui().Clear();
    platform::Faults().FailNth(platform::FaultOp::kWrite, nth, 5);
    EXPECT_EQ(NsPslSaveData(), 0) << nth;
    EXPECT_EQ(ReadHostFile(Data("NSTPTRN.DAT")), before) << "a failed save leaves the previous file";
    ASSERT_EQ(Texts().size(), 1u);
  }
  // The messages are cleared at the start of each round, so this is the one message of the second
  // round.
  EXPECT_EQ(Texts()[0], "NsWrite_NSTPTRN: Input/output error\n");
}

TEST_F(NestingResultsTest, NestedPartsSplitTheirPathsAndMarkTheRotatedHalf) {
  std::vector<NestedPartRecord> records(7);
  // Gives the paths C:~SYS\~N001 to C:~SYS\~N007, which the load splits at the last backslash into
  // folder and name.
  for (size_t i = 0; i < records.size(); ++i) records[i].set_path("C:~SYS\\~N00" + std::to_string(i + 1));
  WriteHostFile(Data("NSTTMP.DAT"), EngineFile(records));
  ASSERT_EQ(NsNtpLoadData(), 1);
  EXPECT_EQ(Results().nestedCount, 7);
  std::string marks;
  // Half of 7 is 3 in whole numbers, so the parts at index 0 to 2 stay unmarked and those at 3 to
  // 6 get an R. With an odd count the extra part falls in the rotated half.
  for (int i = 0; i < 7; ++i) marks += Results().nestedParts[static_cast<size_t>(i)].rotated;
  EXPECT_EQ(marks, "   RRRR");
  EXPECT_EQ(Results().nestedParts[0].partFolder, "C:~SYS");
  EXPECT_EQ(Results().nestedParts[0].partName, "~N001");

  // With blankNesting set the path is not split: all of it becomes the folder and the name stays
  // empty. The split is done while loading, so the file has to be loaded again for the setting to
  // show.
  config::Machine().header.set_blankNesting(1);
  ASSERT_EQ(NsNtpLoadData(), 1);
  EXPECT_EQ(Results().nestedParts[0].partFolder, "C:~SYS\\~N001");
  EXPECT_EQ(Results().nestedParts[0].partName, "");

  platform::Faults().FailNth(platform::FaultOp::kClose, 1, 5, "NSTTMP");
  EXPECT_EQ(NsNtpLoadData(), 0);
  EXPECT_EQ(Texts().back(), "NsNtpLoadData - close NSTTMP file error");
}

TEST_F(NestingResultsTest, QuantitiesPerMode) {
  std::vector<PatternRecord> patterns = {Pattern("P1", 1, 1, 1, 1), Pattern("P2", 4, 1, 1, 1)};
  WriteHostFile(Data("NSTPTRN.DAT"), EngineFile(patterns));
  WriteHostFile(Data("NSTTMP.DAT"), EngineFile(std::vector<NestedPartRecord>(6)));
  std::vector<QuantityRecord> quantities(4);
  // Each row is a pattern and a part, both counted from 1. Part 5 gets 3 pieces per sheet from
  // pattern 2, which has 4 sheets, and 3 from pattern 1, which has 1 sheet. Pattern 9 and part 99
  // lie beyond the 2 patterns and 6 parts loaded and add nothing.
  const int16_t fields[4][2] = {{2, 5}, {1, 5}, {9, 5}, {2, 99}};  // the last two name nothing
  for (size_t i = 0; i < quantities.size(); ++i) {
    quantities[i].set_pattern(fields[i][0]);
    quantities[i].set_part(fields[i][1]);
    quantities[i].set_perSheet(3);
  }
  WriteHostFile(Data("NSTQNTY.DAT"), EngineFile(quantities));
  // Both loads have to come before the quantities: the first supplies the sheet counts, the second
  // the parts that receive the sums.
  ASSERT_EQ(NsPslLoadData(), 1);
  ASSERT_EQ(NsNtpLoadData(), 1);

  // Mode 1 sums over all patterns and sheets: 3 * 4 + 3 * 1 = 15. Mode 0 takes one sheet of the
  // pattern whose index, from 0, is given: 3. Mode 2 takes the patterns marked at their position
  // in the string, where 'V' and the byte 0xFB both count as a mark: "xV" gives 3 * 4 = 12, "Vx"
  // gives 3 * 1 = 3. A string too short to reach a pattern leaves it unmarked.
  struct Case {
    int mode;
    int pattern;
    std::string marks;
    int32_t expected;
  } cases[] = {
      {1, 0, "", 15},           {0, 1, "", 3},     {0, 0, "", 3},
      {2, 0, "xV", 12},         {2, 0, "x\xFB", 12}, {2, 0, "Vx", 3},
      {2, 0, "xx", 0},          {2, 0, "", 0},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(NsNtpGetQnty(c.mode, c.pattern, c.marks), 1);
    // Index 4 is part 5. Every call must start from zero: the first case leaves 15 and the second
    // expects 3, not 18.
    EXPECT_EQ(Results().nestedParts[4].nestedQty, c.expected) << c.mode << " " << c.pattern << " " << c.marks;
    EXPECT_EQ(Results().nestedParts[3].nestedQty, 0);
  }
  // Counts the records of the file, including the two that name no loaded pattern or part.
  EXPECT_EQ(Results().quantityCount, 4);

  // A count beyond the records, or a negative piece count, is a read error.
  WriteHostFile(Data("NSTQNTY.DAT"), EngineFile(quantities, 2000000000));
  EXPECT_EQ(NsNtpGetQnty(1, 0, ""), 0);
  EXPECT_EQ(Texts().back(), "NsNtpGetQnty - open nested parts file error");
  // Index 1 is reported as record 2, since messages count from 1. Here the message about the
  // record is the last one, whereas a count that does not fit ends with the open error line.
  quantities[1].set_perSheet(-1);
  WriteHostFile(Data("NSTQNTY.DAT"), EngineFile(quantities));
  EXPECT_EQ(NsNtpGetQnty(1, 0, ""), 0);
  EXPECT_EQ(Texts().back(), "c:\\zelta\\fms\\data\\NSTQNTY.DAT: record 2 carries -1 pieces\n");

  std::remove(Data("NSTQNTY.DAT").c_str());
  EXPECT_EQ(NsNtpGetQnty(1, 0, ""), 0);
  EXPECT_EQ(Texts().back(), "NsNtpGetQnty - open nested parts file error");
}

}  // namespace
}  // namespace talmiro::patterns
