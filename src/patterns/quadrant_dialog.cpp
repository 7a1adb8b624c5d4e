/*
 * Shows the used tools in a grid and lets the operator set quadrant and HVS per station. OnInit
 * copies the tools into rows_, sorts and labels them, and the grid row minus one is the index into
 * rows_ and labels_ from then on. Edits go straight into the caller's StationPaths, and the cells
 * are then refilled from there, so the grid shows what was really stored. Accept writes the file,
 * while Print turns the same rows and choices into a text listing for the text printer.
 */
#include "patterns/quadrant_dialog.h"

#include <algorithm>

#include "base/ascii.h"
#include "base/format.h"
#include "patterns/choose_pattern_dialog.h"
#include "config/folder_paths.h"
#include "entry/parts_list_print.h"
#include "platform/atomic_file.h"
#include "records/nest_config.h"
#include "tools/special_tool_files.h"
#include "ui/ui.h"

namespace talmiro::patterns {
namespace {

struct Column {
  const char* header;
  int width;
};
constexpr Column kColumns[kQuadrantColumns] = {
    {"No.", 700},    {"Quad", 600},   {"HVS", 500},    {"AI", 380},     {"Key", 500},    {"Size", 500},
    {"Type", 500},   {"X-size", 700}, {"Y-size", 700}, {"Angle", 700}, {"Radius", 700}, {"SP-file", 1200},
};
// Counts the header row, so the grid has at least ten rows below it, some of them without a tool.
constexpr int kMinRows = 11;
constexpr int kLinesPerPage = 50;
// AfterEdit stores just the first character of the chosen text, so every entry must begin with its
// code. In the HVS list below, "Auto" therefore starts with blanks, the blank being its code.
constexpr const char* kQuadChoices =
    "0  auto assign|1  start from Bottom Left|2  start from Bottom Right|3  start from Top Left |4  start from Top Right";
constexpr const char* kHvsChoices = "      Auto|H  horizontal|V  vertical|S  sectioning";

std::string Thousandths(int32_t v) { return Format("%.3f", v / 1000.0); }
// A zero byte becomes a blank, so that an unset letter does not put a NUL into the cell text.
std::string Letter(char c) { return std::string(1, c == '\0' ? ' ' : c); }

// Returns 0 on cancel, which differs from the character '0' for auto assign. Without `hvs` the
// button's index becomes a digit, so index 3 gives '3'; with " HVS" the index picks a letter, so
// index 2 gives 'V'. The clamps keep the index inside the choices when the selection is out of
// range.
char AskChoice(int resourceId, const char* question, std::vector<std::string> items, const char* hvs) {
  ui::Dialog dialog("Nesting", resourceId);
  dialog.AddRadioGroup(1000, question, std::move(items), 0);
  dialog.AddButton(ui::kIdOk, "OK", true);
  dialog.AddButton(ui::kIdCancel, "Cancel");
  if (ui::CurrentUi().RunModal(dialog) != ui::kIdOk) return 0;
  const int chosen = std::clamp(dialog.At(1000).selected, 0, 4);
  return hvs != nullptr ? hvs[std::min(chosen, 3)] : static_cast<char>('0' + chosen);
}

}  // namespace

char AskQuadrantChoice() {
  return AskChoice(165, "Change quadrant of highlighted tools",
                   {"0: auto assign", "1: start from Bottom Left", "2: start from Bottom Right", "3: start from Top Left",
                    "4: start from Top Right"},
                   nullptr);
}

char AskHvsChoice() {
  return AskChoice(166, "Change HVS of highlighted tools", {"Auto", "Horizontal", "Vertical", "Sectioning"}, " HVS");
}

// Labels match `rows` by index, so they must be built after the rows are sorted. Take station 5
// without a group, followed by stations 12 and 20 with group station 5: the inner loop labels the
// two members "5-2" and "5-3", then the first row becomes "5-1". A station that finds no members
// keeps its plain number.
std::vector<std::string> StationLabels(const std::vector<config::_tools>& rows, bool toolStorage) {
  std::vector<std::string> labels;
  for (const config::_tools& t : rows) labels.push_back(Format("%3d", t.station()));
  if (!toolStorage) return labels;
  std::vector<bool> grouped(rows.size(), false);
  for (size_t i = 0; i < rows.size(); ++i) {
    if (grouped[i]) continue;
    const int own = rows[i].groupStation();
    const int key = own > 0 ? own : rows[i].station();
    // The number 1 is left for the station that leads the group; a row that is itself a member
    // starts at 2.
    int n = 1;
    if (own > 0) {
      labels[i] = Format("%d-%d", key, 2);
      grouped[i] = true;
      n = 2;
    }
    bool others = false;
    for (size_t j = 0; j < rows.size(); ++j) {
      if (j == i || grouped[j] || rows[j].groupStation() != key) continue;
      labels[j] = Format("%d-%d", key, ++n);
      grouped[j] = true;
      others = true;
    }
    if (others && own <= 0) {
      labels[i] = Format("%d-1", rows[i].station());
      grouped[i] = true;
    }
  }
  return labels;
}

// `used` and `paths` are held by reference and must outlive the dialog. The grid handlers capture
// this object, so they belong to this one instance.
QuadrantDialog::QuadrantDialog(UsedToolList& used, StationPaths& paths)
    : ui::Dialog("Quadrant", 149), used_(used), copy_(used), paths_(paths) {
  std::vector<std::string> headers;
  for (const Column& c : kColumns) headers.emplace_back(c.header);
  AddGrid(kIdQuadrantGrid, headers);
  AttachGrid(kIdQuadrantGrid, grid_);
  AddButton(ui::kIdOk, "OK", true);
  AddButton(ui::kIdCancel, "Cancel");
  AddButton(kIdQuadrantPrint, "&Print");
  grid_.events.beforeEdit = [this](int row, int col, bool& cancel) { BeforeEdit(row, col, cancel); };
  grid_.events.afterEdit = [this](int row, int col) { AfterEdit(row, col); };
  grid_.events.headerRightClick = [this](int col) { HeaderRightClick(col); };
  grid_.events.selectionChanged = [this] { SelectionChanged(); };
  grid_.events.wheel = [this](int delta) { ScrollByOneRow(grid_, delta); };
}

// Row 0 is the header and the filler rows have no tool, so callers must test for nullptr. The
// pointer leads into rows_ and holds until that vector is filled again.
const config::_tools* QuadrantDialog::ToolOfRow(int row) const {
  if (row < 1 || row > static_cast<int>(rows_.size())) return nullptr;
  return &rows_[static_cast<size_t>(row - 1)];
}

void QuadrantDialog::OnInit() {
  const int count = std::clamp(used_.count, 0, config::kMaxStations);
  rows_.assign(used_.tools.begin(), used_.tools.begin() + count);
  // Priority order for the display: every later record with a smaller non-zero priority is
  // exchanged into the position.
  for (size_t i = 0; i < rows_.size(); ++i) {
    // Priority 0 means no order here: such a row is never pulled forward and keeps its place
    // against positive priorities. Priorities 3, 0, 1 become 1, 0, 3.
    for (size_t j = i + 1; j < rows_.size(); ++j) {
      const int pj = rows_[j].stationPriority();
      if (pj != 0 && pj < rows_[i].stationPriority()) std::swap(rows_[i], rows_[j]);
    }
  }
  // The steps from here depend on each other: labels need the sorted rows, FillRows needs the
  // labels and the special tool path, and BuildGrid clears the cells, so it has to come before
  // FillRows.
  labels_ = StationLabels(rows_, config::Configuration().qtcMode() != 0);
  pspPath_ = SpecialToolFilePath();
  BuildGrid();
  FillRows();
  grid_.SetCurrentCell(1, kQuadColumn);
}

void QuadrantDialog::BuildGrid() {
  const int count = static_cast<int>(rows_.size());
  grid_.SetRedraw(false);
  grid_.SetCols(kQuadrantColumns);
  // One row more than the tools for the header: 12 tools give 13 rows, 4 tools give the minimum of
  // 11.
  grid_.SetRows(count > kMinRows - 1 ? count + 1 : kMinRows);
  grid_.SetFixedRows(1);
  grid_.SetFixedCols(1);
  grid_.ClearCells();
  for (int c = 0; c < kQuadrantColumns; ++c) {
    grid_.SetText(0, c, kColumns[c].header);
    grid_.SetColWidth(c, kColumns[c].width);
  }
  grid_.SetColComboList(kQuadColumn, kQuadChoices);
  grid_.SetColComboList(kHvsColumn, kHvsChoices);
  grid_.SetRedraw(true);
}

// The stored name, cut to ten characters, is the fallback; for shape "SP" the name found under the
// station number replaces it uncut. An empty path or a failed lookup leaves the fallback.
std::string QuadrantDialog::SpecialNameOf(const config::_tools& tool) const {
  std::string name = tool.specialName().substr(0, 10);
  if (tool.shape() == "SP" && !pspPath_.empty()) {
    std::string found;
    if (tools::NsGetSpToolNameByNumber(pspPath_, tool.station(), 1, found) == 1) name = found;
  }
  return name;
}

// Can be called again after any change to paths_, as it rewrites the cells of all tool rows.
// Filler rows are left as BuildGrid cleared them.
void QuadrantDialog::FillRows() {
  grid_.SetRedraw(false);
  for (int row = 1; row <= static_cast<int>(rows_.size()); ++row) {
    const config::_tools& t = rows_[static_cast<size_t>(row - 1)];
    grid_.SetText(row, 0, labels_[static_cast<size_t>(row - 1)]);
    grid_.SetText(row, kQuadColumn, Letter(paths_.Quadrant(t.station())));
    grid_.SetText(row, kHvsColumn, Letter(paths_.Hvs(t.station())));
    grid_.SetText(row, 3, t.autoIndex() == 'A' ? "AI" : "");
    grid_.SetText(row, 4, Letter(t.keyLetter()));
    grid_.SetText(row, 5, Letter(t.sizeLetter()));
    grid_.SetText(row, 6, t.shape());
    grid_.SetText(row, 7, Thousandths(t.sizeX()));
    grid_.SetText(row, 8, Thousandths(t.sizeY()));
    grid_.SetText(row, 9, Thousandths(t.angle()));
    grid_.SetText(row, 10, Thousandths(t.radius()));
    grid_.SetText(row, 11, SpecialNameOf(t));
  }
  grid_.SetRedraw(true);
  SyncGridControl();
}

// grid_ and the dialog's grid control hold separate cells, so this must follow each change of text
// in grid_.
void QuadrantDialog::SyncGridControl() { CopyGridCells(grid_, At(kIdQuadrantGrid)); }

void QuadrantDialog::BeforeEdit(int row, int col, bool& cancel) {
  cancel = ToolOfRow(row) == nullptr || (col != kQuadColumn && col != kHvsColumn);
}

void QuadrantDialog::AfterEdit(int row, int col) {
  const config::_tools* tool = ToolOfRow(row);
  if (tool == nullptr) return;
  const std::string& text = grid_.Text(row, col);
  // "3  start from Top Left" yields '3' and "      Auto" yields a blank. Emptied text also yields
  // a blank, which is valid for HVS but refused as a quadrant.
  const char c = text.empty() ? ' ' : AsciiUpper(text.front());
  if (col == kQuadColumn) paths_.SetQuadrant(tool->station(), c);
  if (col == kHvsColumn) paths_.SetHvs(tool->station(), c);
  // Reads the choice back instead of showing the typed text: after a refused character the cell
  // returns to the value still stored.
  grid_.SetText(row, col, Letter(col == kQuadColumn ? paths_.Quadrant(tool->station()) : paths_.Hvs(tool->station())));
  SyncGridControl();
}

void QuadrantDialog::HeaderRightClick(int col) {
  if (col != kQuadColumn && col != kHvsColumn) return;
  const char chosen = col == kQuadColumn ? AskQuadrantChoice() : AskHvsChoice();
  if (chosen == 0) return;
  // The lowest highlighted row that has a tool; 0 means that none was changed and the current cell
  // stays.
  int last = 0;
  for (const int row : grid_.SelectedRows()) {
    const config::_tools* tool = ToolOfRow(row);
    if (tool == nullptr) continue;
    if (col == kQuadColumn) paths_.SetQuadrant(tool->station(), chosen);
    else paths_.SetHvs(tool->station(), chosen);
    last = std::max(last, row);
  }
  FillRows();
  if (last > 0) grid_.SetCurrentCell(last, col);
}

void QuadrantDialog::SelectionChanged() {
  // The loop changes the selection, so it runs over a copy of the row list.
  const std::vector<int> rows = grid_.SelectedRows();
  for (const int row : rows) {
    if (ToolOfRow(row) == nullptr) grid_.SetRowSelected(row, false);
  }
}

bool QuadrantDialog::OnCommand(int id) {
  switch (id) {
    case ui::kIdOk: Accept(); return true;
    case kIdQuadrantPrint: Print(); return true;
    default: return false;
  }
}

void QuadrantDialog::Accept() {
  // Has to come before the save, so that a cell still being edited is finished first.
  grid_.CommitPendingEdit();
  used_ = copy_;
  const int count = std::clamp(used_.count, 0, config::kMaxStations);
  // The tools are passed in the order of the used list, not in the sorted order of the grid. If
  // the save fails, the message is shown and the dialog still closes with OK.
  if (NsWriteQuadrantFile(std::span<const config::_tools>(used_.tools.data(), static_cast<size_t>(count)), paths_) == 0) {
    ui::CurrentUi().Message("Can't save QUADRANT data");
  }
  End(ui::kIdOk);
}

// `labels` and `specialNames` are indexed like `rows` and must have at least as many entries.
// `paths` is read for each row, so the listing shows the choices as they are now, saved or not.
std::string QuadrantListingText(const std::vector<config::_tools>& rows, const std::vector<std::string>& labels,
                                const std::vector<std::string>& specialNames, const StationPaths& paths,
                                std::string_view date) {
  const std::string rule(80, '=');
  std::string out;
  int page = 0;
  auto head = [&](bool titles) {
    out += "                                 QUADRANT LIST     \n";
    out += Format("DATE: %.*s           ----------------------------\n", static_cast<int>(date.size()), date.data());
    out += Format("                                                                     PAGE: %2d \n", ++page);
    if (titles) {
      out += "No.    Quad HVS AI Key Size Type  X-Size  Y-Size  Angle Radius SP-file  Pri\n";
      out += rule + "\n";
    }
  };
  bool anySpecial = false;
  for (size_t i = 0; i < rows.size(); ++i) {
    // Starts a page at rows 0, 50, 100 and so on; the form feed is left out before the first page.
    if (i % kLinesPerPage == 0) {
      if (page > 0) out += "\f\n";
      head(true);
    }
    const config::_tools& t = rows[i];
    std::string name = specialNames[i];
    if (t.shape() == "SP") anySpecial = true;
    // Keeps the column at eight characters, with ">" marking a cut: "ABCDEFGHIJ" prints as
    // "ABCDEFG>".
    if (name.size() > 8) name = name.substr(0, 7) + ">";
    out += Format("%-6s", labels[i].c_str());
    out += Format("  %c  ", paths.Quadrant(t.station()));
    out += Format(" %c   ", paths.Hvs(t.station()));
    out += t.autoIndex() == 'A' ? "AI " : "   ";
    out += Format(" %c  ", t.keyLetter() ? t.keyLetter() : ' ');
    out += Format(" %c   ", t.sizeLetter() ? t.sizeLetter() : ' ');
    out += Format("%-2s   ", t.shape().c_str());
    out += Format("%7.3f ", t.sizeX() / 1000.0);
    out += Format("%7.3f ", t.sizeY() / 1000.0);
    out += Format("%6.2f ", t.angle() / 1000.0);
    out += Format("%6.3f ", t.radius() / 1000.0);
    out += Format("%-8s ", name.c_str());
    // The precision pads with zeros, so priority 7 prints as "007".
    out += Format("%3.3d \n", t.stationPriority());
  }
  if (anySpecial) {
    const int used = static_cast<int>(rows.size() % kLinesPerPage);
    out += "\n\n";
    // Avoids starting the name list at the foot of a page: after 46 tools 4 lines remain and it
    // moves to a new page, after 44 tools 6 remain and it stays.
    const bool newPage = kLinesPerPage - used < 6;
    if (newPage) out += "\f\n";
    out += "                            SPECIAL TOOL NAME LIST  \n";
    out += Format("DATE: %.*s           ----------------------------\n", static_cast<int>(date.size()), date.data());
    // The page number goes up only when a new page was begun, since the other branch does not
    // evaluate it.
    out += newPage ? Format("                                                                     PAGE: %2d \n", ++page) : "\n";
    out += "No.   SP Name  \n" + rule + "\n";
    for (size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].shape() != "SP") continue;
      std::string name = specialNames[i];
      if (name.size() > 77) name = name.substr(0, 76) + "~";
      out += Format("%-6s", labels[i].c_str()) + name + "\n";
    }
  }
  return out;
}

void QuadrantDialog::Print() {
  std::vector<std::string> names;
  for (const config::_tools& t : rows_) {
    // Only a special tool whose stored name starts with '?' is looked up; other names go to the
    // listing at full length, without the grid's cut to ten characters.
    const bool lookUp = t.shape() == "SP" && !t.specialName().empty() && t.specialName().front() == '?';
    names.push_back(lookUp ? SpecialNameOf(t) : t.specialName());
  }
  const std::string text = QuadrantListingText(rows_, labels_, names, paths_, entry::ShortDate());
  const std::string path = config::NsTempPath("NstPrint.txt");
  if (!platform::WriteWholeFile(path, text.data(), text.size())) return;
  entry::CurrentTextPrinter().StartAndWait("printtext", path, "/p");
}

}  // namespace talmiro::patterns
