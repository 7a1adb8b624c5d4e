/*
 * Drives the parts grid as an operator would and checks the cells, the table rows and the calls
 * that reach the host. A fixture ties a grid, a parts table and a fake host to one view; edits,
 * clicks and keys enter through the grid, the view applies or refuses them, and commands go out to
 * the host. Grid row 0 is the header, so grid row n shows table row n - 1. The last test checks
 * the column mask without a grid.
 */
#include "entry/parts_grid.h"

#include <gtest/gtest.h>

#include "entry/dialog_folder.h"
#include "entry/undo_history.h"
#include "records/nest_config.h"
#include "support/test_installation.h"

namespace talmiro::entry {
namespace {

// Stands in for the surrounding view: commands are noted as short texts in order of arrival, and
// questions get fixed answers. Undo is the exception, as it goes to a real history so that tests
// can take a change back.
class FakeHost : public PartsGridHost {
 public:
  bool RunEditingGuards() override { return guardsPass; }
  // Only notes the request and leaves the table unchanged, so a typed name adds no row in these
  // tests.
  void AddTypedFile(const std::string& path, int gridRow) override {
    added.push_back(path + "@" + std::to_string(gridRow));
  }
  void AddPartsCommand() override { calls.push_back("add"); }
  void ChooserCommand() override { calls.push_back("chooser"); }
  void DeleteCommand() override { calls.push_back("delete"); }
  void RecordCellChange(int index, const PartEntry& before, const PartEntry& after) override {
    undo.RecordCellChange(index, before, after);
  }
  void ClearUndoHistory() override { undo.Clear(); }
  std::optional<int> ChooseBinForBulkChange() override { return 7; }
  // The bulk change stores this answer as 'O' in the selected rows.
  int ChooseCuttingSequence() override { return 2; }
  std::string CommonLinePatternList(int) override { return "N|X_shift"; }
  std::string MzrQuantityText(int) override { return ""; }
  bool TakeMzrRefreshMark() override { return false; }
  void ShowContextMenu(int row, int col) override {
    calls.push_back("menu " + std::to_string(row) + "," + std::to_string(col));
  }

  bool guardsPass = true;
  std::vector<std::string> added;
  std::vector<std::string> calls;
  UndoHistory undo;
};

// Members are built in the order they are declared, so the view has to stay last: its initialiser
// uses the grid, the table and the host.
struct GridFixture {
  testing::TestInstallation inst;
  PartsEntry parts;
  ui::Grid grid;
  FakeHost host;
  PartsGrid view{grid, parts, host};

