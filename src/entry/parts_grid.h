// The parts grid: the active parts table shown on the Grid port in 17 columns, the column
// visibility of the mode, the cell hints, the before- and after-edit rules of every column,
// the keyboard and mouse rules, sorting by header click and bulk changes by a header right
// click. What the rules hand on (adding parts, choosers, guards, undo) goes to the host.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "entry/grid_columns.h"
#include "entry/parts_entry.h"
#include "ui/grid.h"

namespace talmiro::entry {

// What the grid needs from the parts-entry view.
class PartsGridHost {
 public:
  virtual ~PartsGridHost() = default;
  // The two editing guards (group manager, MZR); false when the operator cancelled.
  virtual bool RunEditingGuards() = 0;
  // A valid file name typed into the first column of grid row `gridRow`.
  virtual void AddTypedFile(const std::string& path, int gridRow) = 0;
  virtual void AddPartsCommand() = 0;
  virtual void ChooserCommand() = 0;
  virtual void DeleteCommand() = 0;
  virtual void RecordCellChange(int index, const PartEntry& before, const PartEntry& after) = 0;
  virtual void ClearUndoHistory() = 0;
  // Bin Size Select for a bulk change; nothing when cancelled.
  virtual std::optional<int> ChooseBinForBulkChange() = 0;
  // Cutting sequence dialog: 1 punch first, 2 keep original, 0 cancelled.
  virtual int ChooseCuttingSequence() = 0;
  // The row's common-line pattern list in HWT mode ("N" and the pattern names).
  virtual std::string CommonLinePatternList(int index) = 0;
  // The row's MZR nested quantity text ("" when none).
  virtual std::string MzrQuantityText(int index) = 0;
  // MZR nesting mode was left through a guard since the last edit: refresh that column first.
  virtual bool TakeMzrRefreshMark() = 0;
  virtual void ShowContextMenu(int row, int col) = 0;
};

// The names of the HWT common-line pattern types 1 to 8.
const std::array<const char*, 8>& CommonLinePatternNames();

class PartsGrid {
 public:
  PartsGrid(ui::Grid& grid, PartsEntry& parts, PartsGridHost& host);

  // Headers, widths (the stored ones unless storedWidths[0] is 0), combo lists, 31 rows.
  void Setup(const std::array<int, kGridCols>& storedWidths);
  // Recomputes the visibility mask; when it changed the widths are saved and the columns shown
  // or hidden. The grid is refilled in any case (cursor on row 1).
  void ApplyVisibility();
  uint32_t visibilityMask() const { return mask_; }
  // Fills the grid from the active table with the cursor on `cursorRow`, column 1.
  void Fill(int cursorRow);
  // 31 empty rows.
  void Clear();
  void RefreshMzrColumn();
  // Reads a grid row back into its table row and records the change ("apply").
  void Apply(int gridRow);
  // The width table: current widths of the shown columns (for the profile at close).
  std::array<int, kGridCols> CurrentWidths() const;

  // Set while a guard is asked from the keyboard handler: after-edit does nothing then.
  bool guardFromKeyboard = false;

  // The rules, bound to the grid's events.
  void BeforeEdit(int row, int col, bool& cancel);
  void AfterEdit(int row, int col);
  void CurrentCellChanged();
  void SelectionChanged();
  void HeaderLeftClick(int col);
  void HeaderRightClick(int col);
  void CellRightClick(int row, int col);
  void ContextMenu(int row, int col);
  void DoubleClick(int row, int col);
  void KeyDown(int key, bool shift, bool ctrl);
  void Wheel(int delta);

 private:
  void FillRow(int gridRow);
  void PutBack();
  void Refuse(const char* message);
  bool SortKey(int col, const PartEntry& row, std::string& key) const;
  void Sort(int col);

  ui::Grid& grid_;
  PartsEntry& parts_;
  PartsGridHost& host_;
  std::array<int, kGridCols> widths_{};
  uint32_t mask_ = 0;
  bool maskApplied_ = false;
  bool filling_ = false;
  bool suppressContextMenu_ = false;
  bool refuseNextEdit_ = false;
  int editRow_ = 0;
  int editCol_ = 0;
  std::string editText_;
};

// The typed file name check: "" when valid, else the message.
std::string TypedFileNameError(const std::string& name);

}  // namespace talmiro::entry
