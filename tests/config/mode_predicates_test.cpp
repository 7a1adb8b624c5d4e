/*
 * Runs two tables of cases against the mode predicates and the station array length. Each row
 * builds fresh records, sets just the fields that matter and compares the results, so the rows do
 * not depend on each other.
 */
#include "config/mode_predicates.h"

#include <gtest/gtest.h>

namespace talmiro::config {
namespace {

// For kind 1, hwtUnloaderKind decides the unloader with a PX model and unloaderKind with an LX
// model: the values 0 and 2 give true for PX2510 but false for LX3015L SP. For kinds 0 and 2,
// unloaderKind 3 is enough.
TEST(ModePredicates, Table) {
  struct Case {
    int machineKind, unloaderKind, hwtUnloaderKind;
    const char* model;
    bool hwt, kvl, mzr;
  } cases[] = {
      {1, 0, 0, "PX2510", true, false, false},
      {1, 3, 0, "PX2510", true, false, false},  // punch of kind 1: the HWT unloader decides
      {1, 0, 2, "PX2510", true, false, true},
      {1, 3, 2, "LX3015L", true, false, true},  // a laser model: unloaderKind decides
      {1, 0, 2, "LX3015L SP", true, false, false},
      {2, 2, 0, "PX2510", false, true, false},
      {2, 3, 2, "PX2510", false, false, true},
      {3, 2, 0, "", false, false, false},
      {0, 3, 0, "", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " kind " + std::to_string(c.machineKind));
    NestConfig config;
    config.set_machineKind(static_cast<uint8_t>(c.machineKind));
    config.set_unloaderKind(static_cast<uint8_t>(c.unloaderKind));
    config.set_hwtUnloaderKind(static_cast<uint8_t>(c.hwtUnloaderKind));
    _machine machine;
    machine.set_model(c.model);
    EXPECT_EQ(IsHwtMode(config), c.hwt);
    EXPECT_EQ(IsKvlMode(config), c.kvl);
    EXPECT_EQ(IsMzrUnloaderPresent(config, machine), c.mzr);
  }
}

// The result does not fall below 72, and stationCount counts only from version 2.00: 80 stations
// give 80 with "2.00" but 72 with an empty version.
TEST(MachineRecords, StationArrayLength) {
  struct Case {
    const char* version;
    int stationCount;
    int n;
  } cases[] = {{"1.50", 90, 72}, {"2.00", 80, 80}, {"2.00", 60, 72}, {"2.50", 99, 99}, {"", 80, 72}};
  for (const Case& c : cases) {
    _machine machine;
    machine.set_version(c.version);
    machine.set_stationCount(static_cast<int16_t>(c.stationCount));
    EXPECT_EQ(StationArrayLength(machine), c.n) << c.version << " " << c.stationCount;
  }
}

}  // namespace
}  // namespace talmiro::config
