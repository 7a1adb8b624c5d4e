// What the special tool naming asks of the HWT common-line patterns: the tool data of a part's
// common-line pattern extracted into a tool data file. The common-line subsystem installs its
// own implementation; until then no pattern is extracted.
#pragma once

#include <string_view>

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
};

CommonLineCalls& CommonLine();
// Installs `calls` (nullptr puts the default back).
void SetCommonLine(CommonLineCalls* calls);

}  // namespace talmiro::suite
