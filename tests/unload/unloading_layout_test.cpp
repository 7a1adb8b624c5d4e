/*
 * Checks how layout lines become the bins of each part, and how a layout is rewritten when the
 * parts list changes. Most tests fill the regular parts table, write the layout file as text, run
 * one step and compare table rows, bin records and messages; the last one runs the whole command.
 * Parts and layout records are program-wide lists, so PartsRead must follow the rows it copies,
 * and ReadKelpLayout must run before KelpLayout() shows what a file holds.
 */
#include "unload/unloading_layout.h"

#include <gtest/gtest.h>

#include "base/format.h"
#include "platform/file_system.h"
#include "run/run_controller.h"
#include "unload/unload_fixture.h"

namespace talmiro::unload {
namespace {

class UnloadingLayoutTest : public UnloadTest {
 protected:
  // KELP_LAYOUT.DAT with these lines after the count line.
  void Layout(const std::vector<std::string>& lines) {
    // The count line is taken from the lines and so agrees with them. Tests of a wrong count write
    // or parse their own text.
    std::string text = Format("%zu\n", lines.size());
    for (const std::string& line : lines) text += line + "\n";
    WriteDos(KelpLayoutPath(), text);
  }
  // KelpParts() as the layout command reads it back: the regular parts' names.
  void PartsRead() {
    KelpParts().clear();
    const entry::PartsTable& table = entry::Parts().regularTable();
    for (int i = 0; i < table.count; ++i) {
      KelpPartRecord part;
      // Order numbers start at 1, and the first field of a layout line refers to the part by this
      // number.
      part.orderNumber = i + 1;
      const std::string& path = table.rows[static_cast<size_t>(i)].filePath;
      // Without a backslash rfind gives npos, and npos + 1 wraps to 0, so the whole path is the
      // name.
      part.partsName = path.substr(path.rfind('\\') + 1);
      KelpParts().push_back(part);
    }
  }
  static std::vector<std::pair<int, int>> BinsOf(const KvlBinRecord& r) {
    std::vector<std::pair<int, int>> bins;
    for (int k = 0; k < r.binCount(); ++k) bins.emplace_back(r.bin(k), r.quantity(k));
    return bins;
  }
};

TEST_F(UnloadingLayoutTest, BinsFromTheLayout) {
  // The fifth field of a line is the quantity and the last one the bin. A part with one usable
  // record gets that bin in its row and no bin record. With several, the row gets 99 for plain
  // names or 98 for names with a co number, and the bins go to a record. Co numbers set the
  // position: P1:2 in bin 6 and P1:1 in bin 3 give bin 3 first, each with the quantity 7.
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    int16_t bin;
    std::vector<std::pair<int, int>> bins;
    std::vector<std::string> messages;
  } cases[] = {
      {"one record: its bin", {"1,P1,G,0,5,0.000,0.000,4"}, 4, {}, {}},
      {"three plain records: 99 in record order",
       {"1,P1,G,0,2,0.000,0.000,2", "1,P1,G,0,2,600.000,0.000,5", "1,P1,G,0,1,0.000,500.000,7"},
       99, {{2, 2}, {5, 2}, {7, 1}}, {}},
      {"co numbers 2 then 1: 98 at their positions", {"1,P1:2,G,0,7,0.000,0.000,6", "1,P1:1,G,0,7,0.000,0.000,3"},
       98, {{3, 7}, {6, 7}}, {}},
      {"duplicate co: reported, the later one wins",
       {"1,P1:1,G,0,7,0.000,0.000,3", "1,P1:1,G,0,7,0.000,0.000,8", "1,P1:2,G,0,7,0.000,0.000,9"},
       98, {{8, 7}, {9, 7}}, {"Internal Error\nKELP_LAYOUT.DAT File Co Number is duplicate"}},
      {"co 16 refused, the others used",
       {"1,P1:16,G,0,7,0.000,0.000,3", "1,P1:1,G,0,7,0.000,0.000,2", "1,P1:2,G,0,7,0.000,0.000,4"},
       98, {{2, 7}, {4, 7}}, {"Internal Error\nKELP_LAYOUT.DAT Co number above 15\nP1:16"}},
      {"co 201 refused", {"1,P1:201,G,0,7,0.000,0.000,3", "1,P1,G,0,7,0.000,0.000,5"}, 5, {},
       {"Internal Error\nKELP_LAYOUT.DAT Co file name is incorrect"}},
      {"bad order numbers skipped", {"0,P1,G,0,1,0,0,2", "3,P1,G,0,1,0,0,2", "1,P1,G,0,5,0,0,9"}, 9, {},
       {"Internal Error\nKELP_LAYOUT.DAT order_number data is incorrect",
        "Internal Error\nKELP_LAYOUT.DAT order_number data is incorrect"}},
      {"no layout file: no bin", {}, 0, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both rows start with bin 12, so the expected 0 for P2 shows that an old bin is cleared when
    // the layout has no line for the part, or when there is no layout file.
    Row(0, "P1", 7, 0, 12);
    Row(1, "P2", 3, 0, 12);
    PartsRead();
    if (c.lines.empty()) std::remove(Host(KelpLayoutPath()).c_str());
    else Layout(c.lines);
    inst.ui().Clear();
    // Refused lines are reported but do not fail the step, so it returns 1 in each case.
    ASSERT_EQ(NsBinMakeFromLayout(), 1);
    EXPECT_EQ(entry::Parts().regularTable().rows[0].bin(), c.bin);
    EXPECT_EQ(entry::Parts().regularTable().rows[1].bin(), 0);
    const std::vector<KvlBinRecord> records = Records();
    if (c.bins.empty()) {
      EXPECT_TRUE(records.empty());
    } else {
      ASSERT_EQ(records.size(), 1u);
      EXPECT_EQ(records[0].fileName(), "P1");
      EXPECT_EQ(BinsOf(records[0]), c.bins);
    }
    EXPECT_EQ(inst.ui().Texts(), c.messages);
  }
}

TEST_F(UnloadingLayoutTest, SixteenPlainRecordsOverflowNothing) {
  Row(0, "P1", 40);
  PartsRead();
  std::vector<std::string> lines;
  // The record has room for 15 bins, so the line for bin 16 is the one that must be refused.
  for (int b = 1; b <= 16; ++b) lines.push_back(Format("1,P1,G,0,2,0.000,0.000,%d", b));
  Layout(lines);
  ASSERT_EQ(NsBinMakeFromLayout(), 1);
  ASSERT_EQ(Records().size(), 1u);
  EXPECT_EQ(Records()[0].binCount(), 15) << "the 15th bin is the last one taken";
  EXPECT_EQ(inst.ui().Texts(), std::vector<std::string>{"Internal Error\nKELP_LAYOUT.DAT more than 15 bins\nP1"});
}

TEST_F(UnloadingLayoutTest, ThePreviousLayoutFollowsTheList) {
  // P1 over two plain records, P2 on co numbers, P3 without a bin any more, GONE no longer listed.
  Row(0, "P2", 9, 2, 98);
  Row(1, "P1", 7, 0, 99);
  Row(2, "P3", 4, 0, 0);
  Layout({"1,P1,OLD,0,1,0.000,0.000,2", "1,P1,OLD,0,1,600.000,0.000,3", "2,P2:1,OLD,0,1,0.000,0.000,4",
          "2,P2:2,OLD,0,1,0.000,0.000,5", "3,P3,OLD,0,4,0.000,0.000,6", "4,GONE,OLD,0,1,0.000,0.000,7"});
  // The work copies are matched to the rows by position, so P2 in row 0 gets ~N001.
  ASSERT_EQ(NsUpdateKelpLayout({"C:\\W\\~N001", "C:\\W\\~N002", "C:\\W\\~N003"}), 1);
  ASSERT_EQ(ReadKelpLayout(), 1);
  std::vector<std::string> lines;
  for (const KelpLayoutRecord& r : KelpLayout()) lines.push_back(KelpLayoutLine(r));
  // P2 has 9 - 2 = 7 left, and each of its co records carries the full 7. P1 divides its 7 over
  // two plain records: 7 / 2 is 3, and the remainder of 1 goes to the first, which makes 4 and 3.
  // The order numbers follow the new rows, and the bins and locations stay. P3 and GONE drop out.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "1,P2:1,C:\\W\\~N001,0,7,0.000,0.000,4", "1,P2:2,C:\\W\\~N001,0,7,0.000,0.000,5",
                       "2,P1,C:\\W\\~N002,0,4,0.000,0.000,2", "2,P1,C:\\W\\~N002,0,3,600.000,0.000,3"}));
}

