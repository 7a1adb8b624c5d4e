// The Quadrant dialog (dialog 149): the used tools of the selected patterns in priority order
// with the quadrant and cutting direction (HVS) the path sorting takes for each, edited in the
// grid or for all highlighted rows at once, saved to PATHSORT.QUD, and printed as a listing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "patterns/quadrant_file.h"
#include "patterns/used_tools.h"
#include "ui/dialog.h"
#include "ui/grid.h"

namespace talmiro::patterns {

constexpr int kIdQuadrantGrid = 1301;
constexpr int kIdQuadrantPrint = 1302;
constexpr int kQuadrantColumns = 12;
constexpr int kQuadColumn = 1;
constexpr int kHvsColumn = 2;

// The "No." labels of the rows: in tool storage mode a station and its group members read
// s-1, s-2, s-3 in row order; otherwise the station number.
std::vector<std::string> StationLabels(const std::vector<config::_tools>& rows, bool toolStorage);

// The listing "NstPrint.txt" prints: pages of 50 tool lines, then the special tool names
// (`specialNames`: each row's name, looked up for a special tool).
std::string QuadrantListingText(const std::vector<config::_tools>& rows, const std::vector<std::string>& labels,
                                const std::vector<std::string>& specialNames, const StationPaths& paths,
                                std::string_view date);

class QuadrantDialog : public ui::Dialog {
 public:
  QuadrantDialog(UsedToolList& used, StationPaths& paths);

  ui::Grid& grid() { return grid_; }
  // The tool of a grid row (from 1); nullptr beyond the last tool.
  const config::_tools* ToolOfRow(int row) const;

 protected:
  void OnInit() override;
  bool OnCommand(int id) override;

 private:
  void BuildGrid();
  void FillRows();
  void SyncGridControl();
  void BeforeEdit(int row, int col, bool& cancel);
  void AfterEdit(int row, int col);
  void HeaderRightClick(int col);
  void SelectionChanged();
  void Accept();
  void Print();
  std::string SpecialNameOf(const config::_tools& tool) const;

  UsedToolList& used_;
  UsedToolList copy_;
  StationPaths& paths_;
  std::vector<config::_tools> rows_;
  std::vector<std::string> labels_;
  std::string pspPath_;
  ui::Grid grid_;
};

// Dialogs 165 and 166: the quadrant or HVS for every highlighted tool. The chosen character,
// or 0 when cancelled.
char AskQuadrantChoice();
char AskHvsChoice();

}  // namespace talmiro::patterns
