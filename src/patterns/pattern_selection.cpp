/*
 * Reads the engine's results into the shared Results() record and writes the link between pattern
 * names and output names through the RealOutput calls. NsPslInit serves the dialog, NsPslAcceptAll
 * the run without one, and both use WriteScheduleNames in schedule mode. The output folder must
 * stand in Results() before records are written, since it goes into each of them.
 */
#include "patterns/pattern_selection.h"

#include "base/ascii.h"
#include "base/format.h"
#include "config/file_utils.h"
#include "config/folder_paths.h"
#include "config/machine_files.h"
#include "patterns/nesting_results.h"
#include "patterns/real_output.h"
#include "records/nest_config.h"
#include "suite/sys_path_lib.h"
#include "ui/ui.h"

namespace talmiro::patterns {
namespace {

constexpr const char* kTempPrefix = "~TEMP";

bool HasTempName(const PatternRecord& pattern) {
  return StartsWithNoCase(pattern.patternName(), kTempPrefix);
}

void OpenOrReport() {
  if (!NsOpenCreateRealOutput()) ui::CurrentUi().Message("Internal Error:\nNsOpenCreateRealOutput");
}

// Schedule mode: pattern i is output as the schedule name followed by i in two digits.
void WriteScheduleNames() {
  // The pattern's current name is the key of the record and the numbered name its output: schedule
  // "JOB" gives "JOB01" for index 0 and "JOB100" for index 99, as %02d sets only a minimum width.
  NestingResults& r = Results();
  OpenOrReport();
  for (int i = 0; i < r.StoredPatterns(); ++i) {
    NsWriteRealOutputRecord(r.patterns[static_cast<size_t>(i)].patternName(), r.outputFolder,
                            std::nullopt, Format("%s%02d", r.scheduleName.c_str(), i + 1));
  }
  NsCloseRealOutput();
}

}  // namespace

int NsPslInit() {
  NestingResults& r = Results();
  r.returnToBlank = false;
  config::NsDeleteFiles(config::NsTempPath("~*.KLS"));
  if (!config::NsReadCurMachine()) ui::CurrentUi().Message("NsPslInit - NsReadCurMachine error\nChoosePattern()");
  const bool patternsRead = NsPslLoadData() != 0;
  for (NestedPart& part : r.nestedParts) part = NestedPart();
  // A separate statement, so the parts are loaded even when the patterns failed.
  const bool partsRead = NsNtpLoadData() != 0;
  const int result = patternsRead && partsRead ? 1 : 0;

  const int count = r.StoredPatterns();
  if (config::Configuration().scheduleMode()) {
    for (int i = 0; i < count; ++i)
      if (!HasTempName(r.patterns[static_cast<size_t>(i)])) ui::CurrentUi().Message("Internal Error:1-1\n");
    if (!r.postProcessed) WriteScheduleNames();
    return result;
  }
  // The first choice of a run names the patterns ~TEMP01 ...; a later one finds them named.
  if (HasTempName(r.patterns[0])) return result;
  OpenOrReport();
  for (int i = 0; i < count; ++i) {
    PatternRecord& pattern = r.patterns[static_cast<size_t>(i)];
    const std::string tempName = Format("%s%02d", kTempPrefix, i + 1);
    // Written before the rename below, because the record needs the engine's name as its output
    // name. The rename itself changes only the table in memory.
    NsWriteRealOutputRecord(tempName, r.outputFolder, std::nullopt, pattern.patternName());
    pattern.set_patternName(tempName);
  }
  NsCloseRealOutput();
  return result;
}

int NsPslAcceptAll() {
  NestingResults& r = Results();
  r.outputFolder.clear();
  suite::SysPath().NstRegistryGetOutputDir(r.outputFolder);
  config::NsReadCurMachine();
  NsPslLoadData();
  if (config::Configuration().scheduleMode()) WriteScheduleNames();
  return 1;
}

}  // namespace talmiro::patterns
