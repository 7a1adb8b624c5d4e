/*
 * Works out which tools the nested parts need and hands them to the suite library for display.
 * NsCollectUsedTools has two sources: with engine 1 the tools gathered part by part, otherwise the
 * stations TOOLASIN.DAT holds for each part, looked up in the turret. Either way the list is reset
 * first, and the result tells whether it holds a tool. The helpers supply the flag, version text
 * and path that the library calls take.
 */
#include "patterns/used_tools.h"

#include <span>
#include <vector>

#include "base/ascii.h"
#include "config/current_machine.h"
#include "patterns/nesting_results.h"
#include "patterns/tool_assignment_file.h"
#include "records/nest_config.h"
#include "suite/error_latch.h"
#include "suite/turret_edit_lib.h"
#include "tools/common_line_tools.h"
#include "tools/special_tool_files.h"
#include "ui/ui.h"

namespace talmiro::patterns {

void UsedToolList::Reset() {
  count = 0;
  for (size_t i = 0; i < tools.size(); ++i) {
    config::_tools& t = tools[i];
    t.Clear();
    for (size_t b = 2; b <= 5; ++b) t.SetU8(b, ' ');
    for (size_t b = 26; b <= 37; ++b) t.SetU8(b, ' ');
    // Priorities start out as positions: index 0 gets 1.
    t.set_stationPriority(static_cast<int16_t>(i + 1));
  }
}

bool UsedToolList::Holds(int station) const {
  for (int i = 0; i < count; ++i) {
    if (tools[static_cast<size_t>(i)].station() == station) return true;
  }
  return false;
}

int NsCollectUsedTools(UsedToolList& list) {
  suite::Latch().Clear();
  list.Reset();
  const NestingResults& r = Results();
  const int parts = r.StoredNestedParts();
  if (config::Machine().classification.nsEngine == 1) {
    tools::UsedToolList collected;
    tools::PartCollection collection;
    collection.chosen.assign(r.counted.begin(), r.counted.begin() + r.StoredPatterns());
    collection.nestedCount = r.nestedCount;
    collection.list = &collected;
    for (int i = 0; i < parts; ++i) {
      const NestedPart& part = r.nestedParts[static_cast<size_t>(i)];
      if (part.nestedQty == 0) continue;
      // A turned entry of the second half stands for its first-half part.
      const int half = r.nestedCount / 2;
      collection.entry = i < half || half == 0 ? i : i - half;
      tools::NsCollectPartUsedTools(part.partName, part.partFolder, collection);
    }
    for (const config::_tools& t : collected.tools) {
      // Stopping here keeps the closing record that ShowUsedTools adds at index kMaxStations or
      // below.
      if (list.count >= config::kMaxStations) break;
      list.tools[static_cast<size_t>(list.count++)] = t;
    }
    return list.count > 0 ? 1 : 0;
  }
  ToolAsinFile file;
  // The result is not used: after an error, the entries read before the broken one can still
  // match.
  file.FnOpenToolAsin();
  const auto& machineTools = config::Machine().tools;
  // Marking slots instead of collecting at once lists a tool shared by several parts once, and in
  // slot order.
  std::array<bool, config::kMaxStations> marked{};
  for (int i = 0; i < parts; ++i) {
    const NestedPart& part = r.nestedParts[static_cast<size_t>(i)];
    if (part.nestedQty == 0) continue;
    // A folder of up to two characters gets no backslash: C: and A1 give C:A1, while C:\PARTS and
    // A1 give C:\PARTS\A1.
    const std::string path = part.partFolder + (part.partFolder.size() > 2 ? "\\" : "") + part.partName;
    if (!file.FnFindToolAsin(path)) continue;
    for (const int16_t station : ToolAsinStations(file.current())) {
      if (station == 0) continue;  // no slot of the turret is numbered 0
      for (size_t slot = 0; slot < machineTools.size(); ++slot) {
        if (machineTools[slot].station() == station) {
          marked[slot] = true;
          break;
        }
      }
    }
  }
  for (size_t slot = 0; slot < machineTools.size(); ++slot) {
    if (marked[slot]) list.tools[static_cast<size_t>(list.count++)] = machineTools[slot];
  }
  return list.count > 0 ? 1 : 0;
}

int LaserModelFlag() { return StartsWithNoCase(config::Machine().machine.model(), "SAL") ? 1 : 0; }

std::string ToolVersionText() { return config::Configuration().qtcMode() != 0 ? "ver5.0" : ""; }

std::string SpecialToolFilePath() {
  std::string path;
  // Whatever a failed call left in the path is dropped, so callers get a path or an empty string.
  return tools::NsNstPspPath(path) ? path : std::string();
}

void ShowUsedTools(UsedToolList& list) {
  if (list.count <= 0) {
    ui::CurrentUi().Message("No Used Tool");
    return;
  }
  // Goes behind the counted tools and leaves count alone, so the list can be shown again.
  list.tools[static_cast<size_t>(list.count)] = config::_tools();
  suite::TurretEdit().PDEUsedToolSP(0, 0, std::span<const config::_tools>(list.tools.data(), static_cast<size_t>(list.count) + 1),
                                    LaserModelFlag(), ToolVersionText(), SpecialToolFilePath());
}

}  // namespace talmiro::patterns
