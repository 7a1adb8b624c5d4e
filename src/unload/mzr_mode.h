// The MZR nesting mode: after a successful unloading layout each regular part gets an MZR
// quantity from the layout, the nesting runs nest exactly those quantities with the filler
// table set aside, and the mode ends when a run has nested the group or the operator leaves it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "entry/parts_entry.h"

namespace talmiro::unload {

struct MzrQuantity {
  int32_t hasValue = 0;
  int32_t savedQuantity = 0;
  int32_t mzrQuantity = 0;
  int32_t savedNested = 0;
};
using MzrQuantityTable = std::array<MzrQuantity, entry::kPartsCapacity>;
MzrQuantityTable& MzrQuantities();

// What the mode shows on the parts-entry view: label 1125, the grid, and the MZR column's
// refresh at the next edit. The view puts its own; the default shows nothing.
class ModeView {
 public:
  virtual ~ModeView() = default;
  virtual void SetModeLabel(const std::string& /*text*/) {}
  virtual void RefillGrid() {}
  virtual void MarkMzrColumnForRefresh() {}
};
ModeView& CurrentModeView();
void SetModeView(ModeView* view);

inline constexpr const char* kMzrModeLabel = "<<< MZR Mode >>>";

bool InMzrMode();
// A successful layout run in mode 106: the mode on, its label, the quantities from the layout,
// the grid refilled and the filler table set aside.
void EnterMzrMode();
// Leaves the mode without a prompt: label emptied, quantities cleared, fillers back. Nothing
// happens outside the mode.
void LeaveMzrMode();
// The editing guard: true to go on. Yes leaves the mode, No keeps it, Cancel gives false.
bool ConfirmLeaveMzrMode();

// The quantities of the layout: each record's quantity added to its part's row. 1, or 0 when
// the layout cannot be read.
int LoadMzrQuantities();
bool AnyMzrQuantity();
// Before a run (in the mode only): each row's quantity and nested saved, then set so that
// exactly its MZR quantity remains (nothing for a row without one). Kept on disk as well until
// they are restored.
void ApplyMzrQuantities();
// After the run, or when the command stopped after the apply: the quantities back; the mode
// ends when the run nested the group. Nothing happens unless the quantities were applied.
void RestoreMzrQuantities();
// The MZR column's text of regular row `index`.
std::string MzrQuantityText(int index);

// At start: the quantities and the filler table a killed program left applied or aside are put
// back into the tables and their engine files.
void RecoverMzrLeftOvers();
std::string MzrSavedQuantitiesPath();

}  // namespace talmiro::unload
