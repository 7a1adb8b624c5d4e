/*
 * Keeps the regular and filler parts in separately owned tables and makes one active by moving
 * pointers, so a tab switch copies no rows. Inserting and deleting shift whole rows so that the
 * used ones stay packed in 0..count-1. A reference taken from the active table before a switch
 * still points at the same table, which is then no longer the active one.
 */
#include "entry/parts_entry.h"

#include "ui/ui.h"

namespace talmiro::entry {
namespace {

void InternalError(const char* text) { ui::CurrentUi().Message(text); }

}  // namespace

void PartsTable::Clear() {
  for (PartEntry& row : rows) row.Clear();
  count = 0;
}

PartsEntry::PartsEntry()
    : active_(std::make_unique<PartsTable>()), filler_(std::make_unique<PartsTable>()) {}

int PartsEntry::InsertAt(int i) {
  PartsTable& t = *active_;
  if (i >= t.count) {
    const int at = t.count;
    ++t.count;
    return at;
  }
  if (i < 0 || !t.rows[static_cast<size_t>(i)].inUse()) {
    InternalError("Internal Error !\n#ShiftPartsData");
    return -1;
  }
  // Shifting starts at the top so that no row is overwritten before it is copied. With count 3 and
  // i 1, row 2 goes to 3, then row 1 to 2. Row i keeps its old content until the caller fills it.
  for (int k = t.count; k > i; --k) t.rows[static_cast<size_t>(k)] = t.rows[static_cast<size_t>(k - 1)];
  ++t.count;
  return i;
}

void PartsEntry::DeleteAt(int i) {
  PartsTable& t = *active_;
  if (i < 0 || t.count == 0 || i >= t.count) return;
  if (!t.rows[static_cast<size_t>(i)].inUse()) {
    InternalError("Internal Error !\n#ShiftPartsData_Delete");
    return;
  }
  for (int k = i; k + 1 < t.count; ++k) t.rows[static_cast<size_t>(k)] = t.rows[static_cast<size_t>(k + 1)];
  t.rows[static_cast<size_t>(t.count - 1)].Clear();
  --t.count;
}

void PartsEntry::ClearActive() { active_->Clear(); }

bool PartsEntry::Incompatible(int a, int b) const {
  const PartEntry& x = row(a);
  const PartEntry& y = row(b);
  return x.material() != y.material() || x.thickness() != y.thickness();
}

void PartsEntry::CheckCompatibilityWithFirst(int i) {
  if (i > 0 && Incompatible(0, i)) incompatible = true;
}

void PartsEntry::ReportIncompatible() const {
  if (incompatible) ui::CurrentUi().Message("Incompatible material type / thickness ");
}

bool PartsEntry::SwitchToFiller() {
  // A second move here would overwrite the saved regular table with the filler one.
  if (currentTab_ == Tab::kFiller) return true;
  savedRegular_ = std::move(active_);
  active_ = std::move(filler_);
  // An empty table keeps fillerTable() valid while the real filler table is active.
  filler_ = std::make_unique<PartsTable>();
  currentTab_ = Tab::kFiller;
  return true;
}

bool PartsEntry::SwitchToRegular() {
  if (!savedRegular_) {
    InternalError("Internal Error !\nOnSelchangeTab1");
    return false;
  }
  filler_ = std::move(active_);
  active_ = std::move(savedRegular_);
  currentTab_ = Tab::kRegular;
  return true;
}

void PartsEntry::EnsureRegularActive() {
  if (currentTab_ == Tab::kFiller && savedRegular_) SwitchToRegular();
}

void PartsEntry::ResetFillerTable() {
  EnsureRegularActive();
  filler_ = std::make_unique<PartsTable>();
}

PartsEntry::FillerSwap::FillerSwap(PartsEntry& parts)
    : parts_(parts), swapped_(parts.currentTab_ == Tab::kRegular) {
  if (swapped_) std::swap(parts_.active_, parts_.filler_);
}

PartsEntry::FillerSwap::~FillerSwap() {
  if (swapped_) std::swap(parts_.active_, parts_.filler_);
}

PartsEntry::FreshActiveTable::FreshActiveTable(PartsEntry& parts)
    : parts_(parts), saved_(std::move(parts.active_)), savedIncompatible_(parts.incompatible) {
  parts_.active_ = std::make_unique<PartsTable>();
  parts_.incompatible = false;
}

PartsEntry::FreshActiveTable::~FreshActiveTable() {
  parts_.active_ = std::move(saved_);
  parts_.incompatible = savedIncompatible_;
}

PartsEntry& Parts() {
  static PartsEntry parts;
  return parts;
}

}  // namespace talmiro::entry
