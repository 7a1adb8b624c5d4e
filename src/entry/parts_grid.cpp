/*
 * Connects the grid port's events to the parts table: an edit is allowed or cancelled by
 * BeforeEdit, checked by AfterEdit, read back into the table by Apply and shown again by FillRow.
 * The table holds the data and grid row r shows table row r-1, with grid row 0 as the header.
 * Filling also writes to the table, because FillRow normalises some fields before showing them.
 * BeforeEdit remembers the cell and its text, which AfterEdit needs to detect a change or put the
 * old text back.
 */
#include "entry/parts_grid.h"

#include <cstdlib>

#include "base/ascii.h"
#include "base/format.h"
#include "config/mode_predicates.h"
#include "entry/dialog_folder.h"
#include "entry/thickness.h"
#include "records/nest_config.h"
#include "tools/common_line_patterns.h"
#include "ui/ui.h"

namespace talmiro::entry {
namespace {

// Empty text passes, and Number then turns it into 0, so clearing a quantity cell stores 0. A sign
// is not a digit, so "-5" is refused.
bool DigitsOnly(const std::string& text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

bool OneLetterOf(const std::string& text, char a, char b) {
  return text.size() == 1 && (AsciiUpper(text[0]) == a || AsciiUpper(text[0]) == b);
}

int Number(const std::string& text) { return std::atoi(text.c_str()); }

std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('\\');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool HwtMode() { return config::IsHwtMode(); }
bool KvlUnloader() { return config::Configuration().unloaderKind() == 2; }

constexpr const char* kKvlBinText =
    "Bin selection is not available for KVL unloader.\nPlease use Unloading Layout to assign bins.";

}  // namespace

const std::array<const char*, 8>& CommonLinePatternNames() { return tools::PatternNames(); }

// Illegal characters are reported before the other checks. Device names must match as a whole:
// "con" and "COM1" are invalid, while "CONTROL" and "COM10" pass. An empty name gives no error, so
// AfterEdit returns before calling this when the text is empty.
std::string TypedFileNameError(const std::string& name) {
  if (name.find_first_of("\\/:*\"<>?|,") != std::string::npos) {
    return "Error:\nContains illegal character !";
  }
  const auto edge = [](char c) { return c == ' ' || c == '.'; };
  bool invalid = !name.empty() && (edge(name.front()) || edge(name.back()));
  invalid = invalid || EqualsNoCase(name, "CON") || EqualsNoCase(name, "PRN");
  if (name.size() == 4 && (StartsWithNoCase(name, "COM") || StartsWithNoCase(name, "LPT")) &&
      name[3] >= '1' && name[3] <= '9') {
    invalid = true;
  }
  return invalid ? "Error:\nThe filename you specified is invalid !" : "";
}

PartsGrid::PartsGrid(ui::Grid& grid, PartsEntry& parts, PartsGridHost& host)
    : grid_(grid), parts_(parts), host_(host) {
  // The handlers capture this object, so it must stay at its address and outlive the events the
  // grid raises.
  ui::Grid::Events& e = grid_.events;
  e.beforeEdit = [this](int r, int c, bool& cancel) { BeforeEdit(r, c, cancel); };
  e.afterEdit = [this](int r, int c) { AfterEdit(r, c); };
  e.currentCellChanged = [this] { CurrentCellChanged(); };
  e.selectionChanged = [this] { SelectionChanged(); };
  e.headerLeftClick = [this](int c) { HeaderLeftClick(c); };
  e.headerRightClick = [this](int c) { HeaderRightClick(c); };
  e.cellRightClick = [this](int r, int c) { CellRightClick(r, c); };
  e.contextMenu = [this](int r, int c) { ContextMenu(r, c); };
  e.doubleClick = [this](int r, int c) { DoubleClick(r, c); };
  e.keyDown = [this](int k, bool s, bool c) { KeyDown(k, s, c); };
  e.wheel = [this](int d) { Wheel(d); };
}

void PartsGrid::Setup(const std::array<int, kGridCols>& storedWidths) {
  grid_.SetRedraw(false);
  grid_.SetCols(kGridCols);
  grid_.SetRows(kGridInitialRows);
  grid_.SetFixedRows(1);
  grid_.SetFixedCols(1);
  // Entry 0 decides for the whole array: when it is 0, the other stored widths are ignored too and
  // every column gets its default.
  const bool useStored = storedWidths[0] != 0;
  for (int c = 0; c < kGridCols; ++c) {
    grid_.SetText(0, c, Column(c).header);
    widths_[static_cast<size_t>(c)] = useStored ? storedWidths[static_cast<size_t>(c)] : Column(c).defaultWidth;
    grid_.SetColWidth(c, widths_[static_cast<size_t>(c)]);
    grid_.SetColComboList(c, Column(c).comboList);
  }
  for (int r = 1; r < grid_.rows(); ++r) grid_.SetText(r, kColNo, Format("%03d", r));
  grid_.SetRedraw(true);
}

// Columns that are hidden or have width 0 keep their last remembered width, so hiding a column
// does not lose the width the operator gave it.
std::array<int, kGridCols> PartsGrid::CurrentWidths() const {
  std::array<int, kGridCols> widths = widths_;
  for (int c = 0; c < kGridCols; ++c) {
    if (!grid_.ColHidden(c) && grid_.ColWidth(c) != 0) widths[static_cast<size_t>(c)] = grid_.ColWidth(c);
  }
  return widths;
}

void PartsGrid::ApplyVisibility() {
  const uint32_t mask = ColumnVisibilityMask(CurrentVisibilityInputs());
  if (!maskApplied_ || mask != mask_) {
    // The widths are read while the old columns are still shown. On the first call there is no
    // earlier mask, and the widths from Setup stand.
    if (maskApplied_) widths_ = CurrentWidths();
    // Bit c of the mask stands for column c, and a set bit means shown: a mask of 5 shows columns
    // 0 and 2.
    for (int c = 0; c < kGridCols; ++c) grid_.SetColHidden(c, (mask & (1u << c)) == 0);
    mask_ = mask;
    maskApplied_ = true;
  }
  Fill(1);
}

void PartsGrid::FillRow(int gridRow) {
  PartEntry& row = parts_.row(gridRow - 1);
  const bool hwt = HwtMode();
  // Normalisation, written back into the row.
  const uint8_t method = row.unloadFlags() & (kUnloadSuctionCup | kUnloadClamp);
  // Exactly one unloading method must be set. Neither or both becomes suction cup, and the other
  // flag bits stay as they are.
  if (method == 0 || method == (kUnloadSuctionCup | kUnloadClamp)) {
    row.set_unloadFlags(static_cast<uint8_t>((row.unloadFlags() & ~kUnloadClamp) | kUnloadSuctionCup));
  }
  const uint8_t cl = row.commonLine();
  // The same byte holds 'Y' or 'N' outside HWT mode and a pattern number in HWT mode. A value left
  // from the other mode is reset here, to 'N' or to 0, so that it is not read with the wrong
  // meaning.
  if (!hwt && cl != 'Y' && cl != 'N') row.set_commonLine('N');
  if (hwt && (cl == 'Y' || cl == 'N')) row.set_commonLine(0);

  const int r = gridRow;
  grid_.SetText(r, kColFile, ToUpperAscii(BaseName(row.filePath)));
  grid_.SetText(r, kColPartsNo, row.partsNo());
  grid_.SetText(r, kColQuantity, Format("%d", row.quantity()));
  grid_.SetText(r, kColMzr, host_.MzrQuantityText(r - 1));
  grid_.SetText(r, kColReserved, "");
  grid_.SetText(r, kColNested, Format("%d", row.nested()));
  grid_.SetText(r, kColUl, row.unloadByClamp() ? "C" : "S");
  grid_.SetText(r, kColSupport, row.supportTable() ? "Y" : "N");
  if (hwt) {
    const uint8_t type = row.commonLine();
    // Pattern numbers start at 1 and the names at index 0, so type 3 shows name 2. A value outside
    // 1 to 8 shows as "N".
    grid_.SetText(r, kColCom, type >= 1 && type <= 8 ? CommonLinePatternNames()[type - 1] : "N");
  } else {
    grid_.SetText(r, kColCom, std::string(1, static_cast<char>(row.commonLine())));
  }
  grid_.SetText(r, kColBin, Format("%d", row.bin()));
  grid_.SetText(r, kColPri, Format("%d", row.priority()));
  grid_.SetText(r, kColRot, row.rotation() != 0 ? "Y" : "N");
  grid_.SetText(r, kColSeq, row.cutSequence() ? std::string(1, row.cutSequence()) : "");
  grid_.SetText(r, kColMaterial, row.material());
  grid_.SetText(r, kColThick, ThicknessToText(row.thickness()));
  grid_.SetText(r, kColMachine, ToUpperAscii(row.machine()));
}

void PartsGrid::Fill(int cursorRow) {
  // Moving the cursor during the refill can raise a cell change, and the flag keeps that handler
  // quiet until the rows are complete. It must be cleared before the call at the end, which would
  // otherwise do nothing.
  filling_ = true;
  // The earlier redraw state is restored rather than switched on, so a caller that has turned
  // redraw off keeps it off.
  const bool redraw = grid_.redraw();
  grid_.SetRedraw(false);
  const int count = parts_.count();
  grid_.SetRows(GridRowsFor(count, grid_.rows()));
  for (int r = 1; r < grid_.rows(); ++r) {
    grid_.SetText(r, kColNo, Format("%03d", r));
    if (r - 1 < count) {
      FillRow(r);
    } else {
      for (int c = 1; c < kGridCols; ++c) grid_.SetText(r, c, "");
    }
  }
  grid_.SetCurrentCell(cursorRow < 1 ? 1 : cursorRow, kColFile);
  grid_.SetRedraw(redraw);
  filling_ = false;
  // The hint names the row the cursor is on now, not the row it was on before the refill.
  CurrentCellChanged();
}

// Only the grid is emptied. The hint update at the end still reads the parts table, so the table
// has to be cleared first if the hint is to lose its file path.
void PartsGrid::Clear() {
  const bool redraw = grid_.redraw();
  grid_.SetRedraw(false);
  grid_.SetRows(kGridInitialRows);
  grid_.ClearCells();
  for (int r = 1; r < grid_.rows(); ++r) grid_.SetText(r, kColNo, Format("%03d", r));
  grid_.ClearSelection();
  grid_.SetRedraw(redraw);
  CurrentCellChanged();
}

void PartsGrid::RefreshMzrColumn() {
  for (int r = 1; r < grid_.rows(); ++r) {
    grid_.SetText(r, kColMzr, r - 1 < parts_.count() ? host_.MzrQuantityText(r - 1) : "");
  }
}

// Reads back all the editable columns of the row, not just the edited one, so the other cells must
// show the row's current values. File name, parts number and machine are not read back. A row past
// the end of the table is ignored.
void PartsGrid::Apply(int gridRow) {
  const int index = gridRow - 1;
  if (index < 0 || index >= parts_.count()) return;
  PartEntry& row = parts_.row(index);
  // This must be a copy: the row is changed in place below, and the host needs both states to
  // record the change.
  const PartEntry before = row;
  const auto cell = [&](int c) { return grid_.Text(gridRow, c); };
  row.set_quantity(Number(cell(kColQuantity)));
  row.set_nested(Number(cell(kColNested)));
  row.SetUnloading(!cell(kColUl).empty() && AsciiUpper(cell(kColUl)[0]) == 'C',
                   !cell(kColSupport).empty() && AsciiUpper(cell(kColSupport)[0]) == 'Y');
  if (HwtMode()) {
    // Text that matches no pattern name, such as "N", leaves 0, which means no pattern. The third
    // name gives 3.
    uint8_t type = 0;
    for (size_t i = 0; i < CommonLinePatternNames().size(); ++i) {
      if (cell(kColCom) == CommonLinePatternNames()[i]) type = static_cast<uint8_t>(i + 1);
    }
    row.set_commonLine(type);
  } else if (!cell(kColCom).empty()) {
    row.set_commonLine(static_cast<uint8_t>(AsciiUpper(cell(kColCom)[0])));
  }
  row.set_bin(static_cast<int16_t>(Number(cell(kColBin))));
  row.set_priority(static_cast<uint8_t>(Number(cell(kColPri))));
  // "Y" keeps a rotation of 2 (180 degrees only) instead of turning it into 1.
  const bool rotate = !cell(kColRot).empty() && AsciiUpper(cell(kColRot)[0]) == 'Y';
  if (!rotate) {
    row.set_rotation(0);
  } else if (row.rotation() == 0) {
    row.set_rotation(1);
  }
  // An empty cell leaves the sequence alone, because FillRow shows a row without one as empty.
  if (!cell(kColSeq).empty()) row.set_cutSequence(AsciiUpper(cell(kColSeq)[0]));
  row.set_material(cell(kColMaterial).substr(0, 6));
  // The thickness cell is never typed into: its text is always a "%.3f" of an exact value (the
  // row's own or the material chooser's), so it is read back with rounding. Truncating it as a
  // typed number would turn "2.010" into 2009 at every edit of the row.
  row.set_thickness(ThicknessFromFileText(cell(kColThick)));
  host_.RecordCellChange(index, before, row);
  FillRow(gridRow);
}

void PartsGrid::BeforeEdit(int row, int col, bool& cancel) {
  const int count = parts_.count();
  // KeyDown sets this mark when the guards say no. It is used up here, so only one edit is
  // refused.
  if (refuseNextEdit_) {
    refuseNextEdit_ = false;
    cancel = true;
    return;
  }
  // The row just after the last part accepts a file name and nothing else. With 5 parts, rows 1 to
  // 5 can be edited, row 6 takes a name in the file column, and row 7 onward is refused.
  if (row > count + 1 || (row == count + 1 && col != kColFile) || (col == kColBin && KvlUnloader())) {
    cancel = true;
    return;
  }
  switch (col) {
    case kColFile: grid_.SetEditMaxLength(128); break;
    case kColQuantity:
    case kColNested: grid_.SetEditMaxLength(4); break;
    case kColPartsNo:
    case kColMzr:
    case kColMaterial:
    case kColThick:
    case kColMachine: cancel = true; return;
    case kColCom:
      // In HWT mode the list depends on the row, so it is set again at each edit of this column.
      grid_.SetColComboList(kColCom, HwtMode() ? host_.CommonLinePatternList(row - 1) : "Y|N");
      break;
    default: break;
  }
  // Reached only when the edit is allowed. PutBack and the comparison in AfterEdit rely on these
  // three values.
  editRow_ = row;
  editCol_ = col;
  editText_ = grid_.Text(row, col);
}

void PartsGrid::PutBack() { grid_.SetText(editRow_, editCol_, editText_); }

void PartsGrid::Refuse(const char* message) {
  ui::CurrentUi().Message(message);
  PutBack();
}

void PartsGrid::AfterEdit(int row, int col) {
  if (guardFromKeyboard) return;
  const std::string text = grid_.Text(row, col);
  // Case is ignored, so typing "y" over "Y" counts as no change: the old text returns and no
  // change is recorded.
  if (EqualsNoCase(text, editText_)) {
    PutBack();
    return;
  }
  if (host_.TakeMzrRefreshMark()) RefreshMzrColumn();
  switch (col) {
    case kColFile: {
      // The typed name is only a request to add a file, so the cell gets its old text back first,
      // whether or not the name proves valid.
      PutBack();
      if (text.empty()) return;
      const std::string error = TypedFileNameError(text);
      if (!error.empty()) {
        ui::CurrentUi().Message(error);
        return;
      }
      host_.AddTypedFile(DialogFolder() + "\\" + text, row);
      return;
    }
    case kColQuantity:
      DigitsOnly(text) ? Apply(row) : Refuse("Quantity (Number only)");
      return;
    case kColNested:
      DigitsOnly(text) ? Apply(row) : Refuse("Nested Quantity (Number only)");
      return;
    case kColUl:
      OneLetterOf(text, 'S', 'C') ? Apply(row) : Refuse("Unloading method Suction cup / Clamp");
      return;
    case kColSupport:
      OneLetterOf(text, 'Y', 'N') ? Apply(row) : Refuse("Apply support table Y/N");
      return;
    case kColCom:
      // HWT mode needs no letter check, because Apply turns text that is not a pattern name into
      // 0.
      if (HwtMode() || OneLetterOf(text, 'Y', 'N')) {
        Apply(row);
      } else {
        PutBack();
      }
      return;
    case kColBin:
      // The digit check comes first and rules out negative numbers, so only the upper limit is
      // left to test. Empty text is accepted as bin 0.
      DigitsOnly(text) && Number(text) <= 99 ? Apply(row) : Refuse("Sorting Bin number (0-99)");
      return;
    case kColPri:
      DigitsOnly(text) && Number(text) <= 9 ? Apply(row)
                                             : Refuse("Part priority 1(Highest) through 9 or 0(off)");
      return;
    case kColRot:
      OneLetterOf(text, 'Y', 'N') ? Apply(row) : Refuse("Part rotation Y/N");
      return;
    case kColSeq:
      OneLetterOf(text, 'P', 'O') ? Apply(row) : Refuse("Cutting sequence Punch first or Original");
      return;
    default:
      PutBack();
      return;
  }
}

void PartsGrid::CurrentCellChanged() {
  if (filling_) return;
  // A column outside the grid falls back to the hint of column 0, so the lookup stays in range.
  const std::string hint = Column(grid_.col() >= 0 && grid_.col() < kGridCols ? grid_.col() : 0).hint;
  if (hint.empty()) {
    ui::CurrentUi().SetStatusText("");
    return;
  }
  const int index = grid_.row() - 1;
  const std::string path = index >= 0 && index < parts_.count() ? parts_.row(index).filePath : "";
  ui::CurrentUi().SetStatusText(path.empty() ? hint + " " : hint + "     " + path);
}

void PartsGrid::SelectionChanged() {
  // The empty rows below the last part can't stay selected. Working from a list taken beforehand
  // lets the selection change during the loop.
  const std::vector<int> selected = grid_.SelectedRows();
  for (int row : selected)
    if (row > parts_.count()) grid_.SetRowSelected(row, false);
}

// Files are sorted by name without the folder. A path with no backslash is cut after its colon, so
// "C:PART" gives "PART". With neither, there is no key and the sort stops.
bool PartsGrid::SortKey(int col, const PartEntry& row, std::string& key) const {
  switch (col) {
    case kColFile: {
      size_t cut = row.filePath.rfind('\\');
      if (cut == std::string::npos) cut = row.filePath.rfind(':');
      if (cut == std::string::npos) return false;
      key = row.filePath.substr(cut + 1);
      return true;
    }
    case kColPartsNo: key = row.partsNo(); return true;
    case kColMaterial: key = row.material(); return true;
    case kColMachine: key = row.machine(); return true;
    default: return false;
  }
}

// Exchange sort: each position i is compared with all later rows and swaps whenever it holds the
// greater one. Thicknesses 3, 1, 2 become 1, 3, 2 and then 1, 2, 3. Rows with equal keys can
// change their order. A stop on a missing key leaves the rows partly sorted, but none is lost,
// since rows are only swapped.
void PartsGrid::Sort(int col) {
  const int count = parts_.count();
  for (int i = 0; i < count; ++i) {
    for (int j = i + 1; j < count; ++j) {
      bool greater;
      if (col == kColThick) {
        greater = parts_.row(i).thickness() > parts_.row(j).thickness();
      } else {
        std::string a, b;
        if (!SortKey(col, parts_.row(i), a)) {
          ui::CurrentUi().Message("Internal Error 1");
          return;
        }
        if (!SortKey(col, parts_.row(j), b)) {
          ui::CurrentUi().Message("Internal Error 2");
          return;
        }
        greater = CompareNoCase(a, b) > 0;
      }
      if (greater) std::swap(parts_.row(i), parts_.row(j));
    }
  }
}

void PartsGrid::HeaderLeftClick(int col) {
  if (col != kColFile && col != kColPartsNo && col != kColMaterial && col != kColThick &&
      col != kColMachine) {
    return;
  }
  Sort(col);
  Fill(1);
  // Changes are recorded by row index, and after sorting an index can belong to another part.
  host_.ClearUndoHistory();
}

void PartsGrid::HeaderRightClick(int col) {
  const std::vector<int> selected = grid_.SelectedRows();
  if (selected.empty()) return;
  ui::Ui& ui = ui::CurrentUi();
  std::string value;
  switch (col) {
    case kColNested:
      if (ui.Message("Reset Nested Quantities to ZERO ? ", ui::Buttons::kYesNo) != ui::Answer::kYes) return;
      value = "0";
      break;
    case kColCom: {
      if (HwtMode()) return;
      const ui::Answer a = ui.Message(
          "Change common line cutting preference of highlighted parts\n\n        Yes - change to Yes\n"
          "        No  - change to No",
          ui::Buttons::kYesNoCancel);
      if (a == ui::Answer::kCancel) return;
      value = a == ui::Answer::kYes ? "Y" : "N";
      break;
    }
    case kColBin: {
      if (KvlUnloader()) {
        ui.Message(kKvlBinText);
        return;
      }
      const std::optional<int> bin = host_.ChooseBinForBulkChange();
      if (!bin) return;
      value = Format("%d", *bin);
      break;
    }
    case kColRot: {
      const ui::Answer a = ui.Message(
          "Change Rotation preference of highlighted parts\n\n        Yes - change to Yes\n"
          "        No  - change to No",
          ui::Buttons::kYesNoCancel);
      if (a == ui::Answer::kCancel) return;
      value = a == ui::Answer::kYes ? "Y" : "N";
      break;
    }
    case kColSeq: {
      const int choice = host_.ChooseCuttingSequence();
      if (choice == 0) return;
      value = choice == 1 ? "P" : "O";
      break;
    }
    default:
      return;
  }
  // The same right click can also bring up the context menu, so ContextMenu swallows its next
  // call. The mark is set only once the change goes ahead, after every cancel has returned.
  suppressContextMenu_ = true;
  for (int row : selected) {
    // Apply would skip such a row, but the text would already be in its cell.
    if (row < 1 || row > parts_.count()) continue;
    grid_.SetText(row, col, value);
    Apply(row);
  }
  // A change to a single row stays undoable through the record made by Apply. A change to several
  // selected rows empties the history instead.
  if (selected.size() > 1) host_.ClearUndoHistory();
}

void PartsGrid::CellRightClick(int row, int col) {
  if ((col == kColFile || col == kColPartsNo) && !host_.RunEditingGuards()) return;
  if (col == kColBin && KvlUnloader() && row <= parts_.count()) {
    ui::CurrentUi().Message(kKvlBinText);
    return;
  }
  // The chooser command is given no position, so the clicked cell has to become the current one
  // first.
  grid_.OperatorMoveTo(row, col);
  host_.ChooserCommand();
}

void PartsGrid::ContextMenu(int row, int col) {
  if (suppressContextMenu_) {
    suppressContextMenu_ = false;
    return;
  }
  if (row < 1 || col > kColPartsNo) return;
  host_.ShowContextMenu(row, col);
}

void PartsGrid::DoubleClick(int row, int col) {
  if (row >= 1 && col <= kColPartsNo) host_.AddPartsCommand();
}

void PartsGrid::KeyDown(int key, bool shift, bool ctrl) {
  if (shift || ctrl) return;
  if (key == ui::kKeyF5) {
    host_.ChooserCommand();
    return;
  }
  if (key == ui::kKeyDelete) {
    host_.DeleteCommand();
    return;
  }
  const int col = grid_.col();
  if ((col == kColQuantity || col == kColNested) && ((key >= 48 && key <= 57) || (key >= 65 && key <= 122))) {
    // The guards are asked when the key is pressed, before it can open the cell editor. The flag
    // makes AfterEdit ignore an edit that ends while they run. If the operator cancels, the key
    // can still start an edit, so the next BeforeEdit is told to refuse it.
    guardFromKeyboard = true;
    const bool go = host_.RunEditingGuards();
    guardFromKeyboard = false;
    if (!go) refuseNextEdit_ = true;
  }
}

void PartsGrid::Wheel(int delta) {
  // Each event scrolls one row however large the delta is, and going up stops at row 1, just below
  // the fixed header.
  if (delta > 0 && grid_.topRow() > 1) grid_.SetTopRow(grid_.topRow() - 1);
  if (delta < 0) grid_.SetTopRow(grid_.topRow() + 1);
}

}  // namespace talmiro::entry
