/*
 * Checks the way from a part's NCD program and UTL tool list to its setup sheet, together with the
 * tool outlines the sheet needs. The fixture puts PART7's files, the LOUVR outline and the part's
 * QDB entry in place; WriteSetupSheet then reads the tools, finds or makes their outlines and
 * writes the sheet. The part list, the injected faults and the queued dialogs are set before the
 * call that uses them. Tests without the fixture cover the steps that need no files: outline
 * extents, tool names, size conversion and outline text.
 */
#include "tools/setup_sheet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "exchange/missing_special_tool_dialog.h"
#include "exchange/qdb_parts.h"
#include "platform/fault_injection.h"
#include "run/engine_files_support.h"
#include "tools/outline_text.h"
#include "tools/spo_outline.h"
#include "tools/tool_file_name.h"
#include "tools/utl_file.h"

namespace talmiro::tools {
namespace {

constexpr const char* kNcd = "C:\\ZELTA\\INP\\~NC\\PART7.ncd";
constexpr const char* kUtl = "C:\\ZELTA\\INP\\~NC\\PART7.utl";
constexpr const char* kSheet = "C:\\ZELTA\\INP\\~QDB\\PART7.NC";

class SetupSheetTest : public testing::EngineFilesTest {
 protected:
  void SetUp() override {
    EngineFilesTest::SetUp();
    platform::MakeFolders("C:\\ZELTA\\INP\\~NC");
    platform::MakeFolders("C:\\ZELTA\\INP\\~QDB");
    WriteDos(kNcd, Fixture("PART7.NCD"));
    WriteDos(kUtl, Fixture("PART7.UTL"));
    // The louver is a special tool whose outline cannot be made from its size, so it has to be in
    // the folder beforehand. Without it WriteSetupSheet opens the missing tool dialog.
    std::vector<OutlineElement> louver;
    std::string error;
    ASSERT_TRUE(ParseOutlineText(Fixture("LOUVR.TXT"), louver, error)) << error;
    ASSERT_TRUE(WriteSpoFile("C:\\ZELTA\\PERM\\LOUVR.SPO", louver));
    // The name is in small letters while the tests ask for "PART7", so the match must ignore case.
    exchange::QdbParts() = {{"part7", "SPC", "QZ2510", 2438000, 1219000, 1200, ""}};
  }
  // The part list is shared by the whole process, so it is emptied for the next test.
  void TearDown() override { exchange::QdbParts().clear(); }
  static std::string Fixture(const char* name) {
    return testing::ReadHostFile(testing::FixturePath(std::string("setup/") + name));
  }
  ui::RecordingUi& ui() { return inst.ui(); }
};

TEST_F(SetupSheetTest, UtlToolLinesFillTheToolRecords) {
  UtlTools tools;
  // Starting at -1 shows that the reader sets the count itself.
  int count = -1;
  ASSERT_EQ(NsReadUtlFile(kUtl, count, tools), 1);
  ASSERT_EQ(count, 9) << "type 16 and the line beginning with 4 are left out";
  // Two lines are left out but only the invalid type is reported; the line beginning with 4 is
  // passed over silently.
  EXPECT_EQ(ui().Texts(), std::vector<std::string>{"NsReadUtlFile() - invalid tool type detected"});
  const config::_tools& ro = tools[0];
  EXPECT_EQ(ro.station(), 101);
  EXPECT_EQ(ro.sizeLetter(), 'C');
  EXPECT_EQ(ro.shape(), "RO");
  // Sizes are in thousandths of a millimetre, so this is 10 mm. Angles use the same scale, 90000
  // for 90 degrees.
  EXPECT_EQ(ro.sizeX(), 10000);
  EXPECT_EQ(ro.ynFlag(), 'N');
  EXPECT_EQ(ro.numberText(), "0");
  EXPECT_EQ(tools[1].angle(), 90000);
  EXPECT_EQ(tools[2].shape(), "CR");
  EXPECT_EQ(tools[2].sizeY(), 12000) << "size 2 of CR is size 1";
  EXPECT_EQ(tools[2].radius(), 2000);
  EXPECT_EQ(tools[3].sizeX(), 3250);
  EXPECT_EQ(tools[5].specialName(), "LOUVR");
  EXPECT_EQ(tools[6].specialName(), "");
  EXPECT_EQ(tools[7].ynFlag(), 'Y');
  EXPECT_EQ(tools[7].numberText(), "12");
  EXPECT_EQ(tools[7].extraValue(), 200);
  EXPECT_EQ(tools[8].autoIndex(), 'A');
  EXPECT_EQ(tools[8].sizeLetter(), 'A') << "an auto-index L becomes A";

  ui().Clear();
  EXPECT_EQ(NsReadUtlFile("C:\\ZELTA\\INP\\~NC\\NONE.utl", count, tools), 0);
  // The count still held 9 from the first file, so a file that cannot be opened must reset it.
  EXPECT_EQ(count, 0);
  EXPECT_EQ(ui().Texts(), std::vector<std::string>{"Fail to open .UTL file for reading: C:\\ZELTA\\INP\\~NC\\NONE.utl"});
}

TEST_F(SetupSheetTest, UtlLinesWrittenReadBackTheSameTools) {
  UtlTools tools;
  int count = 0;
  ASSERT_EQ(NsReadUtlFile(kUtl, count, tools), 1);
  // UtlToolLine gives a tool's line only, so the head line is added here.
  std::string text = "UTL\n";
  for (int i = 0; i < count; ++i) text += UtlToolLine(tools[static_cast<size_t>(i)]);
  WriteDos("C:\\ZELTA\\INP\\~NC\\BACK.utl", text);
  UtlTools back;
  int backCount = 0;
  ASSERT_EQ(NsReadUtlFile("C:\\ZELTA\\INP\\~NC\\BACK.utl", backCount, back), 1);
  ASSERT_EQ(backCount, count);
  for (int i = 0; i < count; ++i) {
    const auto& a = tools[static_cast<size_t>(i)];
    const auto& b = back[static_cast<size_t>(i)];
    // Values the reader has already adjusted, such as letter A for an auto-index L or size 2 of a
    // CR tool, must come through a second reading unchanged.
    EXPECT_EQ(std::make_tuple(a.station(), a.sizeLetter(), a.shape(), a.sizeX(), a.sizeY(), a.radius(), a.angle(),
                              a.specialName(), a.ynFlag(), a.numberText(), a.autoIndex(), a.extraValue()),
              std::make_tuple(b.station(), b.sizeLetter(), b.shape(), b.sizeX(), b.sizeY(), b.radius(), b.angle(),
                              b.specialName(), b.ynFlag(), b.numberText(), b.autoIndex(), b.extraValue()))
        << "tool " << i;
  }
}

TEST_F(SetupSheetTest, TheSheetIsWrittenByteForByte) {
  ASSERT_EQ(WriteSetupSheet(kNcd, kUtl, kSheet, "PART7"), kSheetWritten);
  EXPECT_EQ(ReadDos(kSheet), Fixture("PART7.SHEET"));
  // The nameless SE tool is reported and left out; the tap's and the burring tool's outlines are made.
  EXPECT_EQ(ui().Texts(), (std::vector<std::string>{"NsReadUtlFile() - invalid tool type detected",
                                                     "Used tool: SE does not have special tool name"}));
  int32_t x = 0;
  int32_t y = 0;
  // Both outlines are created by the call above and named from the tool's size: 3250 stays whole
  // in TP3250, while 4000 is shortened in EX40. Each is as wide as it is high.
  EXPECT_EQ(ReadOutlineSize("C:\\ZELTA\\PERM\\TP3250.SPO", x, y), 1);
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(3250, 3250));
  EXPECT_EQ(ReadOutlineSize("C:\\ZELTA\\PERM\\EX40.SPO", x, y), 1);
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(4000, 4000));
}

