// The test programs start as the program does: the suite libraries' stand-ins in their slots.
#include <gtest/gtest.h>

#include "standins/stand_ins.h"

int main(int argc, char** argv) {
  talmiro::suite::InstallStandIns();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
