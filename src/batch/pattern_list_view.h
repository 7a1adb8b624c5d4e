// The pattern list view of a batch entry (dialog 155, "Pattern List - %s"): its patterns with
// the sheet of each from the schedule files, "*" for a pattern the batch error file warns
// about, that warning's messages and the parts of a pattern.
#pragma once

#include <string_view>
#include <vector>

#include "batch/batch_tables.h"
#include "batch/status_view.h"

namespace talmiro::batch {

constexpr int kIdPartsInfo = 1107;
constexpr int kIdWarningInfo = 1108;

class PatternListView : public StatusView {
 public:
  PatternListView(std::string_view baseName, BatchTables& tables);

 protected:
  void OnInit() override;
  bool OnCommand(int id) override;

 private:
  void ShowWarningInfo();

  BatchTables& tables_;
};

// The error numbers "Warning Info" shows for a pattern, ended by kBatchMessagesEnd: number 1,
// then 2 when it is not 0, then 3 when 2 and 3 are both not 0; 0 for a pattern not listed.
std::vector<int> WarningNumbers(const BatchTables& tables, std::string_view patternName);

// Reads the entry's batch error file, nesting result file and schedule file headers and shows
// the view, or "No Pattern exist. " when no pattern could be read.
void ShowPatternListView(std::string_view baseName);

}  // namespace talmiro::batch
