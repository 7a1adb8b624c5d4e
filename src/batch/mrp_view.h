// The parts list view of a batch entry (dialog 153, "MRP file - %s"): the rows of a parts list
// file, read into a fresh table while the operator's own is put aside.
#pragma once

#include <string>
#include <string_view>

#include "batch/status_view.h"
#include "entry/parts_entry.h"

namespace talmiro::batch {

// The text below the grid: the part program path of the current row.
constexpr int kIdMrpPathText = 1151;
constexpr size_t kMrpPathTextMax = 256;

class MrpView : public StatusView {
 public:
  // `readFailed`: the parts list could not be read whole; the text below the grid says so.
  MrpView(std::string_view path, const entry::PartsEntry& parts, bool readFailed);

  std::string pathText() const { return Find(kIdMrpPathText)->caption; }

 protected:
  void OnInit() override;
  void OnCurrentRowChanged() override;

 private:
  void ShowPathOfCurrentRow();

  const entry::PartsEntry& parts_;
  bool readFailed_;
};

// Shows the parts list at `path` (extension included) without touching the operator's table.
void ShowMrpView(std::string_view path);

}  // namespace talmiro::batch
