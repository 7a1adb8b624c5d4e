/*
 * Lists the patterns of an entry from the batch error file, the result file and the schedule file
 * headers, read in that order into one set of tables. The view works on those tables by reference.
 * Its two buttons act on the current row: one looks up warnings by pattern name, the other reads
 * the pattern's parts into the same tables.
 */
#include "batch/pattern_list_view.h"

#include <array>

#include "base/ascii.h"
#include "base/format.h"
#include "batch/batch_messages.h"
#include "batch/ber_file.h"
#include "batch/pattern_parts_view.h"
#include "batch/res_file.h"
#include "batch/sch_file.h"
#include "ui/ui.h"

namespace talmiro::batch {
namespace {

constexpr std::array<ViewColumn, 9> kColumns = {{
    {"No.", 600},
    {"W", 300},
    {"File Name", 2400},
    {"Material", 1400},
    {"Thick", 800},
    {"X-size", 800},
    {"Y-size", 800},
    {"Quantity", 800},
    {"Ratio", 800},
}};
constexpr int kInitialRows = 13;

}  // namespace

std::vector<int> WarningNumbers(const BatchTables& tables, std::string_view patternName) {
  // The first entry with this name, in upper or lower case, decides. Numbers 12, 0, 7 give 12 and
  // the end mark, since a 0 in second place hides the third; 12, 5, 7 give all three.
  for (const BerPatternError& e : tables.berPatternErrors) {
    if (!EqualsNoCase(e.patternName, patternName)) continue;
    const auto& n = e.errorNumbers;
    std::vector<int> numbers = {n[0]};
    if (n[1] != 0) numbers.push_back(n[1]);
    if (n[1] != 0 && n[2] != 0) numbers.push_back(n[2]);
    numbers.push_back(kBatchMessagesEnd);
    return numbers;
  }
  return {0, kBatchMessagesEnd};
}

PatternListView::PatternListView(std::string_view baseName, BatchTables& tables)
    : StatusView(Format("Pattern List - %.*s", static_cast<int>(baseName.size()), baseName.data()), 155, kColumns,
                 kInitialRows),
      tables_(tables) {
  AddButton(kIdPartsInfo, "Parts Info");
  AddButton(kIdWarningInfo, "Warning Info");
}

void PatternListView::OnInit() {
  Fill(static_cast<int>(tables_.resultPatterns.size()), [this](int index, int row) {
    const ResultPattern& p = tables_.resultPatterns[static_cast<size_t>(index)];
    ui::Grid& g = grid();
    g.SetText(row, 1, p.marked ? "*" : "");
    g.SetText(row, 2, p.patternName.substr(0, 40));
    g.SetText(row, 3, p.sheetMaterial);
    g.SetText(row, 4, ViewNumber(p.sheetThickness));
    g.SetText(row, 5, ViewNumber(p.sheetX));
    g.SetText(row, 6, ViewNumber(p.sheetY));
    g.SetText(row, 7, Format("%d", p.sheetCount));
    g.SetText(row, 8, ViewNumber(p.ratio));
  });
}

bool PatternListView::OnCommand(int id) {
  // Negative for a row without a pattern; both buttons then do nothing but still count as handled.
  const int entry = CurrentEntry();
  if (id == kIdPartsInfo) {
    // This fills `patternParts` in the shared tables, so the view cannot hold them as const.
    if (entry >= 0) ShowPatternPartsView(tables_.resultPatterns[static_cast<size_t>(entry)], tables_);
    return true;
  }
  if (id == kIdWarningInfo) {
    if (entry >= 0) ShowBatchMessages(WarningNumbers(tables_, tables_.resultPatterns[static_cast<size_t>(entry)].patternName));
    return true;
  }
  return StatusView::OnCommand(id);
}

void ShowPatternListView(std::string_view baseName) {
  BatchTables tables;
  const int ber = ReadBerPatterns(baseName, tables);
  // An error file of unknown or inconsistent version (-2) does not stop the list, whereas the part
  // status view gives up on it.
  if (ber == -1 || ber == 0) return;
  const int patterns = ReadResPatterns(baseName, tables);
  // The headers complete the patterns just read, so this must follow the result file. A failed
  // read skips it, yet rows stored before the failure are still shown below.
  if (patterns > 0) ReadSchHeaders(patterns, tables);
  if (tables.resultPatterns.empty()) {
    ui::CurrentUi().Message("No Pattern exist. ");
    return;
  }
  PatternListView view(baseName, tables);
  ui::CurrentUi().RunModal(view);
}

}  // namespace talmiro::batch
