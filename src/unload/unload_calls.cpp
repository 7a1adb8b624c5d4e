#include "unload/unload_calls.h"

#include "run/nesting_steps.h"
#include "suite/unloader_calls.h"
#include "unload/kelp_files.h"
#include "unload/kvl_bin_dialog.h"
#include "unload/kvl_bins.h"
#include "unload/mzr_mode.h"
#include "unload/production_modes.h"

namespace talmiro::unload {
namespace {

class Unloader final : public suite::UnloaderCalls {
 public:
  bool mzrMode() const override { return InMzrMode(); }
  void NsBinUpdateAll() override { unload::NsBinUpdateAll(); }
  void NsBinMakeData() override { unload::NsBinMakeData(); }
  void NsBinWriteMulti(int multi) override { unload::NsBinWriteMulti(multi); }
};

class Steps final : public run::NestingSteps {
 public:
  int CheckKvlBins() override { return unload::CheckKvlBins(); }
  bool AnyMzrQuantity() override { return unload::AnyMzrQuantity(); }
  void ApplyMzrQuantities() override { unload::ApplyMzrQuantities(); }
  void RestoreMzrQuantities() override { unload::RestoreMzrQuantities(); }
};

}  // namespace

void InstallUnloadCalls() {
  static Unloader unloader;
  static Steps steps;
  suite::SetUnloader(&unloader);
  run::SetNestingSteps(&steps);
}

void StartUp() {
  Modes().mzrMode = false;
  Modes().kvlLayoutDone = false;
  MzrQuantities().fill(MzrQuantity());
  RecoverMzrLeftOvers();
  ReadKelpParts();
  NsBinInitFiles();
}

}  // namespace talmiro::unload