TEST_F(SetupSheetTest, SkipCancelAndFailuresLeaveNoOutput) {
  // The louver's outline is missing: the missing special tool dialog decides.
  platform::DeleteFile("C:\\ZELTA\\PERM\\LOUVR.SPO");
  struct Case {
    int press;  // the dialog's button
    int result;
  };
  for (const Case& c : {Case{exchange::MissingSpecialToolDialog::kIdSkip, kSheetSkipped},
                        Case{ui::kIdCancel, kSheetFailed}}) {
    // One answer is queued for one call. The lambda may hold `c` by reference because the dialog
    // runs inside WriteSetupSheet, in the same pass of the loop.
    ui().QueueDialog("QDB Load - Missing Special Tool File", [&c](ui::Dialog& d) { d.Press(c.press); });
    EXPECT_EQ(WriteSetupSheet(kNcd, kUtl, kSheet, "PART7"), c.result);
    EXPECT_FALSE(DosExists(kSheet));
  }
  // OK takes the sizes typed in millimetres.
  ui().QueueDialog("QDB Load - Missing Special Tool File", [](ui::Dialog& d) {
    d.At(exchange::MissingSpecialToolDialog::kIdSizeX).text = "61.5";
    d.At(exchange::MissingSpecialToolDialog::kIdSizeY).text = "8";
    d.Press(ui::kIdOk);
  });
  ASSERT_EQ(WriteSetupSheet(kNcd, kUtl, kSheet, "PART7"), kSheetWritten);
  // The typed 61.5 and 8 reach the sheet as millimetres with three decimals, so the sizes from the
  // dialog stand in for the missing outline.
  EXPECT_NE(ReadDos(kSheet).find("(T106, SP, 61.500 x 8.000, A0.000, LOUVR)\n"), std::string::npos);

  ui().Clear();
  // The name "OTHER" has no entry in the part list, and that alone ends the call.
  EXPECT_EQ(WriteSetupSheet(kNcd, kUtl, "C:\\ZELTA\\INP\\~QDB\\OTHER.NC", "OTHER"), kSheetFailed);
  EXPECT_EQ(ui().Texts().back(), "File cannot convert: \nNot match name between qdb & NCD file ");

  ui().Clear();
  // The sheet from the OK case is still there and would hide whether the failing run leaves one
  // behind.
  platform::DeleteFile(kSheet);
  exchange::QdbParts() = {{"PART7", "SPC", "QZ2510", 0, 0, 1200, ""}};
  // With an outline for LOUVR back in place no dialog comes up and the run gets as far as writing.
  ASSERT_TRUE(WriteSpoFile("C:\\ZELTA\\PERM\\LOUVR.SPO", {OutlineElement{kOutlineLine, {0, 0, 10, 10, 0, 0, 0}}}));
  // The third write fails, when part of the sheet may already be on disk. The file must be gone
  // afterwards, so that a cut-off sheet is not taken for a finished one.
  platform::Faults().FailNth(platform::FaultOp::kWrite, 3, 28 /* ENOSPC */, "PART7.NC");
  EXPECT_EQ(WriteSetupSheet(kNcd, kUtl, kSheet, "PART7"), kSheetFailed);
  EXPECT_FALSE(DosExists(kSheet));
  ASSERT_FALSE(ui().Texts().empty());
  EXPECT_NE(ui().Texts().back().find("No space left on device"), std::string::npos) << ui().Texts().back();
}

