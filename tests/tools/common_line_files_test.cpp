// The file formats of the common-line patterns, each over a table of hand-made files and their
// broken variants: NSTHWT.DAT, the source files (KLS, SRC, OSR, RSR), the tool reassignment
// list and the KLP file of the stand-ins.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/format.h"
#include "run/engine_files_support.h"
#include "suite/klp_file.h"
#include "tools/hwt_growth_file.h"
#include "tools/klp_tool_list.h"
#include "tools/source_file.h"

namespace talmiro::tools {
namespace {

// Puts the low byte first whatever the byte order of the host: 1200 becomes B0 04 00 00, and -1
// becomes four bytes of FF.
std::string I32(int32_t v) {
  std::string b(4, '\0');
  for (size_t i = 0; i < 4; ++i) b[i] = static_cast<char>(static_cast<uint32_t>(v) >> (8 * i));
  return b;
}
std::string I16(int16_t v) { return std::string{static_cast<char>(v), static_cast<char>(static_cast<uint16_t>(v) >> 8)}; }

// One 32-byte row as it lies in the file: material at 0, thickness at 8, the two growths at 12 and
// 16, zeros to the end. The material may have at most 8 characters, since the thickness is written
// over whatever follows.
std::string HwtRow(const char* material, int32_t thickness, int32_t gx, int32_t gy) {
  std::string row(32, '\0');
  row.replace(0, std::string(material).size(), material);
  row.replace(8, 4, I32(thickness));
  row.replace(12, 4, I32(gx));
  row.replace(16, 4, I32(gy));
  return row;
}

// The thickness rises by one from row to row, so no two rows share the same material and
// thickness.
std::string Rows(int n) {
  std::string b;
  for (int i = 0; i < n; ++i) b += HwtRow("SPCC", 1000 + i, 290, 300);
  return b;
}

class CommonLineFilesTest : public testing::EngineFilesTest {
 protected:
  void SetUp() override {
    EngineFilesTest::SetUp();
    platform::MakeFolders("C:\\HWT");
    platform::MakeFolders("C:\\SRC");
  }
};

// The growth file is all or nothing: a refused file must leave no records, even when complete rows
// come before the fault. The error text differs by stage. A bad count is reported under the file's
// path, while missing or cut rows are reported under the reader's name.
TEST_F(CommonLineFilesTest, GrowthFileIsReadWholeOrRefusedWithTheTextToShow) {
  struct Case {
    const char* what;
    std::string bytes;
    bool read;
    size_t records;
    const char* errorStart;
  };
  // The file holds at most 200 rows. The case of 201 carries all its rows, so the count alone is
  // the reason for refusing it.
  const Case cases[] = {
      {"two rows", I32(2) + HwtRow("SPCC", 1200, 290, 300) + HwtRow("AL", 2000, 100, 100), true, 2, ""},
      {"no rows", I32(0), true, 0, ""},
      {"the capacity", I32(200) + Rows(200), true, 200, ""},
      {"one beyond it", I32(201) + Rows(201), false, 0, "C:\\HWT\\NSTHWT.DAT: "},
      {"a negative count", I32(-1), false, 0, "C:\\HWT\\NSTHWT.DAT: "},
      {"a short count", std::string("\x01\x00", 2), false, 0, "C:\\HWT\\NSTHWT.DAT: "},
      {"fewer rows than counted", I32(3) + Rows(2), false, 0, "NsRead_NSTHWT: "},
      {"a truncated row", I32(1) + Rows(1).substr(0, 20), false, 0, "NsRead_NSTHWT: "},
  };
  for (const Case& c : cases) {
    WriteDos("C:\\HWT\\NSTHWT.DAT", c.bytes);
    std::vector<HwtGrowthRecord> records;
    std::string error;
    EXPECT_EQ(NsRead_NSTHWT("C:\\HWT\\NSTHWT.DAT", records, error), c.read) << c.what;
    EXPECT_EQ(records.size(), c.records) << c.what;
    // rfind with position 0 matches only at the start of the text, which makes it a prefix test.
    EXPECT_EQ(error.rfind(c.errorStart, 0), 0u) << c.what << ": " << error;
  }
  std::vector<HwtGrowthRecord> records;
  std::string error;
  EXPECT_FALSE(NsRead_NSTHWT("C:\\HWT\\MISSING.DAT", records, error));
  EXPECT_EQ(error.rfind("C:\\HWT\\MISSING.DAT: ", 0), 0u);
}

TEST_F(CommonLineFilesTest, GrowthFileWrittenIsReadBackAndFoundByMaterialWithoutCase) {
  std::vector<HwtGrowthRecord> rows(2);
  rows[0].set_material("SPCC");
  rows[0].set_thickness(1200);
  rows[0].set_growthX(290);
  rows[0].set_growthY(-15);
  rows[1].set_material("AL5052");
  rows[1].set_thickness(2000);
  ASSERT_TRUE(NsWrite_NSTHWT("C:\\HWT\\NSTHWT.DAT", rows));
  // Comparing the raw bytes as well as reading back catches a mistake that the writer and the
  // reader share. The growths that were not set in the second row are expected as 0.
  EXPECT_EQ(ReadDos("C:\\HWT\\NSTHWT.DAT"), I32(2) + HwtRow("SPCC", 1200, 290, -15) + HwtRow("AL5052", 2000, 0, 0));
  std::vector<HwtGrowthRecord> back;
  std::string error;
  ASSERT_TRUE(NsRead_NSTHWT("C:\\HWT\\NSTHWT.DAT", back, error));
  EXPECT_EQ(back, rows);
  // Material and thickness together form the key: "spcc" at 1200 finds the first row, while the
  // same material at 1000 finds nothing.
  EXPECT_EQ(FindHwtGrowth(back, "spcc", 1200)->growthY(), -15);
  EXPECT_FALSE(FindHwtGrowth(back, "SPCC", 1000));
  EXPECT_FALSE(NsWrite_NSTHWT("C:\\HWT\\NSTHWT.DAT", std::vector<HwtGrowthRecord>(201)));
  // The size is still that of the two rows written before: 4 bytes of count and 2 times 32.
  EXPECT_EQ(ReadDos("C:\\HWT\\NSTHWT.DAT").size(), 4u + 64u) << "a refused write keeps the file";
}

// A source file: the header with its count, then the records as given.
std::string Source(int16_t count, const std::string& records) {
  // The header is 256 bytes long with the count as 16 bits at offset 2.
  std::string header(256, '\0');
  header.replace(2, 2, I16(count));
  return header + records;
}
// A record of the given items (the length byte and three bytes before the first item).
std::string Record(const std::string& items) {
  // The length counts the whole record, itself included. A tool item and a hit item of 6 bytes
  // each give 4 + 12 = 16.
  return std::string(1, static_cast<char>(4 + items.size())) + std::string(3, '\0') + items;
}
std::string ToolItem(int32_t tool) { return I16(37) + I32(tool); }
std::string HitItem() { return I16(1) + I16(10) + I16(20); }
// The long item takes 42 bytes, the code and 40 bytes of 0x25, which is 37, the code of a tool
// item. A search by bytes instead of by items would be misled by it.
std::string LongItem() { return I16(38) + std::string(40, '\x25'); }

// A source file is read record by record, so the records before a fault stay in the result. With a
// count of 3 and two records present, both are kept and the missing length byte is reported.
TEST_F(CommonLineFilesTest, SourceFilesAreReadRecordByRecordOrRefusedWithTheReason) {
  struct Case {
    const char* what;
    std::string bytes;
    SourceProblem problem;
    size_t records;
    int badLength;
  };
  const std::string good = Record(ToolItem(21) + HitItem()) + Record(HitItem());
  // A length from 1 to 184 is valid. The record of 185 bytes is complete, so its length value is
  // what gets refused, and that value is returned in badLength. The truncated record announces 16
  // bytes but has 6.
  const Case cases[] = {
      {"two records", Source(2, good), SourceProblem::kNone, 2, 0},
      {"no records", Source(0, ""), SourceProblem::kNone, 0, 0},
      {"a record of one byte", Source(1, "\x01"), SourceProblem::kNone, 1, 0},
      {"a record of 184 bytes", Source(1, std::string(1, '\xb8') + std::string(183, '\0')), SourceProblem::kNone, 1, 0},
      {"a short header", std::string(255, '\0'), SourceProblem::kHeader, 0, 0},
      {"a negative count", Source(-1, ""), SourceProblem::kHeader, 0, 0},
      {"a missing length byte", Source(3, good), SourceProblem::kLengthByte, 2, 0},
      {"a length of 0", Source(1, std::string(1, '\0')), SourceProblem::kLengthValue, 0, 0},
      {"a length of 185", Source(1, std::string(1, '\xb9') + std::string(184, '\0')), SourceProblem::kLengthValue, 0, 185},
      {"a truncated record", Source(1, good.substr(0, 6)), SourceProblem::kRemainBytes, 0, 0},
  };
  for (const Case& c : cases) {
    WriteDos("C:\\SRC\\A.KLS", c.bytes);
    SourceFile file;
    const SourceReadResult result = ReadSourceFile("C:\\SRC\\A.KLS", file);
    EXPECT_EQ(result.problem, c.problem) << c.what;
    EXPECT_EQ(file.records.size(), c.records) << c.what;
    EXPECT_EQ(result.badLength, c.badLength) << c.what;
  }
  SourceFile file;
  EXPECT_EQ(ReadSourceFile("C:\\SRC\\MISSING.KLS", file).problem, SourceProblem::kOpen);
}

TEST_F(CommonLineFilesTest, ToolItemsAreFoundByWalkingTheItemsOfARecord) {
  struct Case {
    const char* what;
    std::string record;
    std::vector<int32_t> tools;
  };
  // The number 70000 does not fit in 16 bits, so it shows that both words of a tool number are
  // used. The cut item keeps its code but only half of its number, and must not be reported as a
  // tool.
  const Case cases[] = {
      {"a tool item first", Record(ToolItem(21) + HitItem()), {21}},
      {"after a long item", Record(LongItem() + ToolItem(5) + ToolItem(70000)), {5, 70000}},
      {"none", Record(HitItem() + HitItem()), {}},
      // The long item's words hold 37 in their bytes; the walk steps over them.
      {"code 37 inside a long item", Record(LongItem()), {}},
      {"a tool item cut by the record's end", Record(HitItem() + ToolItem(9).substr(0, 4)), {}},
  };
  for (const Case& c : cases) {
    SourceFile file;
    // The temporary from Source lives until the parse call has returned, so the pointer into it
    // stays valid for the call.
    ASSERT_TRUE(ParseSourceFile(reinterpret_cast<const uint8_t*>(Source(1, c.record).data()), 256 + c.record.size(), file).ok())
        << c.what;
    EXPECT_EQ(file.records[0].ToolNumbers(), c.tools) << c.what;
  }
}

TEST_F(CommonLineFilesTest, SourceFileWrittenKeepsTheHeaderAndCountsItsRecords) {
  SourceFile file;
  file.header[0] = 7;
  file.header[2] = 99;  // replaced by the number of records
  // Items are given as 16-bit words, so the tool number takes two of them, low word first: 21, 0
  // is tool 21, and 70000 would be 4464, 1.
  file.records.push_back(MakeSourceRecord({{kToolItemCode, 21, 0}, {1, 10, 20}}));
  file.records.push_back(MakeSourceRecord({{1, 5, 5}}));
  ASSERT_TRUE(WriteSourceFile("C:\\SRC\\B.SRC", file));
  std::string expected = Source(2, Record(ToolItem(21) + HitItem()) + Record(I16(1) + I16(5) + I16(5)));
  expected[0] = 7;
  EXPECT_EQ(ReadDos("C:\\SRC\\B.SRC"), expected);
  // Five long items need 4 + 5 * 42 = 214 bytes. Just the code of each is given here, so the words
  // left out must count towards the length too; five bare codes would fit.
  EXPECT_TRUE(MakeSourceRecord(std::vector<std::vector<int16_t>>(5, {kLongItemCode})).bytes.empty()) << "past 184 bytes";
  // The record now has 11 bytes while its length byte says 10. The writer must refuse it without
  // touching the file already there.
  file.records[1].bytes.push_back(0);  // the length byte no longer matches
  EXPECT_FALSE(WriteSourceFile("C:\\SRC\\B.SRC", file));
  EXPECT_EQ(ReadDos("C:\\SRC\\B.SRC"), expected);
}

// A list that ends before its count gives no pairs at all, even if those present are good, unlike
// a source file, which keeps its earlier records. A missing file has its own status, apart from
// one that cannot be parsed.
TEST_F(CommonLineFilesTest, ToolReassignmentListsAreReadToTheirCountOrRefused) {
  std::string ninetyNine = "99\n";
  for (int i = 1; i <= 99; ++i) ninetyNine += Format("%d %d\n", i, i + 100);
  struct Case {
    const char* what;
    std::string text;
    bool read;
    size_t pairs;
  };
  const Case cases[] = {
      {"two pairs", "2\n21 1\n23 4\n", true, 2},
      {"Windows line ends", "1\r\n21 1\r\n", true, 1},
      {"no pairs", "0\n", true, 0},
      {"the capacity", ninetyNine, true, 99},
      {"one beyond it", "100\n", false, 0},
      {"a negative count", "-1\n", false, 0},
      {"fewer pairs than counted", "3\n21 1\n23 4\n", false, 0},
      {"a pair without its new number", "1\n21\n", false, 0},
      {"a count that is no number", "two\n", false, 0},
      {"an empty file", "", false, 0},
  };
  for (const Case& c : cases) {
    WriteDos("C:\\SRC\\P.KlpToolAsin", c.text);
    std::vector<ToolPair> pairs;
    EXPECT_EQ(ReadToolPairs("C:\\SRC\\P.KlpToolAsin", pairs), c.read ? ToolListStatus::kRead : ToolListStatus::kReadFailed)
        << c.what;
    EXPECT_EQ(pairs.size(), c.pairs) << c.what;
  }
  std::vector<ToolPair> pairs;
  EXPECT_EQ(ReadToolPairs("C:\\SRC\\MISSING.KlpToolAsin", pairs), ToolListStatus::kOpenFailed);
  ASSERT_TRUE(WriteToolPairs("C:\\SRC\\W.KlpToolAsin", {{21, 1}, {23, 4}}));
  EXPECT_EQ(ReadDos("C:\\SRC\\W.KlpToolAsin"), "2\n21 1\n23 4\n");
  EXPECT_EQ(Reassigned({{21, 1}, {21, 9}}, 21), 1) << "the first pair that matches";
  // A tool that is not in the list keeps its own number.
  EXPECT_EQ(Reassigned({{21, 1}}, 5), 5);
}

// The defaults make a valid file: a part section and then sections numbered from 1, each with an
// entry of nine numbers. Passing another entry breaks just that line.
std::string KlpText(int patterns, const char* entry = "1,2,1,0,0,0,0,0,0") {
  std::string text = "[Part]\nGrowthX=0.29\nGrowthY=-0.1\nWidth=240\nHeight=120\n";
  for (int i = 1; i <= patterns; ++i) text += Format("[Pattern %d]\nEntry=%s\nTools=21,5\nPitch=240,120\n", i, entry);
  return text;
}

TEST_F(CommonLineFilesTest, KlpFilesAreReadOrRefusedWithTheReason) {
  struct Case {
    const char* what;
    std::string text;
    bool read;
    size_t patterns;
  };
  // A file may have at most 16 patterns. The case without GrowthX has its other part values, so
  // the absent key is what refuses it.
  const Case cases[] = {
      {"two patterns", KlpText(2), true, 2},
      {"the capacity", KlpText(16), true, 16},
      {"one beyond it", KlpText(17), false, 0},
      {"an entry of eight numbers", KlpText(1, "1,2,1,0,0,0,0,0"), false, 0},
      {"an entry that is no number", KlpText(1, "x,2,1,0,0,0,0,0,0"), false, 0},
      {"no growth", "[Part]\nGrowthY=0\nWidth=1\nHeight=1\n", false, 0},
      {"not INI", "GrowthX\n", false, 0},
  };
  for (const Case& c : cases) {
    suite::KlpFile file;
    std::string error;
    EXPECT_EQ(suite::ParseKlpFile(c.text, file, error), c.read) << c.what;
    EXPECT_EQ(file.patterns.size(), c.patterns) << c.what;
    // The error text must be empty exactly when the file was read.
    EXPECT_EQ(error.empty(), c.read) << c.what << ": " << error;
  }
  suite::KlpFile file;
  std::string error;
  ASSERT_TRUE(suite::ParseKlpFile(KlpText(1), file, error));
  EXPECT_DOUBLE_EQ(file.growthX, 0.29);
  EXPECT_DOUBLE_EQ(file.growthY, -0.1);
  EXPECT_EQ(file.patterns[0].tools, (std::vector<int32_t>{21, 5}));
  // Writing the parsed file and parsing it again must keep the values, so a fraction such as 0.29
  // has to survive its way through text.
  suite::KlpFile again;
  ASSERT_TRUE(suite::ParseKlpFile(suite::SerialiseKlpFile(file), again, error)) << error;
  EXPECT_EQ(again.patterns[0].entry, file.patterns[0].entry);
  EXPECT_DOUBLE_EQ(again.growthX, 0.29);
}

}  // namespace
}  // namespace talmiro::tools
