/*
 * Turns the results of a run into one HTML report. WriteNestingReport first goes through the
 * selected patterns and marks in onPatterns which nested entries they use, then reads the two
 * parts files and picks the filler rows by those marks. KnowNestedSizes has to fill the part
 * library before the first picture is drawn, as the pictures are made from that library. The HTML
 * is built in memory and written in one call at the end.
 */
#include "common/nesting_report_file.h"

#include <cstring>
#include <ctime>
#include <memory>

#include "common/engine_context.h"
#include "config/current_machine.h"
#include "config/system_folders.h"
#include "drawing/nesting_report.h"
#include "drawing/pattern_picture.h"
#include "entry/parts_entry.h"
#include "platform/atomic_file.h"
#include "platform/counted_file.h"
#include "platform/file_system.h"

namespace talmiro::engines {
namespace {

std::string Now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  char text[32] = "";
  if (localtime_r(&now, &local)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}


}  // namespace

void KnowNestedSizes(const std::vector<patterns::NestedPartRecord>& nested, drawing::PartLibrary& parts) {
  for (const patterns::NestedPartRecord& record : nested) {
    // The bytes are read through the engine's own layout, so a record must hold at least
    // EngineNestedPart::kSize bytes. Sizes are in thousandths and are divided by 1000 for the
    // library: 125500 becomes 125.5.
    EngineNestedPart entry;
    std::memcpy(entry.data(), record.data(), EngineNestedPart::kSize);
    parts.SetKnownSize(entry.path(), entry.sizeX() / 1000.0, entry.sizeY() / 1000.0);
  }
}

bool WriteNestingReport(const RunResults& results, std::string& path, std::string& error) {
  path = drawing::ReportPathOfLastRun();
  if (path.empty()) return true;
  drawing::NestingReport report;
  report.date = Now();
  report.machine = config::Machine().name;

  drawing::RunLayout layout;
  layout.patterns = results.patterns;
  layout.nested.assign(results.nested.begin(), results.nested.end());
  layout.placements = results.locations;
  drawing::PartLibrary parts;
  KnowNestedSizes(layout.nested, parts);
  const int n = results.PartCount();
  std::vector<bool> onPatterns(static_cast<size_t>(n), false);
  // The index i counts skipped patterns too, because PatternPicture and PerSheet look a pattern up
  // by its place among all of them.
  for (size_t i = 0; i < results.patterns.size(); ++i) {
    const patterns::PatternRecord& pattern = results.patterns[i];
    if (pattern.selected() != 1) continue;
    // Material and thickness are taken together, from the first selected pattern that names a
    // material.
    if (report.material.empty()) {
      report.material = pattern.material();
      report.thickness = pattern.thickness();
    }
    drawing::ReportPattern p;
    std::string folder;
    PatternOutput(pattern, folder, p.name);
    p.sizeX = pattern.sizeX();
    p.sizeY = pattern.sizeY();
    p.sheets = pattern.sheets();
    p.ratio = pattern.ratio();
    p.picture = drawing::PatternPicture(layout, i, p.name, parts);
    const std::vector<int> perSheet = results.PerSheet(i);
    for (int e = 0; e < n; ++e) {
      if (perSheet[static_cast<size_t>(e)] == 0) continue;
      onPatterns[static_cast<size_t>(e)] = true;
      p.parts.push_back({drawing::WithoutTrailingBlanks(results.nested[static_cast<size_t>(e)].partsNo()), perSheet[static_cast<size_t>(e)]});
    }
    report.patterns.push_back(std::move(p));
  }

  // Every regular row, and the fillers that went onto the patterns.
  for (int filler = 0; filler < 2; ++filler) {
    const std::string& file = filler ? config::Folders().dataFiles.nstStand : config::Folders().dataFiles.nstParts;
    std::vector<entry::PartEntry::Record> rows;
    if (!platform::ReadCountedFile(file, rows)) {
      error = FileErrorText(file);
      return false;
    }
    for (size_t r = 0; r < rows.size() && r < static_cast<size_t>(entry::kPartsCapacity); ++r) {
      entry::PartEntry row;
      row.record() = rows[r];
      if (filler) {
        bool used = false;
        for (int e = 0; e < n; ++e) {
          const EngineNestedPart& entry = results.nested[static_cast<size_t>(e)];
          // A filler row is used when an entry of table 1 with the same zero-based row lies on a
          // selected pattern.
          used = used || (onPatterns[static_cast<size_t>(e)] && entry.table() == 1 && entry.row() == static_cast<int>(r));
        }
        if (!used) continue;
      }
      // LongNameOf takes a nested part, so a temporary one is given just the path and table of the
      // row.
      EngineNestedPart named;
      named.set_path(row.workName());
      named.set_table(static_cast<int16_t>(filler));
      report.parts.push_back({drawing::WithoutTrailingBlanks(row.partsNo()), LongNameOf(named), row.quantity(), row.nested()});
    }
  }

  const std::string html = drawing::WriteReportHtml(report);
  const std::string folder = path.substr(0, path.rfind('\\'));
  if (!folder.empty() && !platform::IsFolder(folder)) platform::MakeFolders(folder);
  if (platform::WriteWholeFile(path, html.data(), html.size())) return true;
  error = FileErrorText(path);
  return false;
}

}  // namespace talmiro::engines
