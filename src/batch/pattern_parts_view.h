// The pattern parts view (dialog 159, "Pattern Parts - %s"): the parts of one pattern of a
// pattern list view, from its schedule file.
#pragma once

#include "batch/batch_tables.h"
#include "batch/status_view.h"

namespace talmiro::batch {

class PatternPartsView : public StatusView {
 public:
  PatternPartsView(const ResultPattern& pattern, const BatchTables& tables);

 protected:
  void OnInit() override;

 private:
  const BatchTables& tables_;
};

// Reads the pattern's schedule file into `tables.patternParts` and shows the view (empty when
// nothing could be read); a schedule file older than version 5000 shows "Invalid File Version
// (Maybe Old File)\n%s" with its path instead.
void ShowPatternPartsView(const ResultPattern& pattern, BatchTables& tables);

}  // namespace talmiro::batch
