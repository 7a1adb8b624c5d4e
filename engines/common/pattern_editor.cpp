/*
 * Writes one KLP file for each regular part of the run, made from its size, its tools, the growth
 * compensation and the largest sheet sizes of its material. Missing growth data is only reported,
 * while unreadable run parts or a failed write end the program.
 */
#include "common/pattern_editor.h"

#include <algorithm>
#include <cstdio>

#include "base/format.h"
#include "common/engine_context.h"
#include "common/exit_codes.h"
#include "common/run_parts.h"
#include "config/system_folders.h"
#include "platform/file_system.h"
#include "standins/sheet_selection_dialog.h"
#include "suite/klp_file.h"
#include "tools/hwt_growth_file.h"
#include "tools/tool_data_file.h"

namespace talmiro::engines {

int RunPatternEditor(std::string_view program) {
  const auto context = EngineContext::Open(program);
  if (!context) return kStop;
  RunParts run;
  std::string error;
  if (!LoadRunParts(run, true, error)) {
    context->Report(error);
    return kStop;
  }
  std::vector<tools::HwtGrowthRecord> growths;
  if (!tools::NsRead_NSTHWT(config::Folders().dataFiles.nstHwt, growths, error)) {
    context->Report(error.substr(0, error.size() - 1));
    // The run goes on without growths; the lookup below then finds none and reports that for each
    // part.
    growths.clear();
  }
  int written = 0;
  for (const RunPart& p : run.parts) {
    // Only table 0 has its rows in run.regular, so p.row may be used as an index there only after
    // this check.
    if (p.table != 0) continue;
    const entry::PartEntry& row = run.regular->rows[static_cast<size_t>(p.row)];
    suite::PatternPart part;
    part.sizeX = p.sizeX;
    part.sizeY = p.sizeY;
    const int used = tools::NsReadGmtUsedTools(p.toolData);
    // The tools are copied out at once, because UsedTools() is shared and the next part's read
    // refills it.
    for (int i = 0; i < used; ++i) part.tools.push_back(tools::UsedTools().tools[static_cast<size_t>(i)].station());
    if (const auto growth = tools::FindHwtGrowth(growths, row.material(), row.thickness())) {
      part.growthX = growth->growthX();
      part.growthY = growth->growthY();
    } else {
      context->Report(Format("%s: no growth compensation for %s %.3f", p.longName.c_str(), row.material().c_str(),
                             row.thickness() / 1000.0));
    }
    int32_t sheetX = 0;
    int32_t sheetY = 0;
    for (const config::MaterialRecord& sheet : suite::SheetsOf(row.material(), row.thickness())) {
      // The largest X and Y are sought separately: sheets of 2500 by 1250 and 2000 by 1500 give
      // 2500 by 1500. Without a sheet both stay 0.
      sheetX = std::max(sheetX, sheet.sheetX());
      sheetY = std::max(sheetY, sheet.sheetY());
    }
    const suite::KlpFile file = suite::PatternFile(part, sheetX, sheetY);
    const std::string path = p.longName + ".KLP";
    if (!suite::WriteKlpFile(path, file)) {
      context->Report(platform::RtlErrorText(path).substr(0, platform::RtlErrorText(path).size() - 1));
      // Files already written for earlier parts remain.
      return kStop;
    }
    std::printf("%s: %s with %d patterns\n", context->program().c_str(), path.c_str(),
                static_cast<int>(file.patterns.size()));
    ++written;
  }
  std::printf("%s: %d KLP files written\n", context->program().c_str(), written);
  std::fflush(stdout);
  return kDone;
}

}  // namespace talmiro::engines
