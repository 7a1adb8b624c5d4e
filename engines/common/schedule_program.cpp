/*
 * Runs the schedule step of a nesting run and prints the nesting data as text. Both functions open
 * the engine context first and return kStop without it. The step loads the results, writes the
 * line file in schedule mode and then lists the selected patterns on standard output.
 */
#include "common/schedule_program.h"

#include <cstdio>
#include <string>

#include "common/engine_context.h"
#include "common/exit_codes.h"
#include "common/nc_program.h"
#include "common/nesting_data.h"
#include "common/run_results.h"
#include "common/schedule_files.h"
#include "config/file_utils.h"
#include "patterns/real_output.h"

namespace talmiro::engines {

int RunScheduleStep() {
  const auto context = EngineContext::Open("NSTSCHED");
  if (!context) return kStop;
  RunResults results;
  std::string error;
  if (!LoadRunResults(results, error)) {
    context->Report(error);
    return kStop;
  }
  if (context->scheduleMode()) {
    std::string schedule;
    patterns::NsGetScheduleName(schedule);
    // The line file comes before the listing, so a failed write stops the step with no program
    // listed.
    if (!WriteLineFile(results, schedule, error)) {
      context->Report(error);
      return kStop;
    }
  }
  for (const patterns::PatternRecord& p : results.patterns) {
    if (p.selected() != 1) continue;
    std::string folder;
    std::string name;
    // The same lookup as in WriteLineFile, so the printed paths agree with the file.
    PatternOutput(p, folder, name);
    std::printf("NSTSCHED: %s  %d x %s %.3f  %.3f x %.3f  usage %.1f%%\n",
                (config::NsJoinPath(folder, name) + kNcExtension).c_str(), p.sheets(), p.material().c_str(),
                p.thickness() / 1000.0, p.sizeX() / 1000.0, p.sizeY() / 1000.0, p.ratio() / 1000.0);
  }
  std::fflush(stdout);
  return kDone;
}

int PrintNestingData(const char* program) {
  const auto context = EngineContext::Open(program);
  if (!context) return kStop;
  std::fputs(NestingJobsText(ListNestingJobs()).c_str(), stdout);
  std::fflush(stdout);
  return kDone;
}

}  // namespace talmiro::engines
