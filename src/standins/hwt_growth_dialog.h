// The HWT page of the nesting configuration stand-in: the growth compensation values of
// NSTHWT.DAT, one grid row per material and thickness, with an empty row to add one. OK checks
// every row and writes the file whole; a row whose material is empty is dropped.
#pragma once

#include <string>
#include <vector>

#include "tools/hwt_growth_file.h"
#include "ui/dialog.h"

namespace talmiro::suite {

class HwtGrowthDialog : public ui::Dialog {
 public:
  static constexpr int kGridId = 1001;

  // `path` is the NSTHWT.DAT the page shows and writes.
  explicit HwtGrowthDialog(std::string path);

  // The rows of a grid as records; false after a message naming the row that is wrong.
  static bool RowsToRecords(const std::vector<std::vector<std::string>>& cells,
                            std::vector<tools::HwtGrowthRecord>& records);

 protected:
  void OnInit() override;
  bool OnCommand(int id) override;

 private:
  std::string path_;
};

// Shows the page for the data folder's NSTHWT.DAT. 1 when it was written.
int EditHwtGrowthValues();

}  // namespace talmiro::suite
