// The Choose Pattern dialog (dialog 142): the patterns of a run with their output names, the
// selection for output, renaming, the total material usage, the layout programs and the way
// back to the blank sheet selection.
#pragma once

#include <string>
#include <string_view>

#include "ui/dialog.h"
#include "ui/grid.h"

namespace talmiro::patterns {

// What the dialog asks of the run controller: start the drawing program ("NSTPDRAW" or
// "FNPDRAW" with the pattern number), or the layout editor with the FMS_TEMP folder.
class LayoutRunner {
 public:
  virtual ~LayoutRunner() = default;
  virtual void StartPatternDrawing(std::string_view argument, int layoutEditor) = 0;
};

// Control ids.
constexpr int kIdSelectAll = 1101;
constexpr int kIdDeselectAll = 1102;
constexpr int kIdRenameAll = 1103;
constexpr int kIdPartsList = 1104;
constexpr int kIdTool = 1105;
constexpr int kIdEditLayout = 1106;
constexpr int kIdDrawLayout = 1107;
constexpr int kIdConfiguration = 1108;
constexpr int kIdReturnToBlank = 1109;
constexpr int kIdPatternGrid = 1110;
constexpr int kIdUsageLabel = 1111;
constexpr int kIdUsageValue = 1112;
constexpr int kIdSelectGroup = 1113;
constexpr int kIdInformationGroup = 1114;

// The check box column holds this text when checked and kUnchecked when not.
inline constexpr const char* kChecked = "1";
inline constexpr const char* kUnchecked = "0";

constexpr int kGridColumns = 11;
constexpr int kGridMinRows = 17;

// The pattern, quadrant and nested parts grids: the cells below the header row copied into the
// dialog's grid control, and the wheel scrolling by one row.
void CopyGridCells(const ui::Grid& grid, ui::Control& control);
void ScrollByOneRow(ui::Grid& grid, int delta);

// The mean material usage of the selected patterns, weighted by sheet area and sheet count, in
// thousandths of a percent (rounded by adding 0.00055); 0 when nothing is selected.
int32_t TotalMaterialUsage();
// "%.3f%%" of the usage.
std::string TotalMaterialUsageText();

class ChoosePatternDialog : public ui::Dialog {
 public:
  // Results the dialog ends with.
  static constexpr int kAccepted = 1;
  static constexpr int kQuit = 2;

  explicit ChoosePatternDialog(LayoutRunner* runner);
  ~ChoosePatternDialog() override;
  ChoosePatternDialog(const ChoosePatternDialog&) = delete;
  ChoosePatternDialog& operator=(const ChoosePatternDialog&) = delete;

  ui::Grid& grid() { return grid_; }
  const ui::Grid& grid() const { return grid_; }
  std::string usageText() const { return Find(kIdUsageValue)->caption; }

  // Esc and the close box ask as Cancel does.
  void Close() { Press(ui::kIdCancel); }

  // After the layout editor's changes were taken back: prepare the pattern choice again and
  // rebuild the grid.
  void Reload();

  // The dialog's window is brought up again when a drawing program of it has ended.
  void BringToTop() { ++broughtToTop_; }
  int broughtToTop() const { return broughtToTop_; }

 protected:
  void OnInit() override;
  bool OnCommand(int id) override;

 private:
  void BuildGrid();
  void FillRow(int row);
  void FillRows();
  void ShowUsage();
  void SyncGridControl();
  void BeforeEdit(int row, int col, bool& cancel);
  void AfterEdit(int row, int col);
  void EditOutputName(int row);
  void SelectionChanged();
  void SetAllSelected(uint8_t selected);
  void UpdateInformationButtons();
  void ShowPartsList();
  void ShowToolInformation();
  void RenameAll();
  void EditLayout();
  void DrawLayout();
  void Configuration();
  void Accept();
  void Quit();
  void ReturnToBlank();

  LayoutRunner* runner_;
  ui::Grid grid_;
  int broughtToTop_ = 0;
};

// The dialog that is open at the moment (nullptr when none), for the run controller's refresh.
ChoosePatternDialog* CurrentPatternDialog();

// Prepares the pattern choice and shows the dialog: 1 = accepted (NSTPTRN.DAT rewritten),
// 100 = back to the blank sheet selection, 3 = quit (also without the dialog when the results
// cannot be read). Nothing is written unless accepted.
int ChoosePattern(LayoutRunner* runner);

}  // namespace talmiro::patterns
