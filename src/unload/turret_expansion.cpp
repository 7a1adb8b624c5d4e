/*
 * Has the turret library build a turret for the parts of this run and makes it the current
 * machine. ExpandTurret takes the storage candidates, drops those already in storageExclusions,
 * exchanges the machine with Turret_Expander through two PAR files and adds the parts the library
 * rejects to the same list. It therefore has to come after the storage check. It keeps no copy of
 * the old turret; that is the task of SaveTurret and RestoreTurret in the tool storage steps.
 */
#include "unload/turret_expansion.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/format.h"
#include "config/config_files.h"
#include "config/folder_paths.h"
#include "config/machine_class.h"
#include "config/machine_files.h"
#include "config/nesting_mode.h"
#include "platform/file_system.h"
#include "records/nest_config.h"
#include "run/storage_exclusions.h"
#include "run/work_copies.h"
#include "run/work_names.h"
#include "suite/turret_gen_lib.h"
#include "ui/ui.h"
#include "unload/tool_storage.h"

namespace talmiro::unload {
namespace {

constexpr const char* kInputFile = "QTC_IN.PAR";
constexpr const char* kOutputFile = "QTC_OUT.PAR";
constexpr int kMostTools = 99;

void Show(std::string_view text) { ui::CurrentUi().Message(text); }

// Table and row are compared together, because row 3 of the regular table and row 3 of the filler
// table are different parts.
bool Excluded(const StorageCandidate& c) {
  const std::vector<run::StorageExclusion>& excluded = run::storageExclusions();
  return std::any_of(excluded.begin(), excluded.end(),
                     [&c](const run::StorageExclusion& e) { return e.table == c.table && e.row == c.row; });
}

}  // namespace

int TurretToolLimit(const config::CurrentMachine& machine) {
  // The station count comes from the machine record, so it is limited to the size of the tools
  // array before it is used as a loop bound.
  const int stations = std::clamp<int>(machine.machine.stationCount(), 0, static_cast<int>(machine.tools.size()));
  int largest = 0;
  int numbered500to799 = 0;
  bool any5xx = false;
  bool any6xx = false;
  for (int i = 0; i < stations; ++i) {
    const int station = machine.tools[static_cast<size_t>(i)].station();
    largest = std::max(largest, station % 100);
    if (station >= 500 && station <= 799) ++numbered500to799;
    any5xx = any5xx || (station >= 500 && station <= 599);
    any6xx = any6xx || (station >= 600 && station <= 699);
  }
  // Stations 101, 215, 503 and 610 give a largest remainder of 15, two stations from 500 to 799,
  // and one each for the 5xx and 6xx ranges: 15 + 2 + 1 + 1 + 1 = 20, or 26 with qtcExtra 'Y'. A
  // 7xx station counts in the second term only.
  int limit = largest + numbered500to799 + (any5xx ? 1 : 0) + (any6xx ? 1 : 0) + 1;
  if (machine.machine.qtcExtra() == 'Y') limit += 6;
  return limit;
}

int ExpandTurret() {
  const config::NestConfig& nc = config::Configuration();
  config::CurrentMachine& machine = config::Machine();
  if (config::IsLaserMachineType(machine.classification.machineType) || nc.qtcMode() == 0) return 1;
  config::FnConfig fnConfig;
  if (!config::NsReadFnConfig(fnConfig)) {
    Show("File Read Error:\nFNCONF.DAT");
    return 0;
  }

  std::vector<StorageCandidate> candidates;
  std::vector<suite::TePartsEntry> list;
  for (const StorageCandidate& c : StorageCandidates()) {
    if (Excluded(c)) continue;
    const std::string workCopy = run::ResolveDriveRelative(c.entry->workName()) + config::Extensions().codeDot;
    if (!platform::IsReadable(workCopy)) {
      Show(Format("File not found ! \n%s", workCopy.c_str()));
      return 0;
    }
    suite::TePartsEntry e;
    e.set_workPath(workCopy);
    e.set_row(static_cast<uint8_t>(c.row + 1));
    e.set_filler(c.table);
    const int commonLine = c.entry->commonLine();
    e.set_commonLine(commonLine > 10 ? 0 : commonLine);
    // Both vectors grow together and only for parts that were not skipped, so that one index
    // serves both when the results are read.
    candidates.push_back(c);
    list.push_back(e);
  }
  // With nothing left to place, the command goes on with the current machine as it is.
  if (list.empty()) return 1;

  const std::string input = config::NsTempPath(kInputFile);
  const std::string output = config::NsTempPath(kOutputFile);
  // An output file from an earlier run must go first; otherwise the existence check after the call
  // could accept the old turret as the new one.
  platform::DeleteFile(output);
  if (!config::NsWriteParFile(input, machine.machine, machine.tools, machine.offsetData)) {
    Show(platform::RtlErrorText(input));
    return 0;
  }
  const int limit = TurretToolLimit(machine);
  if (limit > kMostTools) {
    Show(Format("Tool number more than 99\n%d ", limit));
    return 0;
  }

  suite::TurretGenArguments arguments;
  arguments.param5 = nc.turretGenParam5();
  arguments.toolPriority = nc.toolPriority() != 0;
  arguments.assignMode = nc.assignMode() != 0;
  arguments.toolLimit = limit;
  arguments.param9 = nc.turretGenParam9() != 0;
  arguments.execMode = 0;
  arguments.param11 = nc.turretGenParam11();
  arguments.lastParam = fnConfig.turretGenLastParam();
  const int result = suite::TurretGen().Turret_Expander(list, input, output, arguments);
  // Both results end the command without a message from here.
  if (result == 0 || result == 2) return 0;

  bool illegal = false;
  size_t rejected = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    const int r = list[i].result();
    if (r == 0) continue;
    std::string longName;
    run::GetLongFileNameRel(list[i].workPath(), longName, candidates[i].table);
    // Results 1 and 2 both exclude the part. Unlike in CheckToolStorage, any other value stops the
    // command, but only after the loop, so that each bad result is shown.
    if (r != 1 && r != 2) {
      Show(Format("Internal Error !\nIllegal PartsList[i].result value\n%d", r));
      illegal = true;
      continue;
    }
    const StorageCandidate& c = candidates[i];
    run::storageExclusions().push_back({c.table, c.entry->quantity(), c.entry->nested(), c.row});
    ++rejected;
  }
  if (illegal) return 0;
  if (rejected == list.size()) {
    // The command would otherwise end without a word.
    Show("None of the parts can be nested: the generated turret holds the tools of none of them.");
    return 0;
  }

  if (!platform::Exists(output)) {
    Show(Format("File not found !\nTurretExpander does not create file !\n%s", output.c_str()));
    return 0;
  }
  // The current machine is replaced only here, after every other check has passed, so the earlier
  // returns leave it as it was.
  if (!config::NsReadCurMachineFromPar(output)) {
    Show(Format("File Read Error !LNsReadCurMachineFromPAR\n%s", output.c_str()));
    return 0;
  }
  // The classification was made for the previous machine data and has to be worked out again for
  // the turret just read.
  config::NsClassifyCurrentMachine();
  return 1;
}

}  // namespace talmiro::unload
