/*
 * Joins two files of one entry: the quantities come from the result file, the error behind the
 * button from the batch error file. Both are read into one local set of tables, which must outlive
 * the view because the view only refers to it. The error file is read first, and the result file
 * is left alone unless that read succeeded.
 */
#include "batch/part_status_view.h"

#include <array>
#include <vector>

#include "base/format.h"
#include "batch/batch_messages.h"
#include "batch/ber_file.h"
#include "batch/res_file.h"
#include "ui/ui.h"

namespace talmiro::batch {
namespace {

constexpr std::array<ViewColumn, 6> kColumns = {{
    {"No.", 600}, {"File Name", 3800}, {"Parts No.", 1800}, {"Quantity", 800}, {"Nested", 800}, {"Remain", 800},
}};
constexpr int kInitialRows = 13;

}  // namespace

PartStatusView::PartStatusView(std::string_view baseName, const BatchTables& tables)
    : StatusView(Format("Status of Parts - %.*s", static_cast<int>(baseName.size()), baseName.data()), 154, kColumns,
                 kInitialRows),
      tables_(tables) {
  AddButton(kIdErrorInfo, "Error Info");
}

void PartStatusView::OnInit() {
  Fill(static_cast<int>(tables_.resultParts.size()), [this](int index, int row) {
    const ResultPart& part = tables_.resultParts[static_cast<size_t>(index)];
    ui::Grid& g = grid();
    g.SetText(row, 1, part.partName);
    g.SetText(row, 2, part.partNumber.substr(0, 20));
    g.SetText(row, 3, Format("%d", part.requiredQty));
    g.SetText(row, 4, Format("%d", part.nestedQty));
    g.SetText(row, 5, Format("%d", part.remainingQty));
  });
}

bool PartStatusView::OnCommand(int id) {
  if (id == kIdErrorInfo) {
    ShowErrorInfo();
    return true;
  }
  return StatusView::OnCommand(id);
}

// The error of the part with the current row's order number; 0 when the file lists none.
void PartStatusView::ShowErrorInfo() {
  if (CurrentEntry() < 0) return;
  // Errors are matched by the grid's row number, not by the index in `resultParts`, and the first
  // match counts. With code 15 listed for order 2 and code 8 for order 3, row 3 gives 8 and row 4
  // leaves 0.
  const int order = currentRow();
  int code = 0;
  for (const BerPartError& e : tables_.berPartErrors) {
    if (e.order == order) {
      code = e.errorCode;
      break;
    }
  }
  // A negative code ends the request without a message; 0 is still passed on.
  if (code < 0) return;
  const int list[] = {code, kBatchMessagesEnd};
  ShowBatchMessages(list);
}

void ShowPartStatusView(std::string_view baseName) {
  BatchTables tables;
  if (ReadBerParts(baseName, tables) <= 0) return;
  // The return value is no guide here, since a version 6.00 file returns its pattern count; the
  // filled table tells whether there are parts.
  ReadResParts(baseName, tables);
  if (tables.resultParts.empty()) {
    // No part to show: the errors of the entry as a whole tell why (a list without rows).
    std::vector<int> numbers;
    for (const BerPartError& e : tables.berPartErrors)
      if (e.order == kEntryErrorOrder) numbers.push_back(e.errorCode);
    ShowBatchMessages(numbers);
    return;
  }
  PartStatusView view(baseName, tables);
  ui::CurrentUi().RunModal(view);
}

}  // namespace talmiro::batch
