/*
 * Looks up numbered texts in a catalogue file, shows them as boxes, and recreates the two batch
 * error files. Each lookup test first writes its own BATERROR.MSG, then compares the returned
 * number and the text. The error file test injects one fault at a time and reads the outcome from
 * the shared error latch, which has to be cleared between cases.
 */
#include "batch/batch_messages.h"

#include <gtest/gtest.h>

#include "batch/batch_error_files.h"
#include "support/batch_files.h"
#include "platform/fault_injection.h"
#include "suite/error_latch.h"

namespace talmiro::batch {
namespace {

using Strings = std::vector<std::string>;

class BatchMessages : public testing::BatchFiles {
 protected:
  void WriteCatalogue(std::string_view text) {
    ::talmiro::testing::WriteHostFile(inst.driveC() + "/zelta/fms/bin/BATERROR.MSG", text);
  }
};

TEST_F(BatchMessages, CatalogueLines) {
  WriteCatalogue(
      "   0 zero\n"
      "  12 first\\nsecond \\\n"
      "X\n"
      "   7 seven\\\\path\\q\n"
      "  -3 minus\n"
      "Catalogue title\n"
      "  99\n"
      // A continuation goes on until a line that converts to nothing.
      "  13 a\\\n"
      "\\\n"
      "  14 b\\\n"
      "\n"
      "tail\n"
      "+15  c\\");
  struct Case {
    int number;
    int result;
    const char* text;
  } cases[] = {
      {0, 0, "zero"},     {12, 12, "first\nsecond X"}, {7, 7, "seven\\path\\q"}, {-3, -3, "minus"},
      {99, 99, ""},       {13, 13, "a  14 b"},               {14, 14, "b"},           {15, 15, "c"},
      {5, -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    // Filled beforehand to show that the text is replaced even when the number, here 5, is not
    // found.
    std::string text = "stale";
    EXPECT_EQ(GetBatchMessage(c.number, text), c.result);
    EXPECT_EQ(text, c.text);
  }
}

// A line without digits counts as 0: without a line for 0 first, 0 finds such a line.
TEST_F(BatchMessages, ZeroFindsTheFirstLineWithoutDigits) {
  WriteCatalogue("Batch messages\n   0 zero\n");
  std::string text;
  EXPECT_EQ(GetBatchMessage(0, text), 0);
  // The first five characters, "Batch", are taken as the number field, so the text begins at the
  // blank.
  EXPECT_EQ(text, " messages");
}

TEST_F(BatchMessages, MissingAndUnreadableCatalogue) {
  std::filesystem::remove(inst.driveC() + "/zelta/fms/bin/BATERROR.MSG");
  std::string text;
  EXPECT_EQ(GetBatchMessage(1, text), -1);
  EXPECT_EQ(text, "file open error: c:\\zelta\\fms\\bin\\BATERROR.MSG");
  WriteCatalogue("   1 one\n   2 two\n");
  // The second read fails before message 2 is found. -2 sets this apart from -1, a missing file or
  // number.
  platform::Faults().FailNth(platform::FaultOp::kRead, 2, 5, "BATERROR.MSG");
  EXPECT_EQ(GetBatchMessage(2, text), -2);
}

TEST_F(BatchMessages, OneBoxPerNumberUpToTheEnd) {
  WriteCatalogue("   0 zero\n  12 twelve\n");
  // 5 is not in the catalogue and still gets a box, an empty one; the 12 after the end mark gets
  // none.
  const int list[] = {12, 5, 0, kBatchMessagesEnd, 12};
  ShowBatchMessages(list);
  EXPECT_EQ(Texts(), (Strings{"twelve", "", "zero"}));
}

// The catalogue of a new installation answers 0 from its own line and every number the
// stand-in engines write.
TEST_F(BatchMessages, DefaultCatalogue) {
  WriteCatalogue(DefaultBatchMessages());
  for (const int number : {0, kPartNestedInPart, kPartNotNested, kPatternLowUsage}) {
    SCOPED_TRACE(number);
    std::string text;
    EXPECT_EQ(GetBatchMessage(number, text), number);
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.find('\\'), std::string::npos) << text;
  }
  std::string zero;
  GetBatchMessage(0, zero);
  EXPECT_EQ(zero, "No error or warning is recorded for this entry.");
}

TEST_F(BatchMessages, ErrorFilesAreMadeAnew) {
  const std::string temp = inst.driveC() + "/zelta/fms/temp/";
  ::talmiro::testing::WriteHostFile(temp + "BATPART.ERR", "old content that is longer than nothing");
  EXPECT_EQ(ResetBatchErrorFiles(), 1);
  EXPECT_EQ(::talmiro::testing::ReadHostFile(temp + "BATPART.ERR"), std::string(800, '\0'));
  EXPECT_EQ(::talmiro::testing::ReadHostFile(temp + "BATPTRN.ERR"), std::string(1200, '\0'));
  EXPECT_FALSE(suite::Latch().pending());

  struct Case {
    platform::FaultOp op;
    const char* file;
    int nth;
    int latched;
    bool secondWritten;
  } cases[] = {
      {platform::FaultOp::kOpen, "BATPART.ERR", 1, suite::kErrBatchPartsErrorFile, false},
      {platform::FaultOp::kWrite, "BATPART.ERR", 400, suite::kErrBatchPartsErrorFile, false},
      {platform::FaultOp::kClose, "BATPART.ERR", 1, suite::kErrBatchPartsErrorFile, false},
      {platform::FaultOp::kWrite, "BATPTRN.ERR", 600, suite::kErrBatchPatternErrorFile, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.nth));
    ::talmiro::testing::WriteHostFile(temp + "BATPTRN.ERR", "x");
    // The latch is shared by all cases, so an error left from the one before would hide what this
    // case latches.
    suite::Latch().Clear();
    platform::Faults().FailNth(c.op, c.nth, 5, c.file);
    EXPECT_EQ(ResetBatchErrorFiles(), 0);
    platform::Faults().Reset();
    EXPECT_EQ(suite::Latch().number(), c.latched);
    EXPECT_EQ(suite::Latch().status(), suite::kStatusFailed);
    // BATPTRN.ERR starts as "x", so other content proves it was made anew. A failure on
    // BATPART.ERR returns before the second file is touched.
    EXPECT_EQ(::talmiro::testing::ReadHostFile(temp + "BATPTRN.ERR") != "x", c.secondWritten);
  }
  suite::Latch().Clear();
  EXPECT_TRUE(Texts().empty());
}

}  // namespace
}  // namespace talmiro::batch
