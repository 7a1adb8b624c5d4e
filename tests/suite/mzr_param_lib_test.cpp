#include "suite/mzr_param_lib.h"

#include <gtest/gtest.h>

#include "suite/sys_path_lib.h"
#include "support/test_installation.h"

namespace talmiro::suite {
namespace {

std::string Stored(const char* key) {
  std::string value;
  SysPath().NstGetRegistryCharStrValue("MZR Parameters", key, value);
  return value;
}

TEST(MzrParamLib, TheDialogKeepsItsValuesInTheSuiteSettingsInMillimetres) {
  testing::TestInstallation inst;
  // Inch: the stored 600 mm bin width is shown as 23.622 and 10 inch stored as 254 mm.
  inst.ui().QueueDialog("MZR Parameters", [](ui::Dialog& d) {
    EXPECT_EQ(d.At(1001).text, "23.622");
    EXPECT_EQ(d.At(1004).text, "15");
    d.At(1001).text = "10";
    d.At(1004).text = "12";
    d.Press(ui::kIdOk);
  });
  EXPECT_EQ(MzrParam().MZR_Param(0, 1), 1);
  EXPECT_EQ(Stored("BinWidth"), "254.000");
  EXPECT_EQ(Stored("BinCount"), "12");

  // A value that is no number is refused and nothing is stored.
  inst.ui().QueueDialog("MZR Parameters", [](ui::Dialog& d) {
    EXPECT_EQ(d.At(1001).text, "254.000");
    d.At(1002).text = "deep";
    d.Press(ui::kIdOk);
    EXPECT_FALSE(d.ended());
    d.Press(ui::kIdCancel);
  });
  EXPECT_EQ(MzrParam().MZR_Param(1, 1), 0);
  EXPECT_EQ(inst.ui().Texts(), std::vector<std::string>{"Bin depth: enter a number"});
  EXPECT_EQ(Stored("BinDepth"), "");
}

}  // namespace
}  // namespace talmiro::suite
