// What the special tool naming asks of the HWT common-line patterns: the tool data of a part's
// common-line pattern extracted into a tool data file. The common-line subsystem installs its
// own implementation; until then no pattern is extracted.
#pragma once

#include <span>
#include <string_view>

#include "records/machine_records.h"

namespace talmiro::suite {

class CommonLineCalls {
 public:
  virtual ~CommonLineCalls() = default;
  // Writes the tool data of pattern `patternIndex` (1..8) of the part `filePath` (without
  // extension; its ".KLP" file holds the patterns) to `targetPath`. 1 done, 0 not.
  virtual int ExtractPatternToolData(std::string_view /*filePath*/, int /*patternIndex*/,
                                     std::string_view /*targetPath*/) {
    return 0;
  }
  // Appends the tools of the nested source files of one nested part (its file name and folder)
  // to `tools`, from `count` on, each station once; `count` is updated. Until the common-line
  // subsystem provides it nothing is added, so the tool information reports "No Used Tool".
  virtual void NsCollectPartUsedTools(std::string_view /*partName*/, std::string_view /*partFolder*/,
                                      std::span<config::_tools> /*tools*/, int& /*count*/) {}
};

CommonLineCalls& CommonLine();
// Installs `calls` (nullptr puts the default back).
void SetCommonLine(CommonLineCalls* calls);

}  // namespace talmiro::suite
