// The blank-parts nesting set-up: keeps the run's starting point and writes NSTBLANK.DAT, one
// record per blank still to nest, the first one naming the run's material and thickness.
#include <vector>

#include "platform/counted_file.h"
#include "common/engine_context.h"
#include "common/engine_records.h"
#include "common/exit_codes.h"
#include "common/run_parts.h"
#include "config/system_folders.h"

int main() {
  using namespace talmiro;
  using namespace talmiro::engines;
  const auto context = EngineContext::Open("NSTBLANK");
  if (!context) return kBlankFailed;
  std::string error;
  RunParts run;
  if (!SaveRunBaseline(error) || !LoadRunParts(run, true, error)) {
    context->Report(error);
    return kBlankFailed;
  }
  std::vector<BlankRecord> blanks;
  for (const RunPart& p : run.parts) {
    if (p.table != 0) continue;
    BlankRecord r;
    r.set_workName(p.workName);
    r.set_material(run.material);
    r.set_thickness(run.thickness);
    r.set_sizeX(p.sizeX);
    r.set_sizeY(p.sizeY);
    r.set_quantity(p.remaining());
    blanks.push_back(r);
  }
  if (blanks.empty()) {
    context->Report("No parts to nest");
    return kBlankFailed;
  }
  const std::string& path = config::Folders().dataFiles.nstBlank;
  if (!platform::WriteCountedFile(path, blanks)) {
    context->Report(platform::RtlErrorText(path));
    return kBlankFailed;
  }
  return kBlankOk;
}
