/*
 * Drives two dialogs over the shared nesting results: one for the used tools, their priority and
 * the quadrants, the other for the list of nested parts. Both first call NsNtpGetQnty for one
 * pattern (0), all (1) or the selected ones (2), and then NsCollectUsedTools to fill used_. That
 * order matters, since the collection skips parts whose nested quantity is 0. An accepted priority
 * goes through RebuildTurretByPriority into the machine's turret and is then written out.
 */
#include "patterns/tool_information_dialog.h"

#include <algorithm>
#include <set>
#include <vector>

#include "base/format.h"
#include "patterns/choose_pattern_dialog.h"
#include "config/current_machine.h"
#include "config/machine_files.h"
#include "patterns/nesting_results.h"
#include "patterns/quadrant_dialog.h"
#include "patterns/quadrant_file.h"
#include "run/file_name_list.h"
#include "suite/turret_edit_lib.h"
#include "ui/ui.h"

namespace talmiro::patterns {
namespace {

constexpr const char* kNeedSelection = "At least one pattern has to be selected";

void Show(std::string_view text) { ui::CurrentUi().Message(text); }

}  // namespace

// The string always has kPatternCapacity bytes: with patterns 0 and 2 selected, bytes 0 and 2 are
// 251 and the rest zero. Because of the zeros it must be passed with its length, not as a C
// string.
std::string SelectedPatternMarks() {
  const NestingResults& r = Results();
  std::string marks(static_cast<size_t>(kPatternCapacity), '\0');
  for (int i = 0; i < r.StoredPatterns(); ++i) {
    if (r.patterns[static_cast<size_t>(i)].selected() == 1) marks[static_cast<size_t>(i)] = static_cast<char>(251);
  }
  return marks;
}

bool AnyPatternSelected() {
  const NestingResults& r = Results();
  for (int i = 0; i < r.StoredPatterns(); ++i) {
    if (r.patterns[static_cast<size_t>(i)].selected() == 1) return true;
  }
  return false;
}

// The new turret is built aside and assigned in one step after the check, so a refusal leaves the
// machine untouched. With stations 3, 7 and 9 in the slots and the order 9, 3, the result is 9, 3,
// 7, and 7 gets priority 3. Empty slots end up behind the tools.
bool RebuildTurretByPriority(std::span<const config::_tools> ordered) {
  auto& tools = config::Machine().tools;
  // A multiset, because a station number found in two slots must also come out twice.
  std::multiset<int> before;
  for (const config::_tools& t : tools) {
    if (t.station() > 0) before.insert(t.station());
  }
  std::vector<config::_tools> rebuilt;
  std::vector<bool> taken(tools.size(), false);
  // Claims the first free slot of a station. A repeated station in the order finds no free slot,
  // unless the machine holds it twice, and is then dropped.
  auto takeSlotOf = [&](int station) -> const config::_tools* {
    for (size_t slot = 0; slot < tools.size(); ++slot) {
      if (!taken[slot] && tools[slot].station() == station) {
        taken[slot] = true;
        return &tools[slot];
      }
    }
    return nullptr;
  };
  for (const config::_tools& used : ordered) {
    if (used.station() <= 0 || takeSlotOf(used.station()) == nullptr) continue;
    rebuilt.push_back(used);  // with the priority and special name the order gave it
  }
  int16_t next = static_cast<int16_t>(rebuilt.size() + 1);
  for (size_t slot = 0; slot < tools.size(); ++slot) {
    // Slots without a positive station are left out here as in the first count; otherwise the two
    // sets would differ and the rebuild would be refused.
    if (taken[slot] || tools[slot].station() <= 0) continue;
    rebuilt.push_back(tools[slot]);
    rebuilt.back().set_stationPriority(next++);
  }
  std::multiset<int> after;
  for (const config::_tools& t : rebuilt) after.insert(t.station());
  if (after != before || rebuilt.size() > tools.size()) return false;
  std::array<config::_tools, config::kMaxStations> result{};
  std::copy(rebuilt.begin(), rebuilt.end(), result.begin());
  tools = result;
  return true;
}

ToolInformationDialog::ToolInformationDialog(int pattern) : ui::Dialog("Tool Information", 148), pattern_(pattern) {
  AddGroup(kIdUsedToolGroup, "Used Tool");
  AddButton(kIdOnePattern, "&One Pattern").group = kIdUsedToolGroup;
  AddButton(kIdAllPattern, "&All Pattern").group = kIdUsedToolGroup;
  AddButton(kIdSelectedPatterns, "&Selected").group = kIdUsedToolGroup;
  AddGroup(kIdOtherGroup, "Other Information");
  AddButton(kIdPriority, "&Priority").group = kIdOtherGroup;
  AddButton(kIdQuadrant, "&Quadrant").group = kIdOtherGroup;
  AddButton(ui::kIdCancel, "&Close", true);
}

void ToolInformationDialog::OnInit() {
  // One Pattern and All Pattern need no selection and stay enabled. The state is taken once at the
  // start, and the three handlers test the selection again themselves.
  const bool any = AnyPatternSelected();
  for (const int id : {kIdPriority, kIdQuadrant, kIdSelectedPatterns}) {
    At(id).enabled = any;
    At(id).disabledHint = "Select at least one pattern in Choose Pattern first.";
  }
}

bool ToolInformationDialog::OnCommand(int id) {
  switch (id) {
    case kIdOnePattern:
      // Marks belong to mode 2, so modes 0 and 1 pass none.
      NsNtpGetQnty(0, pattern_, {});
      NsCollectUsedTools(used_);
      ShowUsedTools(used_);
      return true;
    case kIdAllPattern:
      NsNtpGetQnty(1, pattern_, {});
      NsCollectUsedTools(used_);
      ShowUsedTools(used_);
      return true;
    case kIdSelectedPatterns: Selected(); return true;
    case kIdPriority: Priority(); return true;
    case kIdQuadrant: Quadrant(); return true;
    default: return false;
  }
}

void ToolInformationDialog::Selected() {
  NsNtpGetQnty(2, pattern_, SelectedPatternMarks());
  NsCollectUsedTools(used_);
  // By now used_ is refreshed in either case; the test only decides between the list and the
  // message.
  if (AnyPatternSelected()) ShowUsedTools(used_);
  else Show(kNeedSelection);
}

void ToolInformationDialog::Priority() {
  if (!AnyPatternSelected()) {
    Show(kNeedSelection);
    return;
  }
  NsNtpGetQnty(2, pattern_, SelectedPatternMarks());
  if (!NsCollectUsedTools(used_)) return;
  config::CurrentMachine& m = config::Machine();
  // A default record ends the list for the library, so the array needs room for one more than the
  // highest count. It is not counted, and the rebuild below leaves it out.
  used_.tools[static_cast<size_t>(used_.count)] = config::_tools();
  // The library works on used_ itself, not on a copy: the order and priorities left there are what
  // RebuildTurretByPriority reads.
  const std::span<config::_tools> list(used_.tools.data(), static_cast<size_t>(used_.count) + 1);
  const int accepted = suite::TurretEdit().PDEToolPrioritySP(0, 0, list, LaserModelFlag(), m.machine.unit() == 'E' ? 1 : 0,
                                                            ToolVersionText(), m.machine, SpecialToolFilePath());
  // Special tools take their name, cut to 8 characters, from the machine's record of the same
  // station. This has to precede the rebuild, which copies these records into the turret. It also
  // runs when the operator did not accept, but then changes used_ alone.
  for (int i = 0; i < used_.count; ++i) {
    config::_tools& used = used_.tools[static_cast<size_t>(i)];
    for (const config::_tools& t : m.tools) {
      if (t.station() == used.station() && t.station() != 0 && t.shape() == "SP") {
        used.set_specialName(t.specialName().substr(0, 8));
        break;
      }
    }
  }
  if (accepted != 1) return;
  if (!RebuildTurretByPriority(std::span<const config::_tools>(used_.tools.data(), static_cast<size_t>(used_.count)))) {
    Show("Internal Error\nThe tool order does not hold the stations of the machine; the turret is unchanged.");
    return;
  }
  config::NsWriteCurMachine();
}

void ToolInformationDialog::Quadrant() {
  if (!AnyPatternSelected()) {
    Show(kNeedSelection);
    return;
  }
  StationPaths paths;
  used_.Reset();
  NsReadQuadrantFile(paths);
  NsNtpGetQnty(2, pattern_, SelectedPatternMarks());
  // The result is not tested, so the dialog opens even when no tool was collected.
  NsCollectUsedTools(used_);
  QuadrantDialog dialog(used_, paths);
  ui::CurrentUi().RunModal(dialog);
}

NestedPartsListDialog::NestedPartsListDialog(int pattern) : ui::Dialog("Nested Parts List", 145), pattern_(pattern) {
  AddGrid(kIdNestedPartsGrid, {"No.", "File Name", "Parts No.", "Qnty", "Bin"});
  AttachGrid(kIdNestedPartsGrid, grid_);
  At(kIdNestedPartsGrid).readOnly = true;
  AddButton(ui::kIdCancel, "Close", true);
  AddRadioGroup(kIdChoiceGroup, "Choice", {"One", "All", "Selected"}, 0);
  grid_.events.beforeEdit = [](int, int, bool& cancel) { cancel = true; };
  grid_.events.wheel = [this](int delta) { ScrollByOneRow(grid_, delta); };
}

void NestedPartsListDialog::OnInit() { Fill(0, false); }

void NestedPartsListDialog::OnChanged(int id) {
  if (id != kIdChoiceGroup) return;
  // An index outside 0 to 2 is pulled into range, so -1 counts as One.
  const int mode = std::clamp(At(kIdChoiceGroup).selected, 0, 2);
  // One and Selected can list fewer parts than the view before, so the old cells are cleared
  // first; All is written over them.
  Fill(mode, mode != 1);
}

void NestedPartsListDialog::Fill(int mode, bool clear) {
  NsNtpGetQnty(mode, pattern_, mode == 2 ? SelectedPatternMarks() : std::string());
  NsCollectUsedTools(used_);
  const NestingResults& r = Results();
  const int quantities = r.StoredQuantities();
  grid_.SetRedraw(false);
  grid_.SetCols(5);
  // Row 0 is the header and at least ten rows follow: 4 quantities give 11 rows, 12 give 13.
  grid_.SetRows(quantities > 10 ? quantities + 1 : 11);
  grid_.SetFixedRows(1);
  grid_.SetFixedCols(1);
  if (clear) grid_.ClearCells();
  const char* headers[] = {"No.", "File Name", "Parts No.", "Qnty", "Bin"};
  const int widths[] = {500, 2800, 1800, 600, 600};
  for (int c = 0; c < 5; ++c) {
    grid_.SetText(0, c, headers[c]);
    grid_.SetColWidth(c, widths[c]);
  }
  const bool blankNesting = config::Machine().header.blankNesting() != 0;
  run::LongNameLookup names;
  int row = 0;
  for (int i = 0; i < r.StoredNestedParts(); ++i) {
    const NestedPart& part = r.nestedParts[static_cast<size_t>(i)];
    // Skipped parts take no row, so the row numbers have no gaps, while i still addresses both the
    // part and its record.
    if (part.nestedQty == 0) continue;
    // In a grid of 11 rows the eleventh listed part gets row 11, which grows the grid to 12.
    if (++row >= grid_.rows()) grid_.SetRows(row + 1);
    const NestedPartRecord& record = r.nestedRecords[static_cast<size_t>(i)];
    std::string name = record.path().substr(0, 40);
    if (!blankNesting) {
      std::string real;
      names.GetLongFileName(name, real, 0);
      name = real;
    }
    if (part.rotated == 'R') name += " (R)";
    // Only the text up to the last backslash is cut, so the mark appended above survives:
    // C:\PARTS\A1 with rotation R shows as A1 (R).
    const size_t slash = name.rfind('\\');
    if (slash != std::string::npos) name = name.substr(slash + 1);
    grid_.SetText(row, 0, Format("%3d", row));
    grid_.SetText(row, 1, name);
    grid_.SetText(row, 2, record.partsNo().substr(0, 20));
    grid_.SetText(row, 3, Format("%d", part.nestedQty));
    grid_.SetText(row, 4, Format("%d", record.bin()));
  }
  grid_.SetRedraw(true);
  // Comes last so that the control receives the finished rows.
  CopyGridCells(grid_, At(kIdNestedPartsGrid));
}

}  // namespace talmiro::patterns
