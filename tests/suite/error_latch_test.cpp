/*
 * Checks the latch that holds back one error until the next Raise or a Flush shows it, and the
 * helpers that show an error box at once. The latch is shared and a test expects to find it empty,
 * so it has to be left with nothing pending.
 */
#include "suite/error_latch.h"

#include <gtest/gtest.h>

#include "suite/err_box_lib.h"
#include "support/test_installation.h"

namespace talmiro::suite {
namespace {

TEST(ErrorLatch, RaiseShowsThePendingErrorFirstAndFlushShowsTheLast) {
  testing::TestInstallation inst;
  ErrorLatch& latch = Latch();
  EXPECT_FALSE(latch.pending());
  latch.Flush();  // nothing pending: nothing shown
  EXPECT_TRUE(inst.ui().messages.empty());

  latch.Raise(kErrEnginePartsOpenRead);
  EXPECT_EQ(latch.status(), kStatusFailed);
  EXPECT_EQ(latch.number(), 9008);
  EXPECT_TRUE(inst.ui().messages.empty());

  // Only one error fits, so 9008 is shown to make room for 9302. Its box carries the status -2
  // passed here.
  latch.Raise(kErrCurMachineRead, -2);
  ASSERT_EQ(inst.ui().messages.size(), 1u);
  EXPECT_EQ(inst.ui().messages[0].request.text, NumberedErrorText(9008, -2));
  EXPECT_EQ(latch.number(), 9302);

  latch.Flush();
  ASSERT_EQ(inst.ui().messages.size(), 2u);
  EXPECT_EQ(inst.ui().messages[1].request.text,
            "Error 9302 (status -2)\nThe current machine file NST.PR could not be read.");
  EXPECT_EQ(inst.ui().messages[1].request.icon, ui::Icon::kError);
  EXPECT_FALSE(latch.pending());
  EXPECT_EQ(latch.status(), 0);

  latch.Raise(kErrConfigWrite);
  // Clear drops the error unseen, so the Flush after it adds no third box.
  latch.Clear();
  latch.Flush();
  EXPECT_EQ(inst.ui().messages.size(), 2u);
}

TEST(ErrBoxLib, ShowsItsTextsAsErrorBoxes) {
  testing::TestInstallation inst;
  disp_error("Overflow bin data");
  sys_error(" Read Source code header error ");
  // The two parts are joined with one space; the other helpers keep their text as given, outer
  // spaces included.
  wfcermsg("Unable to open", "C:\\ZELTA\\FMS\\DATA\\NSTPARTS.DAT");
  EXPECT_EQ(inst.ui().Texts(),
            (std::vector<std::string>{"Overflow bin data", " Read Source code header error ",
                                      "Unable to open C:\\ZELTA\\FMS\\DATA\\NSTPARTS.DAT"}));
  for (const auto& shown : inst.ui().messages) EXPECT_EQ(shown.request.buttons, ui::Buttons::kOk);
}

}  // namespace
}  // namespace talmiro::suite
