/*
 * Checks that a nesting run can start and prepares the tool files its later steps use.
 * RunPreprocessor keeps the run's starting point, loads the parts still to nest, tests the work
 * copies of each and, on a punching machine, looks up every used tool on the turret through
 * TurretStationOf. Part problems are counted and fail the run after the loop, so one run reports
 * them for all parts, while a file that cannot be written stops it at once. The starting point
 * must be saved before LoadRunParts, which reads it back.
 */
#include "common/preprocessing.h"

#include <cstdio>
#include <cstdlib>

#include "base/ascii.h"
#include "base/format.h"
#include "common/engine_context.h"
#include "common/exit_codes.h"
#include "common/run_parts.h"
#include "config/system_folders.h"
#include "platform/file_system.h"
#include "records/nest_config.h"
#include "config/file_utils.h"
#include "config/folder_paths.h"
#include "tools/klp_tool_list.h"
#include "tools/source_file.h"
#include "tools/tool_data_file.h"
#include "patterns/tool_assignment_file.h"
#include "config/folder_paths.h"

namespace talmiro::engines {
namespace {

// Angles in thousandths of a degree, compared modulo `period`.
bool SameAngle(int32_t a, int32_t b, int32_t period) {
  // With a period of 180000, angles 270000 and 90000 are the same, while 90000 and 0 are not.
  int32_t d = (a - b) % period;
  if (d < 0) d += period;
  return d == 0;
}

bool Matches(const config::_tools& tool, const config::_tools& station) {
  // A station number of 0 or less holds no tool for this purpose, whatever its other fields say.
  if (station.station() <= 0 || tool.shape() != station.shape()) return false;
  const std::string shape = tool.shape();
  // Special tools are compared by name alone; their sizes and angles do not count.
  if (shape == "SP") return EqualsNoCase(tool.specialName(), station.specialName());
  if (shape == "RO") return tool.sizeX() == station.sizeX();
  // A square looks the same after every quarter turn, other two-sided shapes only after a half
  // turn.
  const bool square = tool.sizeX() == tool.sizeY();
  if (tool.sizeX() == station.sizeX() && tool.sizeY() == station.sizeY() &&
      SameAngle(tool.angle(), station.angle(), square ? 90000 : 180000)) {
    return true;
  }
  // The same opening described the other way round: 10 x 30 at 0 degrees matches 30 x 10 at 90,
  // since 0 + 90000 equals the station's angle.
  return tool.sizeX() == station.sizeY() && tool.sizeY() == station.sizeX() &&
         SameAngle(tool.angle() + 90000, station.angle(), 180000);
}

std::string ToolText(const config::_tools& t) {
  if (t.shape() == "SP") return Format("T%d SP %s", t.station(), t.specialName().c_str());
  return Format("T%d %s %.3f x %.3f A%.3f", t.station(), t.shape().c_str(), t.sizeX() / 1000.0,
                t.sizeY() / 1000.0, t.angle() / 1000.0);
}

// Keeps the file name of the work name and drops its folder, so the files of all parts lie
// together in the temporary folder.
std::string TempFileOf(const RunPart& p, const char* extension) {
  std::string folder, name;
  config::NsSplitPath(p.workName, folder, name);
  return config::NsTempPath(name + extension);
}

// The part's source files: one record per tool, at the station the turret holds it in; for a
// common-line part also its reassignment list, by which the pattern source files are renumbered.
bool WriteSourceFiles(const RunPart& p, const std::vector<tools::ToolPair>& pairs, std::string& error) {
  tools::SourceFile source;
  for (const tools::ToolPair& pair : pairs) {
    // The station goes in as two 16-bit halves, low one first: station 5 gives 5 and 0, and 70000
    // would give 4464 and 1.
    source.records.push_back(tools::MakeSourceRecord(
        {{tools::kToolItemCode, static_cast<int16_t>(pair.newTool & 0xffff), static_cast<int16_t>(pair.newTool >> 16)}}));
  }
  // Both files get the same records.
  for (const char* extension : {".OSR", ".RSR"}) {
    const std::string path = TempFileOf(p, extension);
    if (!tools::WriteSourceFile(path, source)) return error = platform::RtlErrorText(path), error.pop_back(), false;
  }
  const std::string list = TempFileOf(p, ".KlpToolAsin");
  if (p.commonLine < 1 || p.commonLine > 8) {
    // A list left by an earlier run, when the part was still common-line, must not stay beside the
    // new source files.
    platform::DeleteFile(list);
    return true;
  }
  if (!tools::WriteToolPairs(list, pairs)) return error = platform::RtlErrorText(list), error.pop_back(), false;
  return true;
}

}  // namespace

// Stations are tried in the order of the machine's list, so of two equal tools the earlier one is
// used. The pointer leads into machine.tools and holds as long as that list is not changed.
const config::_tools* TurretStationOf(const config::_tools& tool, const config::CurrentMachine& machine) {
  for (const config::_tools& station : machine.tools)
    if (Matches(tool, station)) return &station;
  return nullptr;
}

bool OnTurret(const config::_tools& tool, const config::CurrentMachine& machine) {
  return TurretStationOf(tool, machine) != nullptr;
}

int RunPreprocessor(std::string_view program, bool nsFamily) {
  const auto context = EngineContext::Open(program);
  if (!context) return kPreproFailed;
  const bool batch = context->batchRun();

  std::string error;
  if (!SaveRunBaseline(error)) {
    context->Report(error);
    return kPreproFailed;
  }
  RunParts run;
  if (!LoadRunParts(run, false, error)) {
    context->Report(error);
    return kPreproFailed;
  }
  // Filler parts do not count here: a run with nothing but fillers left has nothing to nest.
  if (run.RegularRemaining() == 0) {
    context->Report("No parts to nest");
    return batch ? kPreproBatchNothing : kPreproFailed;
  }
  // LoadRunParts passes over a filler file it cannot read, so this is where such a file stops the
  // run.
  if (config::Configuration().fillerInUse() && !platform::IsReadable(config::Folders().dataFiles.nstStand)) {
    context->Report(platform::RtlErrorText(config::Folders().dataFiles.nstStand));
    return kPreproFailed;
  }

  const config::CurrentMachine& machine = config::Machine();
  const bool punch = !config::IsLaserMachineType(machine.classification.machineType);
  int problems = 0;
  // Reports and counts, but does not leave the loop; the callers decide how to go on.
  auto problem = [&](const RunPart& p, const std::string& text) {
    context->Report(Format("%s (%s): %s", p.workName.c_str(), p.longName.c_str(), text.c_str()));
    ++problems;
  };
  // The FN family leaves the stations each part program uses for the tool information.
  const bool assignTools = punch && !nsFamily;
  std::vector<patterns::ToolAsinEntry> assignments;
  for (const RunPart& p : run.parts) {
    if (!platform::IsReadable(p.program)) {
      problem(p, "the work copy " + p.program + " is missing");
      continue;
    }
    if (!platform::IsReadable(p.toolData)) {
      problem(p, "the work copy " + p.toolData + " is missing");
      continue;
    }
    if (tools::NsCheckGmtVersion(p.toolData) != 1) {
      problem(p, "the tool data file " + p.toolData + " has no valid version");
      continue;
    }
    if (p.sizeX <= 0 || p.sizeY <= 0) {
      problem(p, "the tool data file " + p.toolData + " gives no part size");
      continue;
    }
    // A laser machine has no turret to compare with, so its parts are done after the file and size
    // checks.
    if (!punch) continue;
    // Fills the list that UsedTools() gives access to, so the loop below must be through with it
    // before the next part is read.
    const int used = tools::NsReadGmtUsedTools(p.toolData);
    std::vector<tools::ToolPair> pairs;
    patterns::ToolAsinEntry entry;
    entry.header.set_path(p.workName);
    for (int i = 0; i < used; ++i) {
      const config::_tools& tool = tools::UsedTools().tools[static_cast<size_t>(i)];
      const config::_tools* station = TurretStationOf(tool, machine);
      // The remaining tools are still looked up, so every one that is not on the turret gets its
      // own message.
      if (!station) {
        problem(p, Format("tool %s is not on the turret of %s", ToolText(tool).c_str(), machine.name.c_str()));
        continue;
      }
      // If the program's tool 12 sits at station 5, the pair is {12, 5} and the record gets 12 in
      // place 0 and 5 in place 1. The two lists have separate limits.
      if (pairs.size() < static_cast<size_t>(tools::kToolPairCapacity)) pairs.push_back({tool.station(), station->station()});
      if (entry.tools.size() < static_cast<size_t>(patterns::kToolAsinRecordsUsed)) {
        patterns::ToolAsinRecord record;
        record.set_station(0, tool.station());  // the program's tool number
        record.set_station(1, station->station());
        entry.tools.push_back(record);
      }
    }
    if (!WriteSourceFiles(p, pairs, error)) {
      context->Report(error);
      return kPreproFailed;
    }
    if (assignTools) assignments.push_back(std::move(entry));
  }
  // Tested before TOOLASIN.DAT is written, so a run with problems leaves the former assignments in
  // place.
  if (problems > 0) return kPreproFailed;
  if (assignTools) {
    const std::string path = config::NsDataPath("TOOLASIN.DAT");
    if (!patterns::WriteToolAsin(path, assignments)) {
      context->Report(platform::RtlErrorText(path));
      return kPreproFailed;
    }
  }

  std::printf("%s: %d parts checked on %s\n", context->program().c_str(), static_cast<int>(run.parts.size()),
              machine.name.c_str());
  std::fflush(stdout);
  if (!batch) return kPreproOk;
  return nsFamily ? kPreproBatchOkNs : kPreproBatchOkFn;
}

}  // namespace talmiro::engines
