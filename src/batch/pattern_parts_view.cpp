/*
 * Shows the parts of one pattern, which are read from its schedule file into the caller's tables
 * just before the view opens.
 */
#include "batch/pattern_parts_view.h"

#include <array>

#include "base/format.h"
#include "batch/sch_file.h"
#include "ui/ui.h"

namespace talmiro::batch {
namespace {

constexpr std::array<ViewColumn, 6> kColumns = {{
    {"No.", 600}, {"File Name", 2400}, {"Parts No.", 1800}, {"Quantity", 900}, {"X-size", 900}, {"Y-size", 800},
}};
constexpr int kInitialRows = 9;

}  // namespace

// The pattern serves only for the title and is not kept. The tables are kept by reference and must
// outlive the view.
PatternPartsView::PatternPartsView(const ResultPattern& pattern, const BatchTables& tables)
    : StatusView(Format("Pattern Parts - %s", pattern.patternName.c_str()), 159, kColumns, kInitialRows),
      tables_(tables) {}

void PatternPartsView::OnInit() {
  Fill(static_cast<int>(tables_.patternParts.size()), [this](int index, int row) {
    const PatternPart& part = tables_.patternParts[static_cast<size_t>(index)];
    ui::Grid& g = grid();
    g.SetText(row, 1, part.partPath);
    g.SetText(row, 2, part.partNumber);
    g.SetText(row, 3, Format("%d", part.partQuantity));
    g.SetText(row, 4, ViewNumber(part.partX));
    g.SetText(row, 5, ViewNumber(part.partY));
  });
}

void ShowPatternPartsView(const ResultPattern& pattern, BatchTables& tables) {
  const std::string path = SchedulePath(pattern);
  // Only -1 stops here; after another result the view opens with whatever `patternParts` then
  // holds, which may be no rows.
  if (ReadSchParts(path, tables) == -1) {
    ui::CurrentUi().Message("Invalid File Version (Maybe Old File)\n" + path);
    return;
  }
  PatternPartsView view(pattern, tables);
  ui::CurrentUi().RunModal(view);
}

}  // namespace talmiro::batch
