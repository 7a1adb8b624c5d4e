#include "config/start_up.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "config/current_machine.h"
#include "config/default_files.h"
#include "config/nesting_mode.h"
#include "config_fixtures.h"

namespace talmiro::config {
namespace {

TEST(StartUp, TheModeFollowsTheCurrentMachine) {
  testing::TestInstallation inst;
  std::string error;
  ASSERT_TRUE(WriteDefaultConfigFiles(error)) << error;
  // The current machine is the laser machine: the start selects laser mode.
  std::filesystem::copy_file(testing::DataHost(inst, "LASER.PR"), testing::DataHost(inst, "NST.PR"),
                             std::filesystem::copy_options::overwrite_existing);
  ASSERT_EQ(NsStartUpConfiguration(), 1);
  EXPECT_EQ(Machine().name, "LZ3015");
  EXPECT_EQ(Extensions().code, "LCD");
  int mode = 0;
  inst.installation().sysPath().NstRegistryGetNestingMode(mode);
  EXPECT_EQ(mode, kLaserMode);
  EXPECT_TRUE(inst.ui().Texts().empty());

  std::filesystem::remove(testing::DataHost(inst, "NST.PR"));
  inst.ui().Clear();
  ASSERT_EQ(NsStartUpConfiguration(), 1);
  // The second failed read shows the error the first one left pending.
  const auto texts = inst.ui().Texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], "Read Error:\nNST.PR");
  EXPECT_EQ(texts[1].rfind("Error 9302", 0), 0u);
  EXPECT_EQ(texts[2], "Read Error:\nNST.PR");
}

}  // namespace
}  // namespace talmiro::config