TEST(OutlineSize, ExtentsComeFromTheSegmentsAndArcsExactly) {
  const int32_t r = 100000;  // 10 mm in outline units
  struct Case {
    const char* what;
    std::vector<OutlineElement> outline;
    int64_t width, height;
  };
  // Start and end points are worked out from the radius and angle alone. All arcs below have their
  // centre at 0, 0, where an offset from the centre and a position are the same number.
  const auto arc = [](int32_t cx, int32_t cy, double from, double to, int32_t radius) -> OutlineElement {
    const auto at = [radius](double degrees, bool y) {
      const double a = degrees * M_PI / 180.0;
      return static_cast<int32_t>(std::lround(radius * (y ? std::sin(a) : std::cos(a))));
    };
    return OutlineElement{kOutlineArc, {cx, cy, at(from, false), at(from, true), at(to, false), at(to, true), radius}};
  };
  // Equal start and end angles mean a full circle. An arc's extent includes each axis it crosses:
  // from 300 to 60 degrees x runs from half the radius to the full radius, giving r / 2. The
  // turned rectangle spans x from -25000 to 86603, which makes 111603. In the last case a box
  // started at 0, 0 would report 300000 in place of 100000.
  const std::vector<Case> cases{
      {"a full circle of radius 5 mm", {arc(0, 0, 0, 0, 50000)}, 100000, 100000},
      // Between 89.5 and 90.4 degrees the arc passes its top: a walk in whole degrees misses it.
      {"an arc crossing the y axis", {arc(0, 0, 89.5, 90.4, 10000000)}, 157078, 381},
      {"an arc over three quarters", {arc(0, 0, 0, 270, r)}, 2 * r, 2 * r},
      {"an arc from 300 to 60 degrees across 0", {arc(0, 0, 300, 60, r)}, r / 2, 173206},
      {"a rectangle turned 30 degrees",
       {OutlineElement{kOutlineLine, {0, 0, 86603, 50000, 0, 0, 0}},
        OutlineElement{kOutlineLine, {86603, 50000, 61603, 93301, 0, 0, 0}},
        OutlineElement{kOutlineLine, {61603, 93301, -25000, 43301, 0, 0, 0}},
        OutlineElement{kOutlineLine, {-25000, 43301, 0, 0, 0, 0, 0}}},
       111603, 93301},
      {"points all far beyond the start values", {OutlineElement{kOutlineLine, {200000, 200000, 300000, 250000, 0, 0, 0}}},
       100000, 50000},
  };
  for (const Case& c : cases) {
    int64_t width = 0;
    int64_t height = 0;
    ASSERT_TRUE(OutlineExtents(c.outline, width, height)) << c.what;
    // Arc points are rounded to whole units, so the extents may be off by up to two units.
    EXPECT_NEAR(static_cast<double>(width), static_cast<double>(c.width), 2.0) << c.what;
    EXPECT_NEAR(static_cast<double>(height), static_cast<double>(c.height), 2.0) << c.what;
  }
  int64_t width = 0;
  int64_t height = 0;
  EXPECT_FALSE(OutlineExtents({OutlineElement{1, {}}}, width, height)) << "type 1 cannot be measured";
}

