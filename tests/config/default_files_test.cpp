/*
 * Runs the default configuration set through the ordinary readers. The fixture writes the files
 * into a test installation, loads them and resets the input folder; each test then selects
 * machines, switches the nesting mode, or reads the material and bin lists. Machine() is shared
 * state that these calls refill. An empty list of Ui texts at the end of a test shows that no step
 * reported a problem.
 */
#include "config/default_files.h"

#include <gtest/gtest.h>

#include <set>

#include "config/bin_sizes.h"
#include "config/config_files.h"
#include "config/current_machine.h"
#include "config/machine_class.h"
#include "config/machine_files.h"
#include "config/machine_select.h"
#include "config/material_file.h"
#include "config/nesting_mode.h"
#include "config/system_folders.h"
#include "config_fixtures.h"
#include "recording_config_view.h"

namespace talmiro::config {
namespace {

class DefaultFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // The files have to be on disk before the load. ASSERT stops the set-up, so a failed write
    // shows its own error text instead of a later reader's.
    ASSERT_TRUE(WriteDefaultConfigFiles(error)) << error;
    ASSERT_EQ(NsLoadConfiguration(), 1);
    NsResetInputFolder();
  }
  testing::TestInstallation inst;
};

TEST_F(DefaultFilesTest, TheInstalledMachinesCoverBothEngineFamiliesAndALaser) {
  ASSERT_EQ(NsReadCurMachine(), 1);
  EXPECT_EQ(Machine().name, "QZ2510");
  EXPECT_EQ(ListMachineNames().size(), 3u);
  struct Expect {
    const char* name;
    int type;
    int nsEngine;
    int16_t stations;
  };
  for (const Expect& e : {Expect{"QZ2510", 0, 1, 80}, Expect{"PX2520", 5, 0, 90},
                          Expect{"LZ3015", 2, 0, 72}}) {
    SCOPED_TRACE(e.name);
    ASSERT_EQ(NsSelectMachine(e.name), 1);
    EXPECT_EQ(Machine().classification.machineType, e.type);
    EXPECT_EQ(Machine().classification.nsEngine, e.nsEngine);
    EXPECT_EQ(Machine().machine.stationCount(), e.stations);
    // Type 2, the laser, skips the shape check. For the other two types, slots with station 0 are
    // unused and must not add a shape to the set.
    if (e.type != 2) {
      std::set<std::string> shapes;
      for (const _tools& t : Machine().tools)
        if (t.station() != 0) shapes.insert(t.shape());
      EXPECT_EQ(shapes, (std::set<std::string>{"OB", "RE", "RO", "SQ"}));
    }
  }
  EXPECT_TRUE(inst.ui().Texts().empty());
}

TEST_F(DefaultFilesTest, TheModeSwitchFindsEveryFileOfTheSet) {
  testing::RecordingConfigView view;
  NsChangeNestingMode(kLaserMode);
  EXPECT_EQ(Machine().name, "LZ3015");
  EXPECT_EQ(Extensions().code, "LCD");
  NsChangeNestingMode(kPunchMode);
  EXPECT_EQ(Machine().name, "QZ2510");
  EXPECT_TRUE(inst.ui().Texts().empty());
  FnConfig fn;
  EXPECT_EQ(NsReadFnConfig(fn), 1);
}

TEST_F(DefaultFilesTest, MaterialsAndBins) {
  // The list merges records with equal code and thickness, so 13 counts distinct pairs, not
  // records.
  EXPECT_EQ(ReadMaterialList().size(), 13u);  // SPCC 1.2 comes in two sheet sizes
  EXPECT_EQ(FindMaterial("spcc", 1200), 1);
  EXPECT_EQ(FindMaterial("AL5052", 3000), 1);
  std::vector<std::string> lines;
  // The unit is set before each listing because it belongs to the machine record. The exact text
  // is compared only under 'M'; under 'E' just the count is.
  Machine().machine.set_unit('M');
  EXPECT_EQ(ListBinSizes(lines), 4);
  EXPECT_EQ(lines[3], " 4\t600.00  -\t1200.00\t  0.00  -\t1200.00");
  Machine().machine.set_unit('E');
  EXPECT_EQ(ListBinSizes(lines), 4);
  EXPECT_TRUE(inst.ui().Texts().empty());
}

}  // namespace
}  // namespace talmiro::config
