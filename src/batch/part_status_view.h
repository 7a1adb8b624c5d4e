// The part status view of a batch entry (dialog 154, "Status of Parts - %s"): required, nested
// and remaining quantities of its parts from the nesting result file, and the catalogue message
// of a part's error from the batch error file.
#pragma once

#include <string_view>

#include "batch/batch_tables.h"
#include "batch/status_view.h"

namespace talmiro::batch {

constexpr int kIdErrorInfo = 1109;

class PartStatusView : public StatusView {
 public:
  PartStatusView(std::string_view baseName, const BatchTables& tables);

 protected:
  void OnInit() override;
  bool OnCommand(int id) override;

 private:
  void ShowErrorInfo();

  const BatchTables& tables_;
};

// Reads the entry's batch error and nesting result files (in the batch folder, the parts list
// in `inputFolder`) and shows the view when they hold at least one part; otherwise the messages
// of the errors of the entry as a whole (part order kEntryErrorOrder), when there are any.
void ShowPartStatusView(std::string_view baseName);

}  // namespace talmiro::batch