TEST_F(SetupSheetTest, BrokenSpoFilesAreNotMeasured) {
  // Builds a file of 32 bytes: a two-byte count, a two-byte element type and seven four-byte
  // values, each low byte first. The string lengths are given because the text would otherwise end
  // at its first zero byte.
  const std::string circle = [] {
    std::string b = std::string("\x01\x00", 2) + std::string("\x66\x00", 2);  // one arc
    for (int32_t v : {0, 0, 50000, 0, 50000, 0, 50000}) {
      for (int s = 0; s < 32; s += 8) b += static_cast<char>((static_cast<uint32_t>(v) >> s) & 0xff);
    }
    return b;
  }();
  struct Case {
    const char* what;
    std::string bytes;
    int result;
  };
  // The count is read as a signed number, so ff ff is -1, and 01 02 is 513, one above the limit.
  // Both keep the valid element behind them, so the count alone is at fault.
  const std::vector<Case> cases{
      {"one circle", circle, 1},
      {"cut short", circle.substr(0, 20), 0},
      {"count 0", std::string("\x00\x00", 2), 0},
      {"negative count", std::string("\xff\xff", 2) + circle.substr(2), 0},
      {"513 elements", std::string("\x01\x02", 2) + circle.substr(2), 0},
      {"empty", "", 0},
  };
  for (const Case& c : cases) {
    WriteDos("C:\\ZELTA\\PERM\\T.SPO", c.bytes);
    // Starting at -1 shows that a failed reading sets the sizes to 0 and does not leave them
    // alone.
    int32_t x = -1;
    int32_t y = -1;
    EXPECT_EQ(ReadOutlineSize("C:\\ZELTA\\PERM\\T.SPO", x, y), c.result) << c.what;
    // The circle is 100000 outline units wide, and the size comes back in thousandths of a
    // millimetre, ten times coarser.
    EXPECT_EQ(x, c.result ? 10000 : 0) << c.what;
  }
}

TEST(GeneratedToolName, TapsAndBurringToolsWithoutANameAreNamedBySize) {
  // When the next-to-last digit is 0 the last two digits are dropped: 3000 becomes 30, while 3250
  // has a 5 there and stays whole.
  EXPECT_EQ(GeneratedToolName(14, 3000), "TP30");
  EXPECT_EQ(GeneratedToolName(14, 3250), "TP3250");
  EXPECT_EQ(GeneratedToolName(11, 4000), "EX40");
  EXPECT_EQ(GeneratedToolName(14, 500), "TP5") << "the rule cuts at any next-to-last 0";
}

