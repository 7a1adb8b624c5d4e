// NSTSCHED with the GUI: the last step of a nesting run ("EnableReverse", no window), or with
// one empty argument the nesting data manager's window.
#include <string_view>

#include "common/schedule_program.h"
#include "gui/common/nesting_data_window.h"

int main(int argc, char** argv) {
  const std::string_view first = argc >= 2 ? argv[1] : "";
  if (!first.empty() && !first.starts_with("-")) return talmiro::engines::RunScheduleStep();
  return talmiro::gui::RunNestingDataManager(argc, argv);
}
