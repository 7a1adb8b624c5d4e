#include "run/part_program_filter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

#include "platform/fault_injection.h"
#include "run/engine_files_support.h"

namespace talmiro::run {
namespace {

class PartProgramFilterTest : public testing::EngineFilesTest {};

// Every filter runs with both block scans (the same where the processor offers nothing wider).
constexpr BlockScan kScans[] = {BlockScan::kFastest, BlockScan::kBaseline};

TEST_F(PartProgramFilterTest, FiltersLineByLine) {
  const std::string longLine(260, 'X');
  struct Case {
    const char* what;
    std::string in;
    std::string out;
  };
  std::string lines;
  for (int i = 0; i < 655; ++i) lines += std::string(99, 'A') + "\n";
  // The CR of this CR LF is the last byte of the first 64 KiB the filter reads.
  const std::string boundary = lines + std::string(35, 'B') + "\r\nC\rD\r\n\r";
  const std::string boundaryOut = lines + std::string(35, 'B') + "\nC\rD\n\r";
  // The first read ends 36 bytes after `lines`, inside the line that follows.
  const std::string pieceOf254 = std::string(246, 'A') + "T1234567";
  const std::string shortLine = "N1 T1234567 X1\n";
  const Case cases[] = {
      {"CR LF across a read", boundary, boundaryOut},
      {"lone CR at the end of a read", lines + std::string(35, 'B') + "\rT1234567\n",
       lines + std::string(35, 'B') + "\rT123\n"},
      {"long line across a read", lines + "N1 T7654321\n" + std::string(30, 'A') + "T1234567" + std::string(208, 'A') + "T12345679\r\nN2 T7654321\n",
       lines + "N1 T765\n" + std::string(30, 'A') + "T123" + std::string(208, 'A') + "T1239\nN2 T765\n"},
      {"M268 cut by a read", lines + std::string(32, 'B') + "M268\r\nT1234567\nM269\nT7654321\n", lines + "T765\n"},
      {"code cut by a read", lines + std::string(32, 'B') + "T1234567\r\n", lines + std::string(32, 'B') + "T123\n"},
      {"code at the end of the last read", lines + "N1\nN2 T7654321", lines + "N1\nN2 T765"},
      // A line of 253 characters and its line feed is a piece of its own; one more character
      // and the code is at the end of the first piece, the line feed alone in the second.
      {"line as long as a piece", std::string(245, 'A') + "T1234567\n" + shortLine,
       std::string(245, 'A') + "T123\nN1 T123 X1\n"},
      {"code at the end of a piece", pieceOf254 + "\n" + pieceOf254 + "8\n" + shortLine,
       std::string(246, 'A') + "T123\n" + std::string(246, 'A') + "T1238\nN1 T123 X1\n"},
      {"parenthesis after shortened codes", shortLine + std::string(60, 'C') + " T1234567 (A) T7654321\n" + shortLine,
       "N1 T123 X1\n" + std::string(60, 'C') + " T1234567 (A) T7654321\n" + "N1 T123 X1\n"},
      {"other M codes", "N1 M03 T1234567\nM26 T1234567 M2\nM\n", "N1 M03 T123\nM26 T123 M2\nM\n"},
      {"M268 at the end of the file", shortLine + "M268", "N1 T123 X1\n"},
      {"block ended by a long line's first piece", "M268\n" + std::string(250, 'A') + "M269" + std::string(10, 'B') + "T1234567\n",
       std::string(10, 'B') + "T123\n"},
      {"seven-digit tool code", "N10 T1234567 X10\n", "N10 T123 X10\n"},
      {"inside a parenthesised line", "(T1234567)\nN1 (A) T1234567\n", "(T1234567)\nN1 (A) T1234567\n"},
      {"five and eight digits stay", "T12345 T12345678 T1234567 T1\n", "T12345 T12345678 T123 T1\n"},
      {"code at the end of the file", "N2 T7654321", "N2 T765"},
      {"codes back to back and after a T", "T1234567T7654321 TT1112223 T111222x\n", "T123T765 TT111 T111222x\n"},
      {"code at every place in a word", "1234567T1234567\n12345678T12345670T1234567\n",
       "1234567T123\n12345678T12345670T123\n"},
      {"code across a long line's pieces", std::string(250, 'A') + "T1234567\n",
       std::string(250, 'A') + "T1234567\n"},
      {"tool change block", "A\nN5 M268\nT1\nM269\nC\n", "A\nC\n"},
      {"M269 alone", "A\nM269\nB\n", "A\nB\n"},
      {"CR LF read as LF", "N1 T1234567\r\nN2\r\n", "N1 T123\nN2\n"},
      {"empty", "", ""},
      // A line is handed out in pieces of 254 characters: the M268 in the second piece starts a
      // block, the first piece is still written.
      {"long line in pieces", longLine + "M268\nN5\nM269\nN6\n", std::string(254, 'X') + "N6\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteDos("C:\\JOBS\\IN.GCD", c.in);
    for (const BlockScan scan : kScans) {
      SCOPED_TRACE(scan == BlockScan::kFastest ? "fastest scan" : "baseline scan");
      ASSERT_EQ(CopyPartProgram("C:\\JOBS\\IN.GCD", "C:\\JOBS\\OUT.GCD", scan), 1);
      EXPECT_EQ(ReadDos("C:\\JOBS\\OUT.GCD"), c.out);
    }
  }
  EXPECT_TRUE(inst.ui().Texts().empty());
  EXPECT_EQ(inst.ui().waitCursorDepth, 0);
}

// Lines of every length around the piece limit, with tool codes, comments and tool change
// blocks, come out as the piece-by-piece filter writes them.
TEST_F(PartProgramFilterTest, CopyMatchesThePieceFilter) {
  const char* const words[] = {"T1234567", "T12", "M268", "M269", "(C)", "X1.5", "\r\n", "\n",
                               "\r",        "T",   "M2",   "68",   "M03", "N1 T7654321\n", "12345678"};
  std::mt19937 random(7);
  // The last rounds are several reads long.
  for (int round = 0; round < 46; ++round) {
    std::string in;
    const size_t size = round < 40 ? random() % 3000 : 100000 + random() % 100000;
    while (in.size() < size) {
      if (random() % 8 == 0) in += std::string(random() % 300, 'A');
      in += words[random() % std::size(words)];
    }
    std::string text;
    for (size_t i = 0; i < in.size(); ++i)
      if (!(in[i] == '\r' && i + 1 < in.size() && in[i + 1] == '\n')) text += in[i];
    std::string expected;
    bool skipping = false;
    for (size_t at = 0; at < text.size();) {
      const size_t lf = text.find('\n', at);
      const size_t length = std::min(lf == std::string::npos ? text.size() - at : lf + 1 - at, size_t{254});
      FilterProgramPiece(std::string_view(text).substr(at, length), skipping, expected);
      at += length;
    }
    SCOPED_TRACE(round);
    WriteDos("C:\\JOBS\\IN.GCD", in);
    for (const BlockScan scan : kScans) {
      ASSERT_EQ(CopyPartProgram("C:\\JOBS\\IN.GCD", "C:\\JOBS\\OUT.GCD", scan), 1);
      ASSERT_EQ(ReadDos("C:\\JOBS\\OUT.GCD"), expected) << (scan == BlockScan::kFastest ? "fastest scan" : "baseline scan");
    }
  }
}

TEST_F(PartProgramFilterTest, FailuresLeaveNoTarget) {
  EXPECT_EQ(CopyPartProgram("C:\\JOBS\\NOPE.GCD", "C:\\JOBS\\OUT.GCD"), 0);
  EXPECT_EQ(inst.ui().Texts(), std::vector<std::string>{"Read File Open Error : \nC:\\JOBS\\NOPE.GCD "});
  inst.ui().Clear();
  WriteDos("C:\\JOBS\\IN.GCD", "N1\n");
  EXPECT_EQ(CopyPartProgram("C:\\JOBS\\IN.GCD", "C:\\NOFOLDER\\OUT.GCD"), 0);
  EXPECT_TRUE(inst.ui().Texts().empty()) << "the caller reports the failed copy";
  platform::Faults().FailNth(platform::FaultOp::kWrite, 1, EIO, "OUT.GCD");
  EXPECT_EQ(CopyPartProgram("C:\\JOBS\\IN.GCD", "C:\\JOBS\\OUT.GCD"), 0);
  EXPECT_FALSE(DosExists("C:\\JOBS\\OUT.GCD"));
  // A copy that is there already stays as it was when the new one fails.
  WriteDos("C:\\JOBS\\OUT.GCD", "OLD\n");
  platform::Faults().FailNth(platform::FaultOp::kWrite, 1, EIO, "OUT.GCD");
  EXPECT_EQ(CopyPartProgram("C:\\JOBS\\IN.GCD", "C:\\JOBS\\OUT.GCD"), 0);
  EXPECT_EQ(ReadDos("C:\\JOBS\\OUT.GCD"), "OLD\n");
}

}  // namespace
}  // namespace talmiro::run
