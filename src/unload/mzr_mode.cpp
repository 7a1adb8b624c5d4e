/*
 * Runs the MZR mode, in which nesting works on quantities summed from a layout instead of the
 * rows' own. Entering the mode loads them; ApplyMzrQuantities then saves each row's quantity,
 * nested count and rotation and changes the rows in place, and RestoreMzrQuantities undoes that
 * after the run. The saved values are shared statics indexed by row, so rows must keep their
 * positions between the two calls. A copy on disk covers that time, and RecoverMzrLeftOvers uses
 * it when the program ended before restoring.
 */
#include "unload/mzr_mode.h"

#include <vector>

#include "base/ascii.h"
#include "base/byte_cursor.h"
#include "base/service_slot.h"
#include "config/folder_paths.h"
#include "platform/atomic_file.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "run/engine_parts_file.h"
#include "suite/err_box_lib.h"
#include "ui/ui.h"
#include "unload/filler_aside.h"
#include "unload/kelp_files.h"
#include "unload/production_modes.h"

namespace talmiro::unload {
namespace {

ServiceSlot<ModeView>& ViewSlot() {
  static ServiceSlot<ModeView> slot;
  return slot;
}

// Pairs the two calls: without it, a RestoreMzrQuantities with no ApplyMzrQuantities before it
// would write stale saved values over the rows.
bool& Applied() {
  static bool applied = false;
  return applied;
}

// The rows' rotations while the quantities are applied: the engine parts file of an MZR run
// carries rotation 0, and the table is read back from it when the run ends.
std::array<uint8_t, entry::kPartsCapacity>& SavedRotations() {
  static std::array<uint8_t, entry::kPartsCapacity> rotations{};
  return rotations;
}

entry::PartsTable& Regular() { return entry::Parts().regularTable(); }

void ClearQuantities() { MzrQuantities().fill(MzrQuantity()); }

// The saved quantities on disk: an int32 count, then per row the saved quantity, saved nested
// and MZR quantity (int32 each), the rotation (one byte), an int16 path length and the row's
// path.
void Put32(std::vector<uint8_t>& out, int32_t v) {
  for (size_t i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}

void KeepSavedQuantities() {
  const entry::PartsTable& table = Regular();
  std::vector<uint8_t> bytes;
  Put32(bytes, table.count);
  for (int i = 0; i < table.count; ++i) {
    const MzrQuantity& q = MzrQuantities()[static_cast<size_t>(i)];
    Put32(bytes, q.savedQuantity);
    Put32(bytes, q.savedNested);
    Put32(bytes, q.mzrQuantity);
    bytes.push_back(SavedRotations()[static_cast<size_t>(i)]);
    const std::string& path = table.rows[static_cast<size_t>(i)].filePath;
    bytes.push_back(static_cast<uint8_t>(path.size()));
    bytes.push_back(static_cast<uint8_t>(path.size() >> 8));
    bytes.insert(bytes.end(), path.begin(), path.end());
  }
  if (!platform::WriteWholeFile(MzrSavedQuantitiesPath(), bytes.data(), bytes.size())) {
    suite::disp_error(platform::RtlErrorText(MzrSavedQuantitiesPath()));
  }
}

// Puts the saved quantities of a killed program back into the rows that still hold the same
// part. True when a row changed.
bool RecoverSavedQuantities() {
  const std::string path = MzrSavedQuantitiesPath();
  if (!platform::Exists(path)) return false;
  // Room for a full table: the count takes 4 bytes and a row 3 * 4 for the quantities, 1 for the
  // rotation and 2 for the path length, so 15, plus its path.
  std::vector<uint8_t> bytes(4 + entry::kPartsCapacity * (15 + entry::kFilePathMax) + 1);
  platform::File file = platform::File::Open(path, "rb");
  if (!file) return false;
  bytes.resize(file.Read(bytes.data(), bytes.size()));
  file.Close();
  ByteCursor cursor(bytes.data(), bytes.size());
  entry::PartsTable& table = Regular();
  int32_t count = 0;
  bool changed = false;
  if (cursor.ReadI32(count) && count >= 0 && count <= entry::kPartsCapacity) {
    for (int i = 0; i < count; ++i) {
      int32_t quantity = 0, nested = 0, mzr = 0;
      uint8_t rotation = 0;
      int16_t length = 0;
      if (!cursor.ReadI32(quantity) || !cursor.ReadI32(nested) || !cursor.ReadI32(mzr) || !cursor.Read(&rotation, 1) ||
          !cursor.ReadI16(length) ||
          length < 0 || !cursor.Has(static_cast<size_t>(length))) {
        break;
      }
      const std::string rowPath(reinterpret_cast<const char*>(bytes.data() + cursor.position()),
                                static_cast<size_t>(length));
      // The cursor moves past the path before the row is compared, so the `continue` below leaves
      // it at the next entry.
      cursor.Skip(static_cast<size_t>(length));
      if (i >= table.count) break;
      entry::PartEntry& row = table.rows[static_cast<size_t>(i)];
      if (!EqualsNoCase(row.filePath, rowPath)) continue;
      row.set_quantity(quantity);
      // A row without an MZR quantity had its nested count set to its quantity, which is undone
      // here. For other rows the count was left alone and may include pieces nested since.
      if (mzr == 0) row.set_nested(nested);
      row.set_rotation(rotation);
      changed = true;
    }
  }
  // Deleted even when no row matched or the data broke off, so that an old copy is not applied to
  // a later parts list.
  platform::DeleteFile(path);
  return changed;
}

}  // namespace

MzrQuantityTable& MzrQuantities() {
  static MzrQuantityTable table{};
  return table;
}

ModeView& CurrentModeView() { return ViewSlot().get(); }
void SetModeView(ModeView* view) { ViewSlot().set(view); }

std::string MzrSavedQuantitiesPath() { return config::NsDataPath("NSTMZRQ.DAT"); }

bool InMzrMode() { return Modes().mzrMode; }

void EnterMzrMode() {
  Modes().mzrMode = true;
  CurrentModeView().SetModeLabel(kMzrModeLabel);
  LoadMzrQuantities();
  CurrentModeView().RefillGrid();
  SetAsideFillers().SetAside();
}

void LeaveMzrMode() {
  if (!InMzrMode()) return;
  Modes().mzrMode = false;
  CurrentModeView().SetModeLabel("");
  ClearQuantities();
  CurrentModeView().MarkMzrColumnForRefresh();
  SetAsideFillers().Restore();
}

// True means the caller's operation may go on. Yes leaves the mode first, No goes on with the mode
// still set, and Cancel stops the operation.
bool ConfirmLeaveMzrMode() {
  if (!InMzrMode()) return true;
  const ui::Answer a = ui::CurrentUi().Message(
      "You're in MZR Nesting mode. \nThe operation you've attempted may cause a discrepancy in the group. \nDo "
      "you want to EXIT the MZR Nesting mode ? ",
      ui::Buttons::kYesNoCancel);
  if (a == ui::Answer::kCancel) return false;
  if (a == ui::Answer::kYes) LeaveMzrMode();
  return true;
}

int LoadMzrQuantities() {
  if (!ReadKelpLayout()) return 0;
  // Cleared after the layout was read, so an unreadable layout leaves the earlier quantities.
  ClearQuantities();
  const int count = Regular().count;
  for (const KelpLayoutRecord& record : KelpLayout()) {
    const int index = record.orderNumber - 1;
    if (index < 0 || index >= entry::kPartsCapacity || index >= count) {
      ui::CurrentUi().Message("Internal Error\nLayout order_number data is incorrect");
      continue;
    }
    MzrQuantity& q = MzrQuantities()[static_cast<size_t>(index)];
    // Records with the same order number add up: 3 and 4 give 7. hasValue tells a sum of 0 from a
    // part that is not in the layout.
    q.mzrQuantity += record.quantity;
    q.hasValue = 1;
  }
  return 1;
}

bool AnyMzrQuantity() {
  for (int i = 0; i < Regular().count; ++i) {
    if (MzrQuantities()[static_cast<size_t>(i)].mzrQuantity != 0) return true;
  }
  return false;
}

void ApplyMzrQuantities() {
  if (!InMzrMode()) return;
  entry::PartsTable& table = Regular();
  for (int i = 0; i < table.count; ++i) {
    entry::PartEntry& row = table.rows[static_cast<size_t>(i)];
    MzrQuantity& q = MzrQuantities()[static_cast<size_t>(i)];
    // The originals must be saved before the row changes. A second call before
    // RestoreMzrQuantities would save the changed values as originals.
    q.savedQuantity = row.quantity();
    q.savedNested = row.nested();
    SavedRotations()[static_cast<size_t>(i)] = row.rotation();
    // With quantity 10 and nested 4, an MZR quantity of 3 sets quantity to 7, so 3 are left to
    // nest. An MZR quantity of 0 sets nested to 10, so none are left.
    if (q.mzrQuantity == 0) row.set_nested(row.quantity());
    else row.set_quantity(row.nested() + q.mzrQuantity);
  }
  Applied() = true;
  KeepSavedQuantities();
}

void RestoreMzrQuantities() {
  if (!InMzrMode() || !Applied()) return;
  Applied() = false;
  entry::PartsTable& table = Regular();
  bool nestedTheGroup = false;
  for (int i = 0; i < table.count; ++i) {
    const MzrQuantity& q = MzrQuantities()[static_cast<size_t>(i)];
    // Rows without an MZR quantity are left out, because ApplyMzrQuantities itself changed their
    // nested count and a difference there says nothing about the run.
    if (q.mzrQuantity != 0 && table.rows[static_cast<size_t>(i)].nested() != q.savedNested) nestedTheGroup = true;
  }
  for (int i = 0; i < table.count; ++i) {
    entry::PartEntry& row = table.rows[static_cast<size_t>(i)];
    const MzrQuantity& q = MzrQuantities()[static_cast<size_t>(i)];
    row.set_quantity(q.savedQuantity);
    // Where pieces were to be nested, the run's count stays: quantity goes back from 7 to 10 while
    // nested may have grown from 4 to 7.
    if (q.mzrQuantity == 0) row.set_nested(q.savedNested);
    row.set_rotation(SavedRotations()[static_cast<size_t>(i)]);
  }
  // The engine parts file of the run holds the applied quantities: it is written again before
  // the copy kept for a killed program goes.
  if (entry::Parts().currentTab() == entry::Tab::kRegular) run::WriteEngineParts(0);
  platform::DeleteFile(MzrSavedQuantitiesPath());
  if (nestedTheGroup) {
    // LeaveMzrMode clears the table that holds the saved values, so it has to follow the loop
    // above.
    LeaveMzrMode();
    CurrentModeView().RefillGrid();
  }
}

std::string MzrQuantityText(int index) {
  if (index < 0 || index >= entry::kPartsCapacity || index >= Regular().count) return "";
  if (entry::Parts().currentTab() != entry::Tab::kRegular) return "";
  const MzrQuantity& q = MzrQuantities()[static_cast<size_t>(index)];
  return q.hasValue ? std::to_string(q.mzrQuantity) : "";
}

void RecoverMzrLeftOvers() {
  // The parts are written back when a row changed; the fillers are looked for either way.
  if (RecoverSavedQuantities()) run::WriteRegularParts();
  SetAsideFillers().RecoverLeftOver();
}

}  // namespace talmiro::unload
