// NSTSCHED's two uses. With "EnableReverse" (the last step of an interactive run) it makes sure
// the schedule line file of the run is there in schedule mode and lists the programs the run
// produced; started with one empty argument it is the nesting data manager, which without a
// window prints the nesting data by job.
#pragma once

namespace talmiro::engines {

// The step of the run; its exit code.
int RunScheduleStep();

// The nesting data of the schedule and batch folders as text on standard output; kDone, or
// kStop when the installation cannot be opened.
int PrintNestingData(const char* program);

}  // namespace talmiro::engines
