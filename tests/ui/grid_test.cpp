/*
 * Tests the grid, the command table and the dialog as plain objects, with direct calls in place of
 * a real window and operator. The grid's Operator methods act as the operator would and run the
 * event callbacks, which can refuse or limit an edit. Commands and dialog buttons likewise run
 * their actions only while they are enabled.
 */
#include "ui/grid.h"

#include <gtest/gtest.h>

#include "ui/command_table.h"
#include "ui/dialog.h"

namespace talmiro::ui {
namespace {

TEST(Grid, EditsPassTheBeforeAndAfterEditRules) {
  Grid grid;
  grid.SetCols(4);
  grid.SetRows(5);
  std::vector<std::string> log;
  // The rule refuses column 2 through the cancel reference. It also sets the length limit while
  // the edit is already under way, and that limit still applies to it.
  grid.events.beforeEdit = [&](int row, int col, bool& cancel) {
    log.push_back("before " + std::to_string(row) + "," + std::to_string(col));
    cancel = col == 2;
    grid.SetEditMaxLength(4);
  };
  grid.events.afterEdit = [&](int row, int col) { log.push_back("after " + grid.Text(row, col)); };
  grid.events.currentCellChanged = [&] { log.push_back("moved"); };

  EXPECT_TRUE(grid.OperatorEdit(1, 3, "123456"));  // cut to the limit the rule set
  EXPECT_FALSE(grid.OperatorEdit(1, 2, "refused"));
  EXPECT_FALSE(grid.OperatorEdit(0, 1, "header"));  // fixed cells are not edited
  EXPECT_EQ(grid.Text(1, 3), "1234");
  EXPECT_EQ(grid.Text(1, 2), "");
  // An edit first moves the current cell, then asks the rule, then reports the stored text. The
  // refused edit still moved the cell but has no "after" line, and the attempt on the header row
  // left nothing in the log.
  EXPECT_EQ(log, (std::vector<std::string>{"moved", "before 1,3", "after 1234", "moved", "before 1,2"}));
  EXPECT_FALSE(grid.editing());
}

TEST(Grid, ShapeSelectionAndClicks) {
  Grid grid;
  grid.SetCols(3);
  grid.SetRows(3);
  grid.SetText(2, 1, "kept");
  grid.SetRows(10);
  EXPECT_EQ(grid.Text(2, 1), "kept");
  EXPECT_EQ(grid.Text(20, 1), "");  // outside: empty, no crash
  grid.SetText(20, 1, "ignored");

  int selectionEvents = 0;
  grid.events.selectionChanged = [&] { ++selectionEvents; };
  grid.OperatorSelectRows({5, 0, 3, 5});
  // The selection comes back sorted, without the duplicate 5 and without the header row 0, and the
  // whole change raised one event.
  EXPECT_EQ(grid.SelectedRows(), (std::vector<int>{3, 5}));
  EXPECT_EQ(selectionEvents, 1);
  // Four rows leave the indexes 0 to 3, so row 5 drops out of the selection and row 3 stays.
  grid.SetRows(4);
  EXPECT_EQ(grid.SelectedRows(), (std::vector<int>{3}));

  std::vector<int> headers;
  grid.events.headerLeftClick = [&](int col) { headers.push_back(col); };
  grid.OperatorLeftClick(0, 2);
  grid.SetRows(1);
  grid.OperatorLeftClick(0, 1);  // a header click needs at least two rows
  EXPECT_EQ(headers, (std::vector<int>{2}));

  int redraws = 0;
  grid.onChanged = [&] { ++redraws; };
  // While redraw is off the changes are held back. Turning it on again gives one call for both of
  // them.
  grid.SetRedraw(false);
  grid.SetRows(31);
  grid.ClearCells();
  EXPECT_EQ(redraws, 0);
  grid.SetRedraw(true);
  EXPECT_EQ(redraws, 1);
}

TEST(CommandTable, UpdateRulesDecide) {
  CommandTable table;
  bool allowed = false;
  int runs = 0;
  Command nesting;
  nesting.id = 32771;
  nesting.text = "&Nesting";
  // The rule is asked at the time of the run, so changing allowed later takes effect without
  // adding the command again.
  nesting.enabled = [&] { return allowed; };
  nesting.action = [&] { ++runs; };
  table.Add(nesting);
  EXPECT_FALSE(table.Run(32771));
  allowed = true;
  // The search ignores letter case and the & that marks the access key, so "nesting" finds
  // "&Nesting".
  EXPECT_TRUE(table.Run(table.FindByText("nesting")->id));
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(table.FindByText("Other"), nullptr);
  EXPECT_FALSE(table.Run(1));
}

TEST(Dialog, OkAndCancelEndUnlessAHandlerTakesThem) {
  Dialog dialog("Machine Select", 131);
  dialog.AddList(1000, {"PX2510", "LX3015"});
  dialog.AddButton(kIdOk, "OK", true);
  dialog.AddButton(kIdCancel, "Cancel");
  dialog.AddButton(3, "&Apply").enabled = false;
  bool applied = false;
  dialog.OnPress(3, [&] { applied = true; });
  dialog.Init();
  dialog.Press(3);  // disabled: nothing
  EXPECT_FALSE(applied);
  EXPECT_EQ(dialog.FindByCaption("Apply")->id, 3);
  dialog.Press(kIdCancel);
  EXPECT_TRUE(dialog.ended());
  EXPECT_EQ(dialog.result(), 0);
  // Init starts the dialog afresh after Cancel ended it, so the same object can be ended again,
  // this time by OK with result 1.
  dialog.Init();
  dialog.Press(kIdOk);
  EXPECT_EQ(dialog.result(), 1);
}

}  // namespace
}  // namespace talmiro::ui
