// The schedule line maker: "1" after a run that produced patterns writes the schedule line file
// (in schedule mode and in batch runs) and, in batch runs, the entry's result, error and
// schedule files; "0" records a batch entry that produced none.
#include <optional>
#include <string>

#include "common/engine_context.h"
#include "common/exit_codes.h"
#include "common/run_results.h"
#include "common/schedule_files.h"
#include "config/current_machine.h"
#include "config/folder_paths.h"
#include "patterns/real_output.h"

int main(int argc, char** argv) {
  using namespace talmiro;
  using namespace talmiro::engines;
  const auto context = EngineContext::Open("NSTMKLIN");
  if (!context) return kStop;
  const bool nested = argc < 2 || std::string(argv[1]) != "0";
  std::string schedule;
  patterns::NsGetScheduleName(schedule);

  RunResults results;
  std::string error;
  if (nested && !LoadRunResults(results, error)) {
    context->Report(error);
    return kStop;
  }
  if (nested && (context->scheduleMode() || context->batchRun()) && !WriteLineFile(results, schedule, error)) {
    context->Report(error);
    return kStop;
  }
  // A machine with its own batch folder gets its entries' results there, where the batch dialog's
  // views look for them.
  std::optional<config::BatchFolderOverride> machineFolder;
  if (std::optional<std::string> folder = config::MachineBatchFolder(config::Machine().name)) machineFolder.emplace(*folder);
  if (context->batchRun() && !WriteBatchResults(results, nested, schedule, error)) {
    context->Report(error);
    return kStop;
  }
  return kDone;
}