  explicit GridFixture(int rows = 3) {
    for (int i = 0; i < rows; ++i) {
      const int at = parts.InsertAt(parts.count());
      PartEntry& row = parts.row(at);
      row.filePath = "C:\\PARTS\\P" + std::to_string(i);
      // The three rows differ so that sorting has a visible effect: P1 is the only AL part and P2
      // the only one with thickness 1000.
      row.set_material(i == 1 ? "AL" : "SPC");
      row.set_thickness(i == 2 ? 1000 : 2010);
      row.set_quantity(10 + i);
      row.set_commonLine('N');
      row.set_cutSequence('P');
      row.set_rotation(static_cast<uint8_t>(i == 0 ? 2 : 0));
    }
    std::array<int, kGridCols> widths{};
    // Tests read cells right after construction without calling Fill, so these two calls must
    // leave the grid showing the rows.
    view.Setup(widths);
    view.ApplyVisibility();
  }
  std::vector<std::string> Texts() { return inst.ui().Texts(); }
};

TEST(PartsGrid, RowCountRule) {
  // One header row plus a multiple of ten, at least 30 and at most 200. An empty row is kept for
  // the next part, so 29 parts fit in 30 rows but 30 parts need 40; at 200 parts the limit leaves
  // no empty row.
  for (auto [count, rows] : {std::pair{0, 31}, {29, 31}, {30, 41}, {35, 41}, {199, 201}, {200, 201}}) {
    GridFixture f(0);
    for (int i = 0; i < count; ++i) f.parts.row(f.parts.InsertAt(i)).filePath = "C:\\P";
    f.view.Fill(1);
    EXPECT_EQ(f.grid.rows(), rows) << count;
  }
}

// The hint follows the refilled grid: the row under the cursor now, an empty row after a clear.
TEST(PartsGrid, HintNamesTheRowUnderTheCursorAfterARefill) {
  GridFixture f;
  const std::string quantityHint = "Enter the required Quantity of each part.";
  const std::string fileHint = "File Name.   Double click to add parts, right mouse button for options.";
  f.view.Fill(1);
  f.grid.OperatorMoveTo(3, kColQuantity);
  EXPECT_EQ(f.inst.ui().statusTexts.back(), quantityHint + "     C:\\PARTS\\P2");
  f.parts.row(0).filePath = "C:\\PARTS\\OTHER";
  // Refilling also puts the cursor back on the file column of the first row, which is why the hint
  // changes from the quantity text to the file text.
  f.view.Fill(1);
  EXPECT_EQ(f.inst.ui().statusTexts.back(), fileHint + "     C:\\PARTS\\OTHER");
  // The count goes first, so that the hint written by Clear finds no part to name.
  f.parts.set_count(0);
  f.view.Clear();
  EXPECT_EQ(f.inst.ui().statusTexts.back(), fileHint + " ");
}

TEST(PartsGrid, FillShowsTheRowsAndNormalises) {
  GridFixture f;
  EXPECT_EQ(f.grid.Text(0, kColThick), "Thick");
  EXPECT_EQ(f.grid.Text(1, kColNo), "001");
  EXPECT_EQ(f.grid.Text(30, kColNo), "030");
  EXPECT_EQ(f.grid.Text(1, kColFile), "P0");
  EXPECT_EQ(f.grid.Text(1, kColThick), "2.010");
  // The row stores rotation 2, yet the cell can only say Y or N.
  EXPECT_EQ(f.grid.Text(1, kColRot), "Y");
  EXPECT_EQ(f.grid.Text(1, kColUl), "S");
  EXPECT_EQ(f.parts.row(0).unloadFlags(), kUnloadSuctionCup);  // neither bit: suction cup stored
  EXPECT_EQ(f.grid.Text(4, kColFile), "");
}

// Each case gets a fresh fixture and edits the first part, whose quantity is 10. A refused text
// gives a message and the stored value returns to the cell; the common-line and reserved columns
// refuse silently. An empty quantity counts as 0, "0025" is shown again as 25, and small letters
// are accepted as capitals.
TEST(PartsGrid, CellEditRules) {
  struct Case {
    int col;
    const char* typed;
    const char* message;  // "" = none
    const char* shown;    // the cell afterwards
  } cases[] = {
      {kColQuantity, "12a", "Quantity (Number only)", "10"},
      {kColQuantity, "", "", "0"},
      {kColQuantity, "0025", "", "25"},
      {kColNested, "x", "Nested Quantity (Number only)", "0"},
      {kColUl, "c", "", "C"},
      {kColUl, "SC", "Unloading method Suction cup / Clamp", "S"},
      {kColSupport, "q", "Apply support table Y/N", "N"},
      {kColCom, "x", "", "N"},
      {kColCom, "y", "", "Y"},
      {kColBin, "100", "Sorting Bin number (0-99)", "0"},
      {kColBin, "99", "", "99"},
      {kColPri, "10", "Part priority 1(Highest) through 9 or 0(off)", "0"},
      {kColRot, "n", "", "N"},
      {kColRot, "maybe", "Part rotation Y/N", "Y"},
      {kColSeq, "o", "", "O"},
      {kColSeq, "X", "Cutting sequence Punch first or Original", "P"},
      {kColReserved, "anything", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Column(c.col).header) + " " + c.typed);
    GridFixture f;
    f.grid.OperatorEdit(1, c.col, c.typed);
    EXPECT_EQ(f.grid.Text(1, c.col), c.shown);
    if (*c.message) {
      EXPECT_EQ(f.Texts(), (std::vector<std::string>{c.message}));
    } else {
      EXPECT_TRUE(f.Texts().empty());
    }
  }
}

TEST(PartsGrid, ApplyKeepsWhatTheCellsCannotSay) {
  GridFixture f;
  f.grid.OperatorEdit(1, kColQuantity, "5");
  EXPECT_EQ(f.parts.row(0).quantity(), 5);
  EXPECT_EQ(f.parts.row(0).rotation(), 2);      // 180 degrees only stays
  EXPECT_EQ(f.parts.row(0).thickness(), 2010);  // "2.010" is not read back as 2009
  EXPECT_TRUE(f.host.undo.CanUndo());
  // An edit of one cell reaches the history through the host, with the row before and after it, so
  // one undo restores the quantity.
  f.host.undo.Undo(f.parts);
  EXPECT_EQ(f.parts.row(0).quantity(), 10);
}

TEST(PartsGrid, BeforeEditRefusals) {
  GridFixture f;  // 3 rows
  EXPECT_FALSE(f.grid.OperatorEdit(5, kColFile, "X"));      // beyond count + 1
  EXPECT_FALSE(f.grid.OperatorEdit(4, kColQuantity, "1"));  // the first empty row: name only
  EXPECT_TRUE(f.grid.OperatorEdit(4, kColFile, "NEWPART"));
  for (int col : {kColPartsNo, kColMzr, kColMaterial, kColThick, kColMachine}) {
    EXPECT_FALSE(f.grid.OperatorEdit(1, col, "X")) << col;
  }
  // With this setting the bin column refuses edits, although it accepted them in the rules above.
  config::Configuration().set_unloaderKind(2);
  EXPECT_FALSE(f.grid.OperatorEdit(1, kColBin, "3"));
  // Of all the attempts only the name typed in the first empty row reached the host.
  EXPECT_EQ(f.host.added.size(), 1u);
}

// Names are judged by a plain function first, then one good name goes through the grid. Device
// names are refused in either case of letters, as "con" shows; LPT3 is one of them, COM0 is not.
TEST(PartsGrid, TypedFileNames) {
  GridFixture f;
  struct Case {
    const char* name;
    const char* message;
  } cases[] = {{"A,B", "Error:\nContains illegal character !"},
               {"A?", "Error:\nContains illegal character !"},
               {" A", "Error:\nThe filename you specified is invalid !"},
               {"A.", "Error:\nThe filename you specified is invalid !"},
               {"con", "Error:\nThe filename you specified is invalid !"},
               {"LPT3", "Error:\nThe filename you specified is invalid !"},
               {"COM0", ""},
               {"PART7", ""}};
  for (const Case& c : cases) EXPECT_EQ(TypedFileNameError(c.name), c.message) << c.name;
  f.grid.OperatorEdit(4, kColFile, "PART7");
  EXPECT_EQ(f.grid.Text(4, kColFile), "");  // the view adds the part; the cell is put back
  ASSERT_EQ(f.host.added.size(), 1u);
  // A name typed without a folder gets the dialog folder in front, and the host is told the grid
  // row it was typed in.
  EXPECT_EQ(f.host.added[0], DialogFolder() + "\\PART7@4");
}

TEST(PartsGrid, HeaderClicksSortAndBulkChange) {
  GridFixture f;
  f.grid.OperatorLeftClick(0, kColMaterial);
  EXPECT_EQ(f.grid.Text(1, kColMaterial), "AL");
  f.grid.OperatorLeftClick(0, kColThick);
  EXPECT_EQ(f.grid.Text(1, kColThick), "1.000");
  const std::string before = f.grid.Text(1, kColFile);
  f.grid.OperatorLeftClick(0, kColRot);  // does not sort
  EXPECT_EQ(f.grid.Text(1, kColFile), before);

  // A right click on a header changes the selected rows only, so without a selection it does not
  // even ask.
  f.grid.OperatorRightClick(0, kColRot);  // nothing selected: nothing happens
  EXPECT_TRUE(f.Texts().empty());
  f.grid.OperatorSelectRows({1, 3, 9});  // row 9 is beyond the list and is dropped
  EXPECT_EQ(f.grid.SelectedRows(), (std::vector<int>{1, 3}));
  f.grid.OperatorRightClick(0, kColBin);
  EXPECT_EQ(f.parts.row(0).bin(), 7);
  // Selected grid rows 1 and 3 are table rows 0 and 2; row 1 between them keeps its bin 0.
  EXPECT_EQ(f.parts.row(2).bin(), 7);
  EXPECT_EQ(f.parts.row(1).bin(), 0);
  EXPECT_FALSE(f.host.undo.CanUndo());  // several rows: the history is cleared
  f.inst.ui().QueueAnswer(ui::Answer::kNo);
  f.grid.OperatorRightClick(0, kColRot);
  EXPECT_EQ(f.parts.row(0).rotation(), 0);
  f.grid.OperatorRightClick(0, kColSeq);
  EXPECT_EQ(f.parts.row(2).cutSequence(), 'O');
  EXPECT_TRUE(f.host.calls.empty());  // no context menu after a header click
}

TEST(PartsGrid, MouseAndKeys) {
  GridFixture f;
  f.grid.OperatorDoubleClick(2, kColPartsNo);
  f.grid.OperatorDoubleClick(2, kColQuantity);
  f.grid.OperatorRightClick(2, kColFile);
  f.grid.OperatorKeyDown(ui::kKeyF5);
  f.grid.OperatorKeyDown(ui::kKeyDelete, /*shift=*/true);
  f.grid.OperatorKeyDown(ui::kKeyDelete);
  // The three key presses add just two calls, "chooser" and "delete", so one of them passes
  // without reaching the host.
  EXPECT_EQ(f.host.calls, (std::vector<std::string>{"add", "chooser", "menu 2,1", "chooser", "delete"}));
  EXPECT_EQ(f.inst.ui().statusTexts.back(),
            "File Name.   Double click to add parts, right mouse button for options.     C:\\PARTS\\P1");

  // A cancelled guard on a key in the quantity column refuses the edit it starts.
  f.host.guardsPass = false;
  f.grid.OperatorMoveTo(1, kColQuantity);
  f.grid.OperatorKeyDown('7');
  // The refusal comes from the key press before it and covers one edit. The next edit passes
  // although the guard would still fail, so the edit itself does not ask the guard again.
  EXPECT_FALSE(f.grid.OperatorEdit(1, kColQuantity, "7"));
  EXPECT_TRUE(f.grid.OperatorEdit(1, kColQuantity, "7"));
}

// Bit c of the mask stands for column c, and the helper lists only the columns that can vary here.
// The punch inputs keep their changes from step to step: setting hwtOff drops column 9, then
// mzrPresent replaces 10 and 12 by 4, 7 and 8.
TEST(ColumnVisibility, MaskTable) {
  auto shown = [](const VisibilityInputs& in) {
    std::string cols;
    const uint32_t mask = ColumnVisibilityMask(in);
    for (int c : {4, 5, 7, 8, 9, 10, 12, 13}) cols += (mask >> c) & 1 ? std::to_string(c) + " " : "";
    return cols;
  };
  VisibilityInputs punch;
  EXPECT_EQ(shown(punch), "12 ");
  punch.machineKind = 1;
  EXPECT_EQ(shown(punch), "9 10 12 ");
  punch.hwtOff = 1;
  EXPECT_EQ(shown(punch), "10 12 ");
  punch.mzrPresent = true;
  EXPECT_EQ(shown(punch), "4 7 8 ");
  VisibilityInputs kvl{.laserMode = false, .mzrPresent = false, .machineKind = 2, .unloaderKind = 2,
                       .hwtOff = 0, .machineType = 5};
  EXPECT_EQ(shown(kvl), "9 10 12 13 ");
  // Only the laser mode differs from the step before, and it takes away columns 9 and 13.
  kvl.laserMode = true;
  EXPECT_EQ(shown(kvl), "10 12 ");
  VisibilityInputs laserMzr{.laserMode = true, .mzrPresent = true, .machineKind = 1, .unloaderKind = 3,
                            .hwtOff = 0, .machineType = 2};
  EXPECT_EQ(shown(laserMzr), "4 ");
}

}  // namespace
}  // namespace talmiro::entry
