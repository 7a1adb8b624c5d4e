// The nesting data manager without a window (the build without the GUI): the step of the run,
// or with an empty argument the nesting data by job as text.
#include <string_view>

#include "common/schedule_program.h"

int main(int argc, char** argv) {
  if (argc < 2 || std::string_view(argv[1]).empty()) return talmiro::engines::PrintNestingData("NSTSCHED");
  return talmiro::engines::RunScheduleStep();
}
