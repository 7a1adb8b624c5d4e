// The HWT page of the nesting configuration: the rows of NSTHWT.DAT edited in a grid and
// written whole when every row is sound.
#include "standins/hwt_growth_dialog.h"

#include <gtest/gtest.h>

#include "config/system_folders.h"
#include "run/engine_files_support.h"
#include "ui/grid.h"

namespace talmiro::suite {
namespace {

using Cells = std::vector<std::vector<std::string>>;

class HwtGrowthDialogTest : public testing::EngineFilesTest {};

TEST_F(HwtGrowthDialogTest, RowsBecomeRecordsOrTheWrongRowIsNamed) {
  struct Case {
    const char* what;
    Cells cells;
    size_t records;
    const char* message;
  };
  const Case cases[] = {
      {"two rows and the empty one", {{"spcc", "1.2", "0.29", "-0.1"}, {"AL", "2", "0.1", "0.1"}, {"", "", "", ""}}, 2, nullptr},
      {"a thickness of zero", {{"SPCC", "0", "0.29", "0.29"}}, 0, "Row 1: enter the thickness in mm"},
      {"a growth that is no number", {{"SPCC", "1.2", "0.29", "x"}}, 0, "Row 1: enter growth X and growth Y in mm"},
      {"a material too long", {{"", "", "", ""}, {"SPCC-LONG", "1.2", "0", "0"}}, 0, "Row 2: a material has at most 7 characters"},
      {"one material and thickness twice", {{"SPCC", "1.2", "0", "0"}, {"spcc", "1.200", "0.1", "0.1"}}, 0,
       "Row 2: SPCC 1.200 is given twice"},
  };
  for (const Case& c : cases) {
    inst.ui().Clear();
    std::vector<tools::HwtGrowthRecord> records;
    EXPECT_EQ(HwtGrowthDialog::RowsToRecords(c.cells, records), c.message == nullptr) << c.what;
    if (c.message) {
      EXPECT_EQ(inst.ui().Texts(), std::vector<std::string>{c.message}) << c.what;
    } else {
      EXPECT_EQ(records.size(), c.records) << c.what;
    }
  }
  std::vector<tools::HwtGrowthRecord> records;
  ASSERT_TRUE(HwtGrowthDialog::RowsToRecords({{"spcc", "1.2", "0.29", "-0.1"}}, records));
  EXPECT_EQ(records[0].material(), "SPCC");
  EXPECT_EQ(records[0].thickness(), 1200);
  EXPECT_EQ(records[0].growthX(), 290);
  EXPECT_EQ(records[0].growthY(), -100);
}

TEST_F(HwtGrowthDialogTest, OkWritesTheFileAndCancelLeavesIt) {
  const std::string path = config::Folders().dataFiles.nstHwt;
  inst.ui().QueueDialog("HWT", [](ui::Dialog& d) {
    ui::Grid& grid = *d.GridOf(HwtGrowthDialog::kGridId);
    ASSERT_EQ(grid.rows(), 2) << "the header and the empty row";
    EXPECT_FALSE(grid.OperatorEdit(0, 0, "X")) << "the header is not edited";
    const char* row1[] = {"SPCC", "1.2", "0.29", "0.3"};
    for (int c = 0; c < 4; ++c) grid.OperatorEdit(1, c, row1[c]);
    EXPECT_EQ(grid.rows(), 3) << "typing into the empty row gives the next";
    grid.OperatorEdit(2, 0, "AL");
    grid.OperatorEdit(2, 1, "2");
    grid.OperatorEdit(2, 2, "0.1");
    grid.OperatorEdit(2, 3, "0.1");
    d.Press(ui::kIdOk);
  });
  EXPECT_EQ(EditHwtGrowthValues(), 1);
  std::vector<tools::HwtGrowthRecord> records;
  std::string error;
  ASSERT_TRUE(tools::NsRead_NSTHWT(path, records, error));
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].growthY(), 300);
  EXPECT_EQ(records[1].material(), "AL");

  inst.ui().QueueDialog("HWT", [](ui::Dialog& d) {
    ui::Grid& grid = *d.GridOf(HwtGrowthDialog::kGridId);
    ASSERT_EQ(grid.rows(), 4);
    EXPECT_EQ(grid.Text(1, 0), "SPCC");
    EXPECT_EQ(grid.Text(1, 3), "0.300");
    grid.OperatorEdit(1, 0, "");
    d.Press(ui::kIdCancel);
  });
  EXPECT_EQ(EditHwtGrowthValues(), 0);
  ASSERT_TRUE(tools::NsRead_NSTHWT(path, records, error));
  EXPECT_EQ(records.size(), 2u);

  inst.ui().QueueDialog("HWT", [](ui::Dialog& d) {
    d.GridOf(HwtGrowthDialog::kGridId)->OperatorEdit(1, 0, "");
    d.Press(ui::kIdOk);
  });
  EXPECT_EQ(EditHwtGrowthValues(), 1);
  ASSERT_TRUE(tools::NsRead_NSTHWT(path, records, error));
  ASSERT_EQ(records.size(), 1u) << "a row whose material is emptied is removed";
  EXPECT_EQ(records[0].material(), "AL");
}

}  // namespace
}  // namespace talmiro::suite
