/*
 * Checks the printed parts list in two stages. The first tests build a table by hand and compare
 * the listing text, with a fixed date, against stored pages or single columns. The later ones run
 * the whole print command on the shared parts table: it writes the listing to the temporary
 * folder, then calls the text printer, which is replaced here by one that records its arguments
 * and returns a chosen exit code.
 */
#include "entry/parts_list_print.h"

#include <gtest/gtest.h>

#include <regex>

#include "config/folder_paths.h"
#include "config/system_folders.h"
#include "platform/dos_path.h"
#include "platform/file_system.h"
#include "support/test_installation.h"

namespace talmiro::entry {
namespace {

using testing::FixturePath;
using testing::ReadHostFile;
using testing::TestInstallation;

// One table row in a form that fits on a line. Values are given by position, so the order of the
// fields matters to every caller. The common-line field takes either a letter such as 'Y' or a
// pattern number.
struct Row {
  const char* path;
  const char* partsNo;
  int quantity;
  int nested;
  uint8_t commonLine;
  int bin;
  int priority;
  int rotation;
  char cutSequence;
  const char* material;
  int thickness;
  const char* machine;
};

void Add(PartsTable& table, const Row& r) {
  // The old count is the index of the new row, and the same step raises the count.
  PartEntry& row = table.rows[static_cast<size_t>(table.count++)];
  row.filePath = r.path;
  row.set_partsNo(r.partsNo);
  row.set_quantity(r.quantity);
  row.set_nested(r.nested);
  row.set_commonLine(r.commonLine);
  row.set_bin(static_cast<int16_t>(r.bin));
  row.set_priority(static_cast<uint8_t>(r.priority));
  row.set_rotation(static_cast<uint8_t>(r.rotation));
  row.set_cutSequence(r.cutSequence);
  row.set_material(r.material);
  row.set_thickness(r.thickness);
  row.set_machine(r.machine);
}

TEST(PartsListing, OnePageWithTheFileNameRule) {
  PartsTable table;
  // 7 characters; 13 characters end in ">" at the 12th; 12 characters after a drive stay.
  Add(table, {"C:\\PARTS\\BRACKET", "BRK-1", 10, 4, 'Y', 3, 2, 1, 'P', "SPC", 1200, "px2510"});
  Add(table, {"C:\\PARTS\\ABCDEFGHIJKLM", "PL 2", 1, 0, 0, 12, 0, 2, '\0', "AL", 2010, "PX2510"});
  // The common-line value here is the number 5, not the character '5'.
  Add(table, {"D:ABCDEFGHIJKL", "", 1000, 0, 5, 0, 9, 0, 'O', "SS304", 800, "PX2510"});
  EXPECT_EQ(PartsListingText(table, Tab::kRegular, "05/01/24"),
            ReadHostFile(FixturePath("print/one_page.txt")));
}

TEST(PartsListing, FiftyOneRowsMakeTwoPages) {
  PartsTable table;
  std::vector<std::string> names;
  for (int i = 1; i <= 51; ++i) names.push_back(std::to_string(i));
  for (const std::string& n : names) {
    const std::string path = "C:\\PARTS\\P" + n;
    const std::string partsNo = "N" + n;
    // The row borrows the characters of both local strings, which live until Add has returned.
    Add(table, {path.c_str(), partsNo.c_str(), std::stoi(n), 0, 'N', 0, 0, 0, 'P', "SPC", 1200,
                "PX2510"});
  }
  const std::string twoPages = ReadHostFile(FixturePath("print/two_pages.txt"));
  EXPECT_EQ(PartsListingText(table, Tab::kRegular, "05/01/24"), twoPages);

  // 50 rows are one page: the same text up to the page break.
  table.count = 50;
  // The expected text stops before the form feed, so a full page of 50 rows must not end in a page
  // break of its own.
  EXPECT_EQ(PartsListingText(table, Tab::kRegular, "05/01/24"),
            twoPages.substr(0, twoPages.find('\f')));
}

TEST(PartsListing, CommonLinePatternTypes) {
  // The position in this list is the pattern number. Type 0 prints the same "N" as a row without a
  // common line.
  const char* const expected[] = {"N   ", "Xs  ", "Ys  ", "XYs ", "Xm  ",
                                  "XmYs", "Ym  ", "YmXs", "XmYm"};
  for (uint8_t type = 0; type <= 8; ++type) {
    PartsTable table;
    Add(table, {"P", "", 0, 0, type, 0, 0, 0, 'P', "SPC", 0, "M"});
    const std::string text = PartsListingText(table, Tab::kRegular, "05/01/24");
    // The last line that begins with row number 1 is the part; the + 1 steps over the newline that
    // was part of the search.
    const std::string line = text.substr(text.rfind("\n  1 ") + 1);
    // The widths before the pattern are row number 4, file name 13, parts number 20, quantity 4
    // and nested 5, so it starts at column 46 and takes four characters.
    EXPECT_EQ(line.substr(4 + 13 + 20 + 4 + 5, 4), expected[type]) << int{type};
  }
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t begin = 0;
  // A line counts only when a newline ends it; text after the last newline is dropped, and an
  // empty text gives no lines.
  for (size_t end; (end = text.find('\n', begin)) != std::string::npos; begin = end + 1) {
    lines.push_back(text.substr(begin, end - begin));
  }
  return lines;
}

class RecordingPrinter : public TextPrinter {
 public:
  int StartAndWait(std::string_view program, std::string_view argument1,
                   std::string_view argument2) override {
    calls.push_back(std::string(program) + " " + std::string(argument1) + " " +
                    std::string(argument2));
    return exitCode;
  }
  std::vector<std::string> calls;
  int exitCode = 0;
};

class PrintCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config::NsLoadFolders();
    config::NsComputeDataFilePaths();
    // The print command keeps a pointer to this fixture's member, so TearDown has to take it back
    // before the fixture is destroyed.
    SetTextPrinter(&printer_);
  }
  void TearDown() override { SetTextPrinter(nullptr); }
  std::string ListingHostPath() {
    // The command works with DOS paths, while the tests open the file directly and need its place
    // on the host.
    return platform::Dos().Resolve(config::NsTempPath("NstPrint.txt")).host;
  }

