// Dialog 140 "Bin Size Select": the sorting bins of the current machine's units; the chosen
// bin number for a cell or, with the bulk label, for the highlighted rows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/dialog.h"

namespace talmiro::entry {

class BinSizeDialog : public ui::Dialog {
 public:
  static constexpr int kResourceId = 140;
  static constexpr int kBinList = 1000;
  static constexpr int kBulkLabel = 1127;

  BinSizeDialog(std::vector<std::string> lines, bool bulk);
  // The number the dialog ended with; "0" when OK was pressed with no line selected.
  const std::string& number() const { return number_; }

 protected:
  bool OnCommand(int id) override;
  void OnChanged(int id) override;

 private:
  void TakeSelected();
  std::string number_ = "0";
};

// Shows the dialog over the current machine's bins; the number, or nothing when cancelled.
std::optional<int> ChooseBinSize(bool bulk);

}  // namespace talmiro::entry
