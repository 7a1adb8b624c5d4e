// The HWT page of the nesting configuration stand-in: the growth compensation values of
// NSTHWT.DAT, one grid row per material and thickness, with an empty row at the end to add one
// (typing into it adds the next). OK checks every row and writes the file whole; a row whose
// material is empty is dropped.
#pragma once

#include <string>
#include <vector>

#include "tools/hwt_growth_file.h"
#include "ui/dialog.h"
#include "ui/grid.h"

namespace talmiro::suite {

class HwtGrowthDialog : public ui::Dialog {
 public:
  static constexpr int kGridId = 1001;

  // `path` is the NSTHWT.DAT the page shows and writes.
  explicit HwtGrowthDialog(std::string path);

  // The rows of a grid as records; false after a message naming the row that is wrong.
  static bool RowsToRecords(const std::vector<std::vector<std::string>>& cells,
                            std::vector<tools::HwtGrowthRecord>& records);

  // The grid the operator edits: a header row, then one row per record and an empty one.
  ui::Grid& grid() { return grid_; }

 protected:
  void OnInit() override;
  bool OnCommand(int id) override;

 private:
  // The rows below the header as texts.
  std::vector<std::vector<std::string>> Rows() const;

  std::string path_;
  ui::Grid grid_;
};

// Shows the page for the data folder's NSTHWT.DAT. 1 when it was written.
int EditHwtGrowthValues();

}  // namespace talmiro::suite
