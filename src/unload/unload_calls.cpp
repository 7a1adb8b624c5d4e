/*
 * Connects the engine parts writer and the nesting command to the unload code through two adapter
 * objects, and wraps a run in steps that save and restore the regular rows. InstallUnloadCalls
 * must run before those callers use their slots. ApplyToRun and RestoreAfterRun are a pair sharing
 * the list in KeptRotations, while StartUp resets the modes and then recovers what is on disk.
 */
#include "unload/unload_calls.h"

#include <string>
#include <utility>
#include <vector>

#include "base/ascii.h"
#include "entry/parts_entry.h"
#include "records/nest_config.h"
#include "run/nesting_steps.h"
#include "suite/unloader_calls.h"
#include "unload/group_mode.h"
#include "unload/kelp_files.h"
#include "unload/kvl_bin_dialog.h"
#include "unload/kvl_bins.h"
#include "unload/mzr_mode.h"
#include "unload/production_modes.h"
#include "unload/tool_storage.h"
#include "unload/turret_expansion.h"

namespace talmiro::unload {
namespace {

// The rotations of the regular rows while a run with the KVL unloader lasts, by row and path.
std::vector<std::pair<std::string, uint8_t>>& KeptRotations() {
  static std::vector<std::pair<std::string, uint8_t>> rotations;
  return rotations;
}

// The unload:: prefix is needed: without it each NsBin method would call itself.
class Unloader final : public suite::UnloaderCalls {
 public:
  bool mzrMode() const override { return InMzrMode(); }
  void NsBinUpdateAll() override { unload::NsBinUpdateAll(); }
  void NsBinMakeData() override { unload::NsBinMakeData(); }
  void NsBinClearData() override { unload::NsBinClearData(); }
  void NsBinWriteMulti(int multi) override { unload::NsBinWriteMulti(multi); }
};

class Steps final : public run::NestingSteps {
 public:
  int CheckKvlBins() override { return unload::CheckKvlBins(); }
  bool AnyMzrQuantity() override { return unload::AnyMzrQuantity(); }
  void ApplyMzrQuantities() override { ApplyToRun(); }
  void RestoreMzrQuantities() override { RestoreAfterRun(); }
  int ToolStorageStep() override {
    // A copy of an earlier command is never put back over what changed since.
    DropTurretCopy();
    return CheckToolStorage();
  }
  // The turret is kept and changed only where the storage steps run.
  void SaveMachineFile() override {
    if (config::Configuration().qtcMode() != 0) SaveTurret();
  }
  // Needs no test of the mode, because without a saved copy RestoreTurret does nothing.
  void RestoreMachineFile() override { RestoreTurret(); }
  int TurretGeneration() override { return ExpandTurret(); }
};

}  // namespace

void InstallUnloadCalls() {
  // Static, so that the pointers handed over stay valid after this function returns.
  static Unloader unloader;
  static Steps steps;
  suite::SetUnloader(&unloader);
  run::SetNestingSteps(&steps);
}

void ApplyToRun() {
  std::vector<std::pair<std::string, uint8_t>>& kept = KeptRotations();
  // Cleared for every unloader kind, so that a list left from an earlier run cannot be applied
  // after this one. With a kind other than 2 it stays empty and no rotation is restored.
  kept.clear();
  if (config::Configuration().unloaderKind() == 2) {
    const entry::PartsTable& table = entry::Parts().regularTable();
    for (int i = 0; i < table.count; ++i) {
      const entry::PartEntry& row = table.rows[static_cast<size_t>(i)];
      kept.emplace_back(row.filePath, row.rotation());
    }
  }
  ApplyMzrQuantities();
}

void RestoreAfterRun() {
  RestoreMzrQuantities();
  std::vector<std::pair<std::string, uint8_t>>& kept = KeptRotations();
  entry::PartsTable& table = entry::Parts().regularTable();
  for (int i = 0; i < table.count && static_cast<size_t>(i) < kept.size(); ++i) {
    entry::PartEntry& row = table.rows[static_cast<size_t>(i)];
    // The path is compared as well as the index, so a row that now holds another part keeps its
    // own rotation.
    if (EqualsNoCase(row.filePath, kept[static_cast<size_t>(i)].first)) row.set_rotation(kept[static_cast<size_t>(i)].second);
  }
  kept.clear();
}

void StartUp() {
  Modes().mzrMode = false;
  Modes().kvlLayoutDone = false;
  GroupStartUp();
  // The table is emptied before the recovery, so that the clearing cannot undo anything the
  // recovery puts back.
  MzrQuantities().fill(MzrQuantity());
  RecoverMzrLeftOvers();
  ReadKelpParts();
  NsBinInitFiles();
}

}  // namespace talmiro::unload
