/*
 * Builds the HTML page of a nesting run as one string and works out which file name the report of
 * the last run has. WriteReportHtml takes all its data from the NestingReport and appends in page
 * order: run table, one section per pattern, then the parts list. ReportPathOfLastRun is
 * independent of it and reads the pattern file in the data folder. Neither of them writes a file.
 */
#include "drawing/nesting_report.h"

#include <vector>

#include "base/format.h"
#include "config/folder_paths.h"
#include "patterns/nesting_results.h"
#include "patterns/real_output.h"
#include "platform/counted_file.h"
#include "platform/file_system.h"
#include "drawing/svg_writer.h"

namespace talmiro::drawing {
namespace {

constexpr int kPictureWidth = 900;

// Kept in the page so that it needs no second file. Class n right-aligns the number cells, and
// class run removes the borders of the heading table.
constexpr const char* kStyle =
    "body{font-family:sans-serif;color:#102a43;margin:24px;max-width:1000px}"
    "h1{font-size:22px;margin-bottom:4px}h2{font-size:17px;margin:28px 0 6px}"
    "table{border-collapse:collapse;margin:8px 0}td,th{border:1px solid #bcccdc;padding:3px 8px;text-align:left}"
    "th{background:#f0f4f8}td.n{text-align:right}.run td{border:none;padding:1px 12px 1px 0}"
    "svg{max-width:100%;height:auto;border:1px solid #d9e2ec}";

// Three decimals keep the full precision of the stored value: 1250 gives "1.250".
std::string Mm(int32_t thousandths) { return Format("%.3f", thousandths / 1000.0); }

}  // namespace

std::string WriteReportHtml(const NestingReport& r) {
  std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"UTF-8\">\n<title>";
  // The check for an empty list is needed because front() on an empty vector is undefined.
  const std::string title = "Nesting report " + (r.patterns.empty() ? std::string() : r.patterns.front().name);
  html += XmlText(title) + "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n";
  html += "<h1>" + XmlText(title) + "</h1>\n<table class=\"run\">\n";
  // Only the value is escaped; the label goes in as it is and so must be plain text without markup
  // characters.
  auto runLine = [&](const char* label, const std::string& value) {
    html += "<tr><td>" + std::string(label) + "</td><td>" + XmlText(value) + "</td></tr>\n";
  };
  runLine("Date", r.date);
  runLine("Machine", r.machine);
  runLine("Material", r.material);
  runLine("Thickness", Mm(r.thickness));
  int sheets = 0;
  // Two patterns with 3 and 1 sheets are shown as "2 (4 sheets)".
  for (const ReportPattern& p : r.patterns) sheets += p.sheets;
  runLine("Patterns", Format("%zu (%d sheets)", r.patterns.size(), sheets));
  html += "</table>\n";

  for (size_t i = 0; i < r.patterns.size(); ++i) {
    const ReportPattern& p = r.patterns[i];
    html += "<h2>" + XmlText(p.name) + "</h2>\n";
    // Needs no escaping, since only numbers and fixed words are put in. A ratio of 85250 prints as
    // 85.250%.
    html += Format("<p>Sheet %s x %s, %d %s, usage %.3f%%</p>\n", Mm(p.sizeX).c_str(), Mm(p.sizeY).c_str(), p.sheets,
                   p.sheets == 1 ? "sheet" : "sheets", p.ratio / 1000.0);
    // Gives each picture its own prefix, p0_, p1_ and so on, as they all end up in the same page.
    html += WriteSvg(p.picture, {kPictureWidth, false, Format("p%zu_", i)});
    html += "<table>\n<tr><th>Parts No.</th><th>Per sheet</th><th>On all sheets</th></tr>\n";
    for (const ReportPattern::Parts& part : p.parts) {
      // The last column is a product: 4 per sheet on 3 sheets gives 12.
      html += "<tr><td>" + XmlText(part.partsNo) + Format("</td><td class=\"n\">%d</td><td class=\"n\">%d</td></tr>\n",
                                                           part.perSheet, part.perSheet * p.sheets);
    }
    html += "</table>\n";
  }

  html += "<h2>Parts</h2>\n<table>\n<tr><th>Parts No.</th><th>Part program</th><th>Ordered</th><th>Nested</th>"
          "<th>Remaining</th></tr>\n";
  // Nesting more than was ordered shows 0 remaining, not a negative number: 10 ordered and 12
  // nested gives 0.
  for (const ReportPart& part : r.parts) {
    html += "<tr><td>" + XmlText(part.partsNo) + "</td><td>" + XmlText(part.program) +
            Format("</td><td class=\"n\">%d</td><td class=\"n\">%d</td><td class=\"n\">%d</td></tr>\n", part.ordered,
                   part.nested, part.remaining());
  }
  html += "</table>\n</body>\n</html>\n";
  return html;
}

// An unreadable pattern file gives the same empty result as a run without a selected pattern, so
// callers cannot tell the two apart.
std::string ReportPathOfLastRun() {
  std::vector<patterns::PatternRecord> records;
  if (!platform::ReadCountedFile(config::NsDataPath("NSTPTRN.DAT"), records)) return {};
  for (const patterns::PatternRecord& p : records) {
    if (p.selected() != 1) continue;
    // Runs without RealOutput.dat keep the engine's names.
    std::string folder, name;
    // The order of the tests matters: the name is looked up only when RealOutput.dat exists, and
    // `name` is examined only after a successful lookup. If one of them fails, the pattern's own
    // name is used.
    if (!platform::Exists(config::NsTempPath("RealOutput.dat")) ||
        patterns::NsGetOutputNameByTempName(p.patternName(), folder, name) != 1 || name.empty())
      name = p.patternName();
    // Returns inside the loop, so only the first selected pattern names the report.
    return config::NsOutputPath(name + ".html");
  }
  return {};
}

}  // namespace talmiro::drawing
