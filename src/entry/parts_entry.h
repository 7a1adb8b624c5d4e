// PartsEntry: the parts list of the program — the active table (the one whose tab is shown),
// the filler table while the Regular tab is shown, the saved regular table while the Filler
// tab is shown, and the operations on the active table.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "records/part_entry.h"

namespace talmiro::entry {

constexpr int kPartsCapacity = 200;

struct PartsTable {
  std::array<PartEntry, kPartsCapacity> rows{};
  int count = 0;
  void Clear();
};

enum class Tab { kRegular = 0, kFiller = 1 };

class PartsEntry {
 public:
  PartsEntry();

  // The active table.
  PartsTable& active() { return *active_; }
  const PartsTable& active() const { return *active_; }
  PartEntry& row(int i) { return active_->rows[static_cast<size_t>(i)]; }
  const PartEntry& row(int i) const { return active_->rows[static_cast<size_t>(i)]; }
  int count() const { return active_->count; }
  void set_count(int n) { active_->count = n; }

  // The filler table while the Regular tab is shown.
  PartsTable& fillerTable() { return *filler_; }
  // The regular table while the Filler tab is shown (nullptr otherwise).
  PartsTable* savedRegularTable() { return savedRegular_.get(); }
  // The regular table, wherever it is at the moment.
  PartsTable& regularTable() { return currentTab_ == Tab::kRegular ? *active_ : *savedRegular_; }
  // The filler table, wherever it is at the moment.
  PartsTable& fillerTableAnywhere() { return currentTab_ == Tab::kFiller ? *active_ : *filler_; }

  Tab currentTab() const { return currentTab_; }
  bool incompatible = false;

  // Makes room for a row at `i` and returns the index the caller fills: `count` when `i` is
  // not below it; otherwise the rows from `i` move up. A row at `i` not in use shows
  // "Internal Error !\n#ShiftPartsData" and moves nothing (returns -1). The caller checks the
  // capacity first.
  int InsertAt(int i);
  // Deletes the row at `i`; nothing happens for an index outside 0..count-1. A row not in use
  // shows "Internal Error !\n#ShiftPartsData_Delete".
  void DeleteAt(int i);
  // Zero-fills all 200 rows of the active table.
  void ClearActive();
  // Rows a and b of the active table differ in material (exact comparison) or thickness.
  bool Incompatible(int a, int b) const;
  // Sets `incompatible` when row i differs from row 0 (the check after load and add).
  void CheckCompatibilityWithFirst(int i);
  // Shows "Incompatible material type / thickness " when the flag is set.
  void ReportIncompatible() const;

  // Tab switch. To Filler: the regular table is saved and the filler table becomes active. To
  // Regular: without a saved regular table "Internal Error !\nOnSelchangeTab1" is shown and
  // false returned. The caller switches the undo histories and rebuilds the grid.
  bool SwitchToFiller();
  bool SwitchToRegular();
  // Puts the regular table back in place when the Filler tab is shown (before closing).
  void EnsureRegularActive();
  // Replaces the filler table with a freshly allocated one (the reload after start and mode
  // switch); the Regular tab is made current.
  void ResetFillerTable();

  // While the Regular tab is shown, swaps the filler table into the place of the active table
  // for one operation and back again.
  class FillerSwap {
   public:
    explicit FillerSwap(PartsEntry& parts);
    ~FillerSwap();
    FillerSwap(const FillerSwap&) = delete;
    FillerSwap& operator=(const FillerSwap&) = delete;

   private:
    PartsEntry& parts_;
    bool swapped_;
  };

  // For one scope, puts the active table (its rows, count and the incompatible flag) aside
  // and makes a fresh zero-filled 200-row table active with count 0; the active table is put
  // back when the scope ends, whichever way it ends.
  class FreshActiveTable {
   public:
    explicit FreshActiveTable(PartsEntry& parts);
    ~FreshActiveTable();
    FreshActiveTable(const FreshActiveTable&) = delete;
    FreshActiveTable& operator=(const FreshActiveTable&) = delete;

   private:
    PartsEntry& parts_;
    std::unique_ptr<PartsTable> saved_;
    bool savedIncompatible_;
  };

 private:
  std::unique_ptr<PartsTable> active_;
  std::unique_ptr<PartsTable> filler_;
  std::unique_ptr<PartsTable> savedRegular_;
  Tab currentTab_ = Tab::kRegular;
};

// The program's one parts list.
PartsEntry& Parts();

}  // namespace talmiro::entry
