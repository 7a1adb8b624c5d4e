/*
 * Shows a tool table to the operator in one of three modal dialogs: to reorder the tools, to
 * change the tool in a station, or just to view the used tools. The two editing dialogs work on a
 * copy of the caller's records; their handlers change that copy and rebuild the list from it. The
 * copy goes back into the caller's span only on OK, so a cancel leaves the table as it was. Sizes
 * are whole thousandths in the records and text with three decimals on screen.
 */
#include "standins/turret_edit_lib.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "base/format.h"
#include "ui/dialog.h"
#include "ui/ui.h"

namespace talmiro::suite {
namespace {

// 12700 becomes "12.700". Used for angles as well as sizes.
std::string Thousandths(int32_t value) { return Format("%.3f", static_cast<double>(value) * 0.001); }

std::string ToolLine(const config::_tools& tool) {
  return Format("%3d  %-2s %8s x %-8s %s", tool.station(), tool.shape().c_str(), Thousandths(tool.sizeX()).c_str(),
                Thousandths(tool.sizeY()).c_str(), tool.specialName().c_str());
}

// The records before the zero record that ends a table.
size_t ToolsBeforeEnd(std::span<const config::_tools> tools) {
  // The bound is tested first, so a full table without a zero record counts whole and nothing is
  // read past its end.
  size_t n = 0;
  while (n < tools.size() && tools[n].station() != 0) ++n;
  return n;
}

// A size typed in millimetres (or inches) as thousandths; false for text that is no number.
bool ParseThousandths(const std::string& text, int32_t& out) {
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // The number has to reach to the end of the text, so "12.7mm" is refused. The limit of 2e6
  // becomes 2000000000 thousandths, which still fits an int32_t. On refusal `out` is left alone.
  if (text.empty() || end == text.c_str() || *end != '\0' || !std::isfinite(v) || std::fabs(v) > 2e6) return false;
  // Adds 0.55 of a thousandth away from zero and cuts off the fraction: 12.6996 gives 12700.15 and
  // so 12700, while 12.6994 gives 12699.95 and so 12699.
  out = static_cast<int32_t>(std::trunc((v < 0 ? v - 0.00055 : v + 0.00055) * 1000));
  return true;
}

constexpr int kIdToolList = 1001;
constexpr int kIdUp = 1002;
constexpr int kIdDown = 1003;
constexpr int kIdShape = 1004;
constexpr int kIdSizeX = 1005;
constexpr int kIdSizeY = 1006;
constexpr int kIdApply = 1007;
constexpr int kIdMessage = 1008;

}  // namespace

// Up and Down swap the selected record with its neighbour in `order`, and on OK the place in the
// list becomes the priority. The zero record and what follows it are neither shown nor changed.
// Returns 1 for OK and 0 for cancel.
int StandInTurretEditLib::PDEToolPrioritySP(int, int, std::span<config::_tools> tools, int, int inch,
                                            std::string_view version, const config::_machine& machine,
                                            std::string_view) {
  std::vector<config::_tools> order(tools.begin(), tools.begin() + static_cast<std::ptrdiff_t>(ToolsBeforeEnd(tools)));
  ui::Dialog dialog("Tool Priority");
  dialog.AddLabel(1000, Format("%s %s%s", machine.name().c_str(), inch ? "(inch) " : "",
                               std::string(version).c_str()));
  dialog.AddList(kIdToolList, {});
  dialog.AddButton(kIdUp, "&Up");
  dialog.AddButton(kIdDown, "&Down");
  dialog.AddButton(ui::kIdOk, "OK", true);
  dialog.AddButton(ui::kIdCancel, "Cancel");
  auto refill = [&](int selected) {
    ui::Control& list = dialog.At(kIdToolList);
    list.items.clear();
    for (const config::_tools& t : order) list.items.push_back(ToolLine(t));
    // The empty list is handled apart because std::clamp needs an upper bound that is not below
    // the lower one, and here it would be -1.
    list.selected = order.empty() ? -1 : std::clamp(selected, 0, static_cast<int>(order.size()) - 1);
  };
  auto move = [&](int by) {
    const int at = dialog.At(kIdToolList).selected;
    const int to = at + by;
    // Without a selection `at` is -1, and Down would make `to` a valid 0, so `at` needs its own
    // test.
    if (at < 0 || to < 0 || to >= static_cast<int>(order.size())) return;
    std::swap(order[static_cast<size_t>(at)], order[static_cast<size_t>(to)]);
    // The selection goes along with the tool, so repeated presses carry the same tool further.
    refill(to);
  };
  dialog.OnPress(kIdUp, [&] { move(-1); });
  dialog.OnPress(kIdDown, [&] { move(1); });
  refill(0);
  if (ui::CurrentUi().RunModal(dialog) != ui::kIdOk) return 0;
  for (size_t i = 0; i < order.size(); ++i) {
    // Whole records change place, so the station number moves with its tool. When the second of
    // three tools was moved up, it lands in tools[0] with priority 1 and the former first tool
    // gets 2.
    tools[i] = order[i];
    tools[i].set_stationPriority(static_cast<int16_t>(i + 1));
  }
  return 1;
}

int StandInTurretEditLib::PDEToolChangeSP(int, int, std::span<config::_tools> tools, int, int, std::string_view,
                                          const config::_machine& machine, std::string_view) {
  std::vector<config::_tools> turret(tools.begin(), tools.end());
  std::vector<size_t> slots;
  for (size_t i = 0; i < turret.size(); ++i) {
    // Maps a list row to its index in the table, since records without a station are not listed.
    // Stations 1, 0, 3 give slots {0, 2}, so row 1 is turret[2].
    if (turret[i].station() > 0) slots.push_back(i);
  }
  ui::Dialog dialog("Tool Change");
  dialog.AddLabel(1000, machine.name());
  dialog.AddList(kIdToolList, {});
  dialog.AddLabel(1010, "Type");
  dialog.AddEdit(kIdShape, {}, 2);
  dialog.AddLabel(1011, "X-size");
  dialog.AddEdit(kIdSizeX);
  dialog.AddLabel(1012, "Y-size");
  dialog.AddEdit(kIdSizeY);
  dialog.AddButton(kIdApply, "&Apply");
  dialog.AddLabel(kIdMessage, "");
  dialog.AddButton(ui::kIdOk, "OK", true);
  dialog.AddButton(ui::kIdCancel, "Cancel");
  // Rebuilds the list from `turret` and loads the selected row into the edit fields. It runs at
  // the start, on each change of selection and after Apply.
  auto show = [&] {
    ui::Control& list = dialog.At(kIdToolList);
    list.items.clear();
    for (const size_t slot : slots) list.items.push_back(ToolLine(turret[slot]));
    const int at = list.selected;
    if (at < 0 || at >= static_cast<int>(slots.size())) return;
    const config::_tools& t = turret[slots[static_cast<size_t>(at)]];
    dialog.At(kIdShape).text = t.shape();
    dialog.At(kIdSizeX).text = Thousandths(t.sizeX());
    dialog.At(kIdSizeY).text = Thousandths(t.sizeY());
  };
  dialog.OnChange(kIdToolList, show);
  dialog.OnPress(kIdApply, [&] {
    const int at = dialog.At(kIdToolList).selected;
    if (at < 0 || at >= static_cast<int>(slots.size())) return;
    int32_t x = 0;
    int32_t y = 0;
    const std::string shape = dialog.At(kIdShape).text;
    // All three fields are checked before one is stored, so a refused entry leaves the record
    // whole. A size of zero is accepted.
    if (shape.empty() || !ParseThousandths(dialog.At(kIdSizeX).text, x) || !ParseThousandths(dialog.At(kIdSizeY).text, y) ||
        x < 0 || y < 0) {
      dialog.At(kIdMessage).caption = "Type, X-size and Y-size must be given as a shape and two sizes.";
      return;
    }
    config::_tools& t = turret[slots[static_cast<size_t>(at)]];
    t.set_shape(shape);
    t.set_sizeX(x);
    t.set_sizeY(y);
    dialog.At(kIdMessage).caption.clear();
    // Shows the values as stored: a typed "12.7" turns into "12.700", and the list line follows.
    show();
  });
  // Must come before the first show(), which fills the edit fields only for a valid row.
  dialog.At(kIdToolList).selected = slots.empty() ? -1 : 0;
  show();
  if (ui::CurrentUi().RunModal(dialog) != ui::kIdOk) return 0;
  // `turret` holds the values stored with Apply; the edit fields are not read again here.
  std::copy(turret.begin(), turret.end(), tools.begin());
  return 1;
}

int StandInTurretEditLib::PDEUsedToolSP(int, int, std::span<const config::_tools> tools, int,
                                        std::string_view version, std::string_view gspPath) {
  ui::Dialog dialog("Used Tool");
  // The length is passed along because a string_view need not end in a zero byte.
  dialog.AddLabel(1000, Format("%.*s", static_cast<int>(version.size()), version.data()));
  ui::Control& grid = dialog.AddGrid(1001, {"Station", "Key", "Size", "Shape", "X", "Y", "Angle", "AI", "Special"});
  for (const config::_tools& tool : tools) {
    // Both must be blank, so a tool that has a shape but station 0 still gets its row.
    if (tool.station() == 0 && tool.shape().empty()) break;  // the zero record after the last tool
    grid.cells.push_back({Format("%d", tool.station()), std::string(1, tool.keyLetter()),
                          std::string(1, tool.sizeLetter()), tool.shape(), Thousandths(tool.sizeX()),
                          Thousandths(tool.sizeY()), Thousandths(tool.angle()),
                          std::string(1, tool.autoIndex() ? tool.autoIndex() : ' '), tool.specialName()});
  }
  grid.readOnly = true;
  dialog.AddLabel(1002, std::string(gspPath));
  dialog.AddButton(ui::kIdOk, "OK", true);
  ui::CurrentUi().RunModal(dialog);
  return 1;
}

}  // namespace talmiro::suite
