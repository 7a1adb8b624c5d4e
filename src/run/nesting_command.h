// The "&Nesting" and "Blan&k Parts Nesting" commands: the fixed chain of checks over the parts
// list and its files, the priority order, the schedule name, the work copies and engine files,
// the production-mode steps, and the hand-over to the run controller.
#pragma once

#include <functional>
#include <string>

namespace talmiro::run {

class RunController;

// The checks; each 1 passed, 0 failed with its message shown.
int CheckPartFilesAll();
int CheckPartsData();
int CheckMaterial();
// Puts both tables in priority order (1..9, then 0); 1 when a table's order changed.
int PartsDataOrder();
int CheckPartsCount();
int CheckToolChangeRegular();
int CheckToolChangeFiller();

// What the commands need of the parts-entry view: committing the grid's pending edit, and a
// refill of the grid after the rows were put in priority order.
struct NestingCommandView {
  std::function<void()> commitEdit;
  std::function<void()> refill;
};
int NestingCommand(RunController& controller, const NestingCommandView& view);
int BlankPartsNestingCommand(RunController& controller, const NestingCommandView& view);
// The run's output: drive from the suite variable Zelta ('C' without it), folder "~SYS", and the
// output folder of SysPathLib.
void SetOutputLocation();
// Phase 20 of the blank-parts modes: 1, or 0 when the schedule name was cancelled.
int BlankNestingSetup();

// The tool data file of a row's work copy, as the tool change checks look for it.
std::string WorkToolDataPath(const std::string& resolved);
// A work file of a resolved name (C:~NC\PART1) with an extension, as a path.
std::string WorkFilePath(const std::string& resolved, const std::string& extension);

}  // namespace talmiro::run
