// The tools of a nested part's source files: the engines' OSR and RSR files of its single
// placements and, for a common-line part, the pattern source files (KLS) of its common-line
// groups, which are generated here through KlpLib and renumbered to the stations the engines
// chose. The tool information collects the used tools of the chosen patterns through
// NsCollectPartUsedTools.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/machine_records.h"

namespace talmiro::tools {

// The used tools collected: one turret record per station, at most 99.
struct UsedToolList {
  std::vector<config::_tools> tools;
  // Adds the turret record of a station once; false when the list is full or the station is
  // not on the turret.
  bool AddStation(int32_t station);
};

// What the collection needs to know of the run: which nest patterns are chosen (by pattern
// number from 1: chosen[pattern - 1]), how many nested part entries NSTTMP.DAT holds, and
// which first-half entry (from 0) the part is.
struct PartCollection {
  std::vector<bool> chosen;
  int nestedCount = 0;
  int entry = 0;
  UsedToolList* list = nullptr;

  bool Chosen(int pattern) const;
  // Whether a placement places this part: entry i, or its turned twin nestedCount / 2 + i.
  bool PlacesPart(int partNumber, bool turned) const;
};

// Adds the tools of the part's source files to the list (the original placements' OSR file,
// the turned placements' RSR file, and the part's common-line groups).
void NsCollectPartUsedTools(std::string_view partFileName, std::string_view partFolder, const PartCollection& part);

// Handles the part's common-line groups on the chosen patterns; `partPath` is the part's path
// without extension. 1 when at least one placement was handled.
int AddCommonLineTool(std::string_view partPath, const PartCollection& part);

// Renumbers the tools of a source file by the reassignment list named after `listPath`
// (its file name with ".KlpToolAsin", in FMS_TEMP). The file is replaced whole, so a failure
// leaves it as it was. 1 done, 0 failed (reported).
int NsUpdateKlpSrcTool(std::string_view sourcePath, std::string_view listPath);

// The KLS file of a group: "<part>-C<pattern>-<nx>X<ny>.KLS" in FMS_TEMP.
std::string PatternSourcePath(std::string_view partFileName, int pattern, int xCount, int yCount);

// The request of GetHwtPatternSRC for a group.
std::array<int32_t, 7> PatternSourceRequest(int pattern, int32_t value44, int32_t value48, int xCount, int yCount);

// Adds the tools of a source file to the list; false after the reading problem was reported.
bool CollectSourceTools(std::string_view sourcePath, UsedToolList& list);

}  // namespace talmiro::tools
