// The nesting data manager without a window (the build without the GUI): the step of the run,
// or with an empty argument (or "--list") the nesting data by job as text.
#include <string_view>

#include "common/schedule_program.h"

int main(int argc, char** argv) {
  const std::string_view first = argc >= 2 ? argv[1] : "";
  if (first.empty() || first == "--list") return talmiro::engines::PrintNestingData("NSTSCHED");
  return talmiro::engines::RunScheduleStep();
}
