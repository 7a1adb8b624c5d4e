#include "patterns/choose_pattern_dialog.h"

#include <cmath>
#include <vector>

#include "base/ascii.h"
#include "base/format.h"
#include "config/config_files.h"
#include "config/folder_paths.h"
#include "config/system_folders.h"
#include "patterns/file_name_check.h"
#include "patterns/name_dialogs.h"
#include "patterns/nesting_results.h"
#include "patterns/pattern_selection.h"
#include "patterns/real_output.h"
#include "patterns/tool_information_dialog.h"
#include "records/nest_config.h"
#include "suite/composer_link_lib.h"
#include "suite/conf_dlg_lib.h"
#include "suite/sys_path_lib.h"
#include "ui/ui.h"

namespace talmiro::patterns {
namespace {

struct Column {
  const char* header;
  int width;
};
// The order matters: kColSelect and kColName index this table, and FillRow addresses the other
// columns by plain number. A missing entry would leave a null header, which the constructor turns
// into a std::string.
constexpr Column kColumns[kGridColumns] = {
    {"No.", 500},    {"*", 250},       {"File Name", 1900}, {"Shelf", 600},
    {"Qnty", 600},   {"Material", 1200}, {"Thick", 800},    {"X-size", 1000},
    {"Y-size", 1000}, {"Trim", 800},    {"Ratio%", 800},
};
constexpr int kColSelect = 1;
constexpr int kColName = 2;

constexpr const char* kLookupFailed = "Internal Function Error:NsGetOutputNameByTempName";

ChoosePatternDialog*& CurrentSlot() {
  static ChoosePatternDialog* current = nullptr;
  return current;
}

void Show(std::string_view text) { ui::CurrentUi().Message(text); }

std::string Thousandths(int32_t value) { return Format("%.3f", value / 1000.0); }

// The grid can have more rows than there are patterns, so row events are checked here first. With
// 3 patterns, rows 1 to 3 pass, while the heading row 0 and the blank rows from 4 on do not.
bool IsPatternRow(int row) { return row >= 1 && row <= Results().StoredPatterns(); }

// Row 1 is patterns[0]. There is no range check here; the row must already have passed
// IsPatternRow or come from a loop bounded by StoredPatterns.
PatternRecord& PatternOfRow(int row) { return Results().patterns[static_cast<size_t>(row - 1)]; }

// The output name of a pattern; a failed lookup is shown and gives an empty name.
std::string OutputName(const PatternRecord& pattern) {
  std::string folder;
  std::string name;
  if (!NsGetOutputNameByTempName(pattern.patternName(), folder, name)) {
    Show(kLookupFailed);
    return {};
  }
  return name;
}

void OpenOrReport() {
  if (!NsOpenCreateRealOutput()) Show("Internal Error:\nNsOpenCreateRealOutput");
}

bool MachineKindIsHwt() { return config::Configuration().machineKind() == 1; }

bool LaserMode() {
  int mode = 1;
  suite::SysPath().NstRegistryGetNestingMode(mode);
  return mode != 1;
}

}  // namespace

// Each selected pattern adds its used and its remaining area, both times the sheet count, and the
// result is used / (used + rest). For two equal sheet sizes, 3 sheets at ratio 80000 (80 %) and 1
// sheet at 40000 give 2.8 used against 1.2 left over, in units of one sheet, so 70 % and a return
// value of 70000.
int32_t TotalMaterialUsage() {
  const NestingResults& r = Results();
  double used = 0;
  double rest = 0;
  int64_t sheets = 0;
  for (int i = 0; i < r.StoredPatterns(); ++i) {
    const PatternRecord& p = r.patterns[static_cast<size_t>(i)];
    if (p.selected() != 1) continue;
    const double q = p.sheets();
    const double area = (p.sizeX() / 1000.0) * (p.sizeY() / 1000.0);
    const double ratio = p.ratio() / 1000.0;
    used += area * q * ratio / 100;
    rest += area * q * (100 - ratio) / 100;
    sheets += p.sheets();
  }
  // Sheets without any area have no usage to speak of: they count as 0 as well.
  if (sheets == 0 || used + rest == 0) return 0;
  const double usage = used / (used + rest) * 100;
  // The offset is 0.55 of the last unit, so with the truncation below a remainder from 0.45
  // upwards goes to the next thousandth: 81.2346 becomes 81235.15 and then 81235, while 81.2344
  // gives 81234.95 and then 81234. Negative values are moved the other way.
  const double rounded = (usage < 0 ? usage - 0.00055 : usage + 0.00055) * 1000;
  // Converting a double outside the int32_t range is undefined, so infinities, NaN and very large
  // values return 0 before the cast.
  if (!std::isfinite(rounded) || std::fabs(rounded) > 2e9) return 0;
  return static_cast<int32_t>(std::trunc(rounded));
}

std::string TotalMaterialUsageText() { return Format("%.3f%%", TotalMaterialUsage() / 1000.0); }

ChoosePatternDialog::ChoosePatternDialog(LayoutRunner* runner)
    : ui::Dialog("Choose Pattern", 142), runner_(runner) {
  AddButton(ui::kIdOk, "OK", true);
  AddButton(ui::kIdCancel, "Cancel");
  AddGroup(kIdSelectGroup, "Select Pattern");
  AddButton(kIdSelectAll, "Select &All").group = kIdSelectGroup;
  AddButton(kIdDeselectAll, "De&Select All").group = kIdSelectGroup;
  AddButton(kIdRenameAll, "&Rename All...");
  AddGroup(kIdInformationGroup, "Information");
  AddButton(kIdPartsList, "&Parts List...").group = kIdInformationGroup;
  AddButton(kIdTool, "&Tool...").group = kIdInformationGroup;
  AddButton(kIdEditLayout, "&Edit Layout").disabledHint = "The layout editor does not edit the patterns of HWT machines.";
  AddButton(kIdDrawLayout, "&Draw Layout").disabledHint = "Select a pattern row to draw its layout.";
  AddButton(kIdConfiguration, "&Configuration");
  AddButton(kIdReturnToBlank, "Return to &Blank Sheet Selection");
  std::vector<std::string> headers;
  for (const Column& c : kColumns) headers.emplace_back(c.header);
  AddGrid(kIdPatternGrid, headers);
  AttachGrid(kIdPatternGrid, grid_);
  AddLabel(kIdUsageLabel, "Total Material Usage:");
  AddLabel(kIdUsageValue, "0.000%");

  grid_.events.beforeEdit = [this](int row, int col, bool& cancel) { BeforeEdit(row, col, cancel); };
  grid_.events.afterEdit = [this](int row, int col) { AfterEdit(row, col); };
  grid_.events.selectionChanged = [this] { SelectionChanged(); };
  grid_.events.currentCellChanged = [this] { UpdateInformationButtons(); };
  grid_.events.wheel = [this](int delta) { ScrollByOneRow(grid_, delta); };
}

ChoosePatternDialog::~ChoosePatternDialog() {
  // A dialog initialised later may own the slot by now; its entry must not be cleared.
  if (CurrentSlot() == this) CurrentSlot() = nullptr;
}

ChoosePatternDialog* CurrentPatternDialog() { return CurrentSlot(); }

void ChoosePatternDialog::OnInit() {
  CurrentSlot() = this;
  BuildGrid();
  FillRows();
  grid_.SetCurrentCell(1, 1);
  ShowUsage();
  UpdateInformationButtons();
  At(kIdEditLayout).enabled = !MachineKindIsHwt();
}

void ChoosePatternDialog::Reload() {
  NsPslInit();
  const int row = grid_.row();
  BuildGrid();
  FillRows();
  grid_.SetCurrentCell(row < grid_.rows() ? row : 1, 1);
  UpdateInformationButtons();
  ShowUsage();
}

void ChoosePatternDialog::UpdateInformationButtons() {
  // Both show one pattern: the current row's. The tool information is a punch mode view.
  const bool pattern = IsPatternRow(grid_.row());
  ui::Control& partsList = At(kIdPartsList);
  partsList.enabled = pattern;
  partsList.disabledHint = "Make a pattern row current to list its nested parts.";
  ui::Control& tool = At(kIdTool);
  tool.enabled = pattern && !LaserMode();
  tool.disabledHint = LaserMode() ? "The tool information is not available in laser mode."
                                  : "Make a pattern row current to see its tools.";
}

void ChoosePatternDialog::ShowPartsList() {
  if (!IsPatternRow(grid_.row())) return;
  NestedPartsListDialog dialog(grid_.row() - 1);
  ui::CurrentUi().RunModal(dialog);
}

void ChoosePatternDialog::ShowToolInformation() {
  if (!IsPatternRow(grid_.row()) || LaserMode()) return;
  ToolInformationDialog dialog(grid_.row() - 1);
  ui::CurrentUi().RunModal(dialog);
}

void ChoosePatternDialog::BuildGrid() {
  const int patterns = Results().StoredPatterns();
  grid_.SetRedraw(false);
  grid_.SetCols(kGridColumns);
  // One heading row plus at least 16 rows: 5 patterns still give 17 rows, 16 give 17 and 17 give
  // 18.
  grid_.SetRows(patterns <= kGridMinRows - 1 ? kGridMinRows : patterns + 1);
  grid_.SetFixedRows(1);
  grid_.SetFixedCols(1);
  grid_.ClearCells();
  for (int c = 0; c < kGridColumns; ++c) {
    grid_.SetText(0, c, kColumns[c].header);
    grid_.SetColWidth(c, kColumns[c].width);
  }
  grid_.SetRedraw(true);
}

void ChoosePatternDialog::FillRow(int row) {
  const PatternRecord& p = PatternOfRow(row);
  grid_.SetText(row, 0, Format("%3d", row));
  grid_.SetText(row, kColSelect, p.selected() == 1 ? kChecked : kUnchecked);
  grid_.SetText(row, kColName, OutputName(p));
  grid_.SetText(row, 3, Format("%d", p.shelf()));
  grid_.SetText(row, 4, Format("%d", p.sheets()));
  grid_.SetText(row, 5, p.material().substr(0, 6));
  grid_.SetText(row, 6, Thousandths(p.thickness()));
  grid_.SetText(row, 7, Thousandths(p.sizeX()));
  grid_.SetText(row, 8, Thousandths(p.sizeY()));
  grid_.SetText(row, 9, Thousandths(p.trim()));
  grid_.SetText(row, 10, Thousandths(p.ratio()));
}

void ChoosePatternDialog::FillRows() {
  grid_.SetRedraw(false);
  for (int row = 1; row <= Results().StoredPatterns(); ++row) FillRow(row);
  grid_.SetRedraw(true);
  SyncGridControl();
}

void CopyGridCells(const ui::Grid& grid, ui::Control& control) {
  control.cells.assign(static_cast<size_t>(grid.rows() > 0 ? grid.rows() - 1 : 0), {});
  for (int r = 1; r < grid.rows(); ++r)
    for (int c = 0; c < grid.cols(); ++c) control.cells[static_cast<size_t>(r - 1)].push_back(grid.Text(r, c));
}

void ScrollByOneRow(ui::Grid& grid, int delta) {
  if (delta > 0 && grid.topRow() > 1) grid.SetTopRow(grid.topRow() - 1);
  if (delta < 0 && grid.topRow() < grid.rows() - 1) grid.SetTopRow(grid.topRow() + 1);
}

void ChoosePatternDialog::SyncGridControl() { CopyGridCells(grid_, At(kIdPatternGrid)); }

void ChoosePatternDialog::ShowUsage() { At(kIdUsageValue).caption = TotalMaterialUsageText(); }

void ChoosePatternDialog::BeforeEdit(int row, int col, bool& cancel) {
  cancel = !IsPatternRow(row) || (col != kColSelect && col != kColName);
  if (!cancel && col == kColName) grid_.SetEditMaxLength(kNameMax);
}

void ChoosePatternDialog::AfterEdit(int row, int col) {
  if (!IsPatternRow(row)) return;
  if (col == kColSelect) {
    PatternRecord& p = PatternOfRow(row);
    const std::string& state = grid_.Text(row, col);
    // The record is the authority: an unknown cell text changes nothing there, and the cell is
    // then written again from the record.
    if (state == kChecked) p.set_selected(1);
    else if (state == kUnchecked) p.set_selected(0);
    else Show("Internal Error \nSelect Flag");
    grid_.SetText(row, col, p.selected() == 1 ? kChecked : kUnchecked);
    ShowUsage();
  } else if (col == kColName) {
    EditOutputName(row);
  }
  SyncGridControl();
}

void ChoosePatternDialog::EditOutputName(int row) {
  const std::string text = ToUpperAscii(grid_.Text(row, kColName));
  const std::string current = OutputName(PatternOfRow(row));
  // A refused text is replaced by the stored name. An empty text and a leading blank are tested
  // first, since NsCheckFileName would accept the one and show a message for the other; here both
  // are dropped silently.
  if (text.empty() || text.front() == ' ' || !NsCheckFileName(text)) {
    grid_.SetText(row, kColName, current);
    return;
  }
  NestingResults& r = Results();
  const int count = r.StoredPatterns();
  // Every pattern is written again, not just the edited one, so folders and names are all fetched
  // before the real output is opened. Only the name of the edited row is replaced.
  std::vector<std::string> folders(static_cast<size_t>(count));
  std::vector<std::string> names(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    if (!NsGetOutputNameByTempName(r.patterns[static_cast<size_t>(i)].patternName(), folders[static_cast<size_t>(i)],
                                   names[static_cast<size_t>(i)]))
      Show(kLookupFailed);
  }
  names[static_cast<size_t>(row - 1)] = text;
  grid_.SetText(row, kColName, text);
  OpenOrReport();
  for (int i = 0; i < count; ++i)
    NsWriteRealOutputRecord(r.patterns[static_cast<size_t>(i)].patternName(), folders[static_cast<size_t>(i)],
                            std::nullopt, names[static_cast<size_t>(i)]);
  NsCloseRealOutput();
}

void ChoosePatternDialog::SelectionChanged() {
  std::vector<int> rows = grid_.SelectedRows();
  for (int row : rows) {
    const bool pattern = IsPatternRow(row);
    if (!pattern) grid_.SetRowSelected(row, false);
    At(kIdDrawLayout).enabled = pattern;
  }
}

bool ChoosePatternDialog::OnCommand(int id) {
  switch (id) {
    case ui::kIdOk: Accept(); return true;
    case ui::kIdCancel: Quit(); return true;
    case kIdSelectAll: SetAllSelected(1); return true;
    case kIdDeselectAll: SetAllSelected(0); return true;
    case kIdRenameAll: RenameAll(); return true;
    case kIdPartsList: ShowPartsList(); return true;
    case kIdTool: ShowToolInformation(); return true;
    case kIdEditLayout: EditLayout(); return true;
    case kIdDrawLayout: DrawLayout(); return true;
    case kIdConfiguration: Configuration(); return true;
    case kIdReturnToBlank: ReturnToBlank(); return true;
    default: return false;
  }
}

void ChoosePatternDialog::SetAllSelected(uint8_t selected) {
  NestingResults& r = Results();
  for (int i = 0; i < r.StoredPatterns(); ++i) r.patterns[static_cast<size_t>(i)].set_selected(selected);
  const int row = grid_.row();
  FillRows();
  grid_.SetCurrentCell(row, grid_.col());
  ShowUsage();
}

void ChoosePatternDialog::RenameAll() {
  std::string base;
  if (!AskRenameBase(base)) return;
  NestingResults& r = Results();
  OpenOrReport();
  // The names are the base plus a running number from 1, at least two digits wide: base "ABC"
  // gives ABC01, ABC02 and, for the hundredth pattern, ABC100. Unlike a single edit, which passes
  // on the folder looked up for each pattern, this gives them all r.outputFolder.
  for (int i = 0; i < r.StoredPatterns(); ++i)
    NsWriteRealOutputRecord(r.patterns[static_cast<size_t>(i)].patternName(), r.outputFolder, std::nullopt,
                            Format("%s%02d", base.c_str(), i + 1));
  NsCloseRealOutput();
  const int row = grid_.row();
  FillRows();
  grid_.SetCurrentCell(row, grid_.col());
}

void ChoosePatternDialog::EditLayout() {
  // On an HWT machine the export is skipped; elsewhere the drawing is not started when it fails.
  if (!MachineKindIsHwt() && !suite::ComposerLink().LeExportDataToLE(0)) {
    Show("Error: LayoutEditor\nLeExportDataToLE");
    return;
  }
  std::string temp = config::Folders().FMS_TEMP;
  if (!temp.empty() && temp.back() == '\\') temp.pop_back();
  if (runner_) runner_->StartPatternDrawing(temp, 1);
}

void ChoosePatternDialog::DrawLayout() {
  const int row = grid_.row();
  if (!IsPatternRow(row)) return;
  if (Results().layoutEdited) {
    Show("If parts are rotated and saved using Edit Layout, then Draw Layout may not show rotated "
         "parts correctly in nested pattern(s).");
  }
  if (runner_) runner_->StartPatternDrawing(Format("%d", row), 0);
}

void ChoosePatternDialog::Configuration() {
  if (!suite::ConfDlg().DlgNstConf(0, 2)) return;
  config::NsReadConfig();
  config::NsCheckOutputFolder();
}

void ChoosePatternDialog::Accept() {
  const NestingResults& r = Results();
  for (int i = 0; i < r.StoredPatterns(); ++i) {
    if (r.patterns[static_cast<size_t>(i)].selected() == 1) {
      End(kAccepted);
      return;
    }
  }
  Show("At least one pattern has to be selected");
}

void ChoosePatternDialog::Quit() {
  if (ui::CurrentUi().Message("Are you sure you want to quit the nesting process ?", ui::Buttons::kYesNo,
                              ui::Icon::kQuestion) == ui::Answer::kYes)
    End(kQuit);
}

void ChoosePatternDialog::ReturnToBlank() {
  NestingResults& r = Results();
  if (r.postProcessed) {
    if (ui::CurrentUi().Message("Post processor has completed for the nested partterns.\nAre you sure "
                                "you want to return to blank sheet selection ?",
                                ui::Buttons::kYesNo, ui::Icon::kQuestion) != ui::Answer::kYes)
      return;
    r.postProcessed = false;
  }
  // Both ways out end with kQuit; this flag is what makes ChoosePattern return 100 instead of 3.
  // If the post processor had already run, it is set only after the operator has agreed.
  r.returnToBlank = true;
  r.layoutEdited = false;
  End(kQuit);
}

int ChoosePattern(LayoutRunner* runner) {
  // Results that cannot be read are no choice to offer: the run is quit (the reason is shown).
  if (!NsPslInit()) return 3;
  ChoosePatternDialog dialog(runner);
  const int result = ui::CurrentUi().RunModal(dialog);
  if (result == ChoosePatternDialog::kAccepted) {
    NsPslSaveData();
    return 1;
  }
  return Results().returnToBlank ? 100 : 3;
}

}  // namespace talmiro::patterns