  TestInstallation inst_;
  RecordingPrinter printer_;
};

TEST_F(PrintCommandTest, EmptyTableIsNotPrinted) {
  // 0 means that nothing was printed; here a message tells the operator why.
  EXPECT_EQ(PrintPartsEntry(), 0);
  EXPECT_EQ(inst_.ui().Texts(), std::vector<std::string>{"No Print Data !! "});
  EXPECT_TRUE(printer_.calls.empty());
}

TEST_F(PrintCommandTest, WritesTheListingAndStartsThePrinter) {
  Add(Parts().active(), {"C:\\PARTS\\A", "A", 1, 0, 'N', 0, 0, 0, 'P', "SPC", 1200, "px2510"});
  // Far longer than the new listing, so old text left behind by an overwrite without truncation
  // would show as well.
  testing::WriteHostFile(ListingHostPath(), std::string(5000, 'x'));  // replaced, not appended

  EXPECT_EQ(PrintPartsEntry(), 1);
  const std::string path = config::NsTempPath("NstPrint.txt");
  EXPECT_EQ(printer_.calls, std::vector<std::string>{"printtext " + path + " /p"});
  // Printing also changes the table: the machine name is put in capitals in the row itself, not
  // just on paper.
  EXPECT_EQ(Parts().row(0).machine(), "PX2510");
  const std::vector<std::string> lines = Lines(ReadHostFile(ListingHostPath()));
  ASSERT_EQ(lines.size(), 6u);
  // The command prints the current date, so only its form can be checked, along with the exact
  // number of dashes under the title.
  EXPECT_TRUE(std::regex_match(lines[1], std::regex("DATE: \\d\\d/\\d\\d/\\d\\d {16}-{18} {5}")))
      << lines[1];
  EXPECT_EQ(lines[5], "  1 A            A                      1   0 N    0 0 N P SPC    1.200 PX2510");
  EXPECT_TRUE(inst_.ui().Texts().empty());
}

// A printer that fails says so, and where the listing is; one that cannot be started has
// been reported by the launcher already.
TEST_F(PrintCommandTest, AFailedPrintIsReportedWithTheListingsPlace) {
  Add(Parts().active(), {"C:\\PARTS\\A", "A", 1, 0, 'N', 0, 0, 0, 'P', "SPC", 1200, "M"});
  const std::string failed = "Print failed (printtext exit code 1).\nThe parts list is kept in\n" +
                             config::NsTempPath("NstPrint.txt");
  // Exit code 1 comes from a printer that ran and failed, -1 from one that did not start. The
  // result is 1 in both cases, because the listing was written.
  for (const auto& [code, texts] : {std::pair{1, std::vector<std::string>{failed}},
                                    std::pair{-1, std::vector<std::string>{}}}) {
    // Drops the message of the previous round, which would otherwise be counted against this one.
    inst_.ui().Clear();
    printer_.exitCode = code;
    EXPECT_EQ(PrintPartsEntry(), 1);
    EXPECT_EQ(inst_.ui().Texts(), texts);
  }
}

TEST_F(PrintCommandTest, FillerTabPrintsTheFillerRowsUnderItsTitle) {
  Add(Parts().active(), {"C:\\PARTS\\REGULAR", "R", 1, 0, 'N', 0, 0, 0, 'P', "SPC", 1200, "M"});
  Parts().SwitchToFiller();
  // After the switch active() is the filler table, so this row does not join the regular one.
  Add(Parts().active(), {"C:\\PARTS\\FILLER", "F", 1, 0, 'N', 0, 0, 0, 'P', "SPC", 1200, "M"});

  EXPECT_EQ(PrintPartsEntry(), 1);
  const std::vector<std::string> lines = Lines(ReadHostFile(ListingHostPath()));
  // Five heading lines and one part: the regular row must not appear.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "                           FILLER PARTS ENTRY LIST  ");
  EXPECT_TRUE(std::regex_match(lines[1], std::regex("DATE: \\d\\d/\\d\\d/\\d\\d {12}-{25}  ")))
      << lines[1];
  EXPECT_EQ(lines[5].substr(0, 17), "  1 FILLER       ");
}

TEST_F(PrintCommandTest, UnwritableListingStopsSilently) {
  Add(Parts().active(), {"C:\\PARTS\\A", "A", 1, 0, 'N', 0, 0, 0, 'P', "SPC", 1200, "M"});
  // The file has to exist before it can be made read-only.
  testing::WriteHostFile(ListingHostPath(), "old");
  ASSERT_TRUE(platform::MakeReadOnly(config::NsTempPath("NstPrint.txt")));

  // The same 0 as for an empty table, but without a message, and the printer is not called.
  EXPECT_EQ(PrintPartsEntry(), 0);
  EXPECT_TRUE(printer_.calls.empty());
  EXPECT_TRUE(inst_.ui().Texts().empty());
}

}  // namespace
}  // namespace talmiro::entry