TEST(ToolFileName, OnlyPlainShortNamesBecomeFiles) {
  // Eight characters are the limit. Device names are refused in any case and also with an
  // extension, as in COM9.X, but COM10 is not a device name. The length given for the last entry
  // covers its control character.
  for (const auto& [name, ok] : std::vector<std::pair<std::string, bool>>{
           {"LOUVR", true}, {"TP3250", true}, {"ABCDEFGH", true}, {"ABCDEFGHI", false}, {"", false},
           {"..", false}, {"A/B", false}, {"A\\B", false}, {"C:X", false}, {".HIDE", false},
           {"CON", false}, {"nul", false}, {"LPT1", false}, {"COM9.X", false}, {"COM10", true},
           {std::string("A\x01", 2), false}}) {
    EXPECT_EQ(IsToolFileName(name), ok) << name;
  }
}

TEST(MissingToolSizes, MillimetresAndInchesConvertFromThousandthsOfAMillimetre) {
  EXPECT_EQ(exchange::SizeForDisplay(10000, false), "10.000");
  EXPECT_EQ(exchange::SizeForDisplay(25400, true), "1.0000");
  int32_t t = 0;
  ASSERT_TRUE(exchange::SizeFromDisplay("10", false, t));
  EXPECT_EQ(t, 10000);
  // 0.3937 inch is 9999.98 thousandths of a millimetre, so the conversion has to round; cutting
  // would give 9999.
  ASSERT_TRUE(exchange::SizeFromDisplay("0.3937", true, t));
  EXPECT_EQ(t, 10000);
  // 999 mm is the largest size accepted, and a thousandth more is refused.
  ASSERT_TRUE(exchange::SizeFromDisplay("999", false, t));
  EXPECT_FALSE(exchange::SizeFromDisplay("999.001", false, t));
  EXPECT_FALSE(exchange::SizeFromDisplay("-1", false, t));
  EXPECT_FALSE(exchange::SizeFromDisplay("1,5", false, t));
}

TEST(OutlineText, ParsesLinesAndArcsAndNamesTheBadLine) {
  std::vector<OutlineElement> elements;
  std::string error;
  // Comment lines, blank lines, a carriage return at the end and a comment after the values are
  // all accepted.
  ASSERT_TRUE(ParseOutlineText("# comment\n\nLINE 0 0 10 0\r\nARC 0 0 5 0 0  # circle\n", elements, error)) << error;
  ASSERT_EQ(elements.size(), 2u);
  // Ten millimetres become 100000 units. An arc's radius is third in the text but last of the
  // seven stored values.
  EXPECT_EQ(elements[0].values[2], 100000);
  EXPECT_EQ(elements[1].values[6], 50000);
  for (const auto& [text, message] : std::vector<std::pair<std::string, std::string>>{
           {"LINE 0 0 1\n", "Line 1: expected LINE x1 y1 x2 y2 or ARC cx cy r a1 a2"},
           {"\nCIRCLE 0 0 1\n", "Line 2: expected LINE x1 y1 x2 y2 or ARC cx cy r a1 a2"},
           {"LINE 0 0 1 x\n", "Line 1: \"x\" is not a number of millimetres or degrees"},
           {"ARC 0 0 0 0 0\n", "Line 1: expected LINE x1 y1 x2 y2 or ARC cx cy r a1 a2"},
           {"LINE 0 0 1e9 0\n", "Line 1: \"1e9\" is not a number of millimetres or degrees"},
           {"# nothing\n", "The outline has no elements"}}) {
    EXPECT_FALSE(ParseOutlineText(text, elements, error)) << text;
    EXPECT_EQ(error, message) << text;
  }
  std::string full;
  for (int i = 0; i < kMaxOutlineElements; ++i) full += "LINE 0 0 1 1\n";
  EXPECT_TRUE(ParseOutlineText(full, elements, error));
  EXPECT_FALSE(ParseOutlineText(full + "LINE 0 0 1 1\n", elements, error));
  EXPECT_EQ(error, "Line 513: an outline holds at most 512 elements");
}

}  // namespace
}  // namespace talmiro::tools