TEST_F(UnloadingLayoutTest, APartWithOnlyCoRecordsHasNoShareToDivide) {
  Row(0, "P1", 5, 0, 98);
  Layout({"1,P1:1,G,0,1,0,0,4"});
  ASSERT_EQ(ReadKelpLayout(), 1);
  // The part has no plain record, so dividing its quantity by their number would divide by zero.
  // The co record takes the whole 5.
  EXPECT_EQ(Kvl_Modify_Layout(1, "P1", "G", 5), 1);
  EXPECT_EQ(KelpLayout()[0].quantity, 5);
  EXPECT_TRUE(KelpLayout()[0].write);
}

TEST_F(UnloadingLayoutTest, BrokenLayoutLinesNameTheirField) {
  // A line that ends too early is reported by its last field present, because the separator after
  // it is missing: without a bin the error is "y location". A value that is no usable number is
  // reported by its own field. A bad count line fails with an empty error.
  struct Case {
    std::string text;
    bool ok;
    std::string error;
  } cases[] = {
      {"1\n1,P1,G,0,5,1.000,2.000,3\n", true, ""},
      {"1\r\n1,P1,G,0,5,1.000,2.000,3\r\n", true, ""},
      {"0\n", true, ""},
      {"", true, ""},
      {"201\n", false, ""},
      {"-1\n", false, ""},
      {"x\n", false, ""},
      {"1\n1,P1,G,0,5,1.000,2.000\n", false, "y location"},
      {"1\n1,P1,G,0,5,1.000\n", false, "x location"},
      {"1\n1\n", false, "order number"},
      {"2\n1,P1,G,0,5,1.000,2.000,3\n", false, "order number"},
      {"1\nnan,P1,G,0,5,1.000,2.000,3\n", false, "order number"},
      {"1\n1e30,P1,G,0,5,1.000,2.000,3\n", false, "order number"},
      {"1\n1,P1,G,0,5.5,1.000,2.000,3\n", false, "quantity"},
      {"1\n1,P1,G,0,5,inf,2.000,3\n", false, "x location"},
      {"1\n1,P1,G,0,5,1.000,2.000,9e99\n", false, "bin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<KelpLayoutRecord> out;
    const KelpParseResult result = ParseKelpLayout(c.text, out);
    EXPECT_EQ(result.ok, c.ok);
    EXPECT_EQ(result.error, c.error);
  }
  // The parser gives no field name for a bad count, so the reader's own message has to carry the
  // number 201.
  WriteDos(KelpLayoutPath(), "201\n");
  EXPECT_EQ(ReadKelpLayout(), 0);
  EXPECT_EQ(inst.ui().Texts().back(), "File Read Error: \nKELP_LAYOUT.DAT\n" + KelpLayoutPath() +
                                           "\nNumber of Line is incorrect = 201");
}

TEST_F(UnloadingLayoutTest, ThePartsFileRoundTrips) {
  Row(0, "BRACKET", 20, 5);
  Row(1, "lid", 3, 4);
  MzrQuantities()[0].mzrQuantity = 6;
  ASSERT_EQ(WriteKelpParts({"c:\\zelta\\inp\\~sys\\~N001", "c:\\zelta\\inp\\~sys\\~N002"}), 1);
  // The fifth field is what is left to nest: 20 - 5 = 15 for the first part, and 0 instead of 3 -
  // 4 = -1 for the second. Names and paths are written in upper case, and a thickness of 1200
  // becomes 1.200.
  EXPECT_EQ(ReadDos(KelpPartsPath()),
            "2\n"
            "1,BRACKET,C:\\ZELTA\\INP\\~SYS\\~N001,0,15,SPCC,1.200,1.0,1.0,20,6,5\n"
            "2,LID,C:\\ZELTA\\INP\\~SYS\\~N002,0,0,SPCC,1.200,1.0,1.0,3,0,4\n");
  ASSERT_EQ(ReadKelpParts(), 1);
  ASSERT_EQ(KelpParts().size(), 2u);
  EXPECT_EQ(KelpParts()[0].partsName, "BRACKET");
  EXPECT_EQ(KelpParts()[0].quantity, 15);
  EXPECT_EQ(KelpParts()[0].mzrQuantity, 6);
  EXPECT_DOUBLE_EQ(KelpParts()[1].thickness, 1.2);
  // This line has 11 fields where a written one has 12, so the error names the last field that is
  // present.
  WriteDos(KelpPartsPath(), "1\n1,A,B,0,5,SPCC,1.2,1,1,5,0\n");
  EXPECT_EQ(ReadKelpParts(), 0);
  EXPECT_EQ(inst.ui().Texts().back(), "mzr quantity");
}

// The callback is dropped and never called, so a started run stays at the point where starting it
// left it.
class StoppedTimer : public ui::Timer {
 public:
  void Start(int, std::function<void()>) override {}
  void Stop() override {}
  bool running() const override { return false; }
};

TEST_F(UnloadingLayoutTest, TheCommandStopsWhenTheWorkCopiesCannotBeMade) {
  StoppedTimer timer;
  run::RunController controller(timer);
  testing::WritePartProgram("C:\\ZELTA\\INP\\P1", "P1", "SPCC", 1200, "QZ2510");
  Row(0, "P1");
  Row(1, "GONE");  // no part program
  // The list is removed first, so its absence after the failed command shows that the command did
  // not write it.
  platform::DeleteFile(PpreproListPath());
  EXPECT_EQ(UnloadingLayout(controller, {}, {}), 0);
  EXPECT_TRUE(controller.state().idle()) << "no run started";
  EXPECT_FALSE(platform::Exists(PpreproListPath()));
  EXPECT_NE(inst.ui().Texts().back().find("GONE"), std::string::npos) << inst.ui().Texts().back();

  // With every part program there the list names each work copy without its extension.
  testing::WritePartProgram("C:\\ZELTA\\INP\\GONE", "GONE", "SPCC", 1200, "QZ2510");
  // The same controller is used again, which works because the failed command left it idle.
  EXPECT_EQ(UnloadingLayout(controller, {}, {}), 1);
  EXPECT_EQ(ReadDos(PpreproListPath()), "c:\\zelta\\inp\\~SYS\\~N001\nc:\\zelta\\inp\\~SYS\\~N002\n");
  EXPECT_EQ(controller.trace().front(), "main 0") << "the layout run was started";
}

}  // namespace
}  // namespace talmiro::unload
