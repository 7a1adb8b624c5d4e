#include "app/view_run_calls.h"

#include "app/pde_view.h"
#include "run/engine_parts_file.h"
#include "entry/parts_list_print.h"
#include "run/launcher.h"
#include "run/nesting_command.h"
#include "unload/mzr_mode.h"
#include "unload/production_modes.h"
#include "unload/unload_calls.h"
#include "unload/unloading_layout.h"

namespace talmiro::app {
namespace {

class LauncherPrinter final : public entry::TextPrinter {
 public:
  int StartAndWait(std::string_view program, std::string_view argument1, std::string_view argument2) override {
    return run::StartAndWait(program, argument1, argument2);
  }
};

}  // namespace

int ViewRunCalls::BlankNestingSetUp() { return run::BlankNestingSetup(); }

int ViewRunCalls::ReloadFillerParts() {
  // The end of a run has read both tables again: what the histories hold no longer fits them.
  const int result = run::ReloadFillerParts();
  view_.editor().ClearHistories();
  return result;
}

void ViewRunCalls::RefillPartsGrid() {
  view_.partsGrid().Clear();
  view_.partsGrid().Fill(1);
}

bool ViewRunCalls::MzrMode() { return unload::Modes().mzrMode; }

void ViewRunCalls::SetMzrMode(bool on) { on ? unload::EnterMzrMode() : unload::LeaveMzrMode(); }

void ViewRunCalls::RestoreMzrQuantities() { unload::RestoreAfterRun(); }

void ViewRunCalls::NsBinMakeFromLayout() { unload::NsBinMakeFromLayout(); }

int ViewRunCalls::NextBatchEntry() { return batch_ ? batch::NextBatchEntry(*batch_) : -1; }

void ViewRunCalls::BatchEnded() {
  if (batchEnded_) batchEnded_();
}

void UseLauncherForPrinting() {
  // Static, so the pointer handed over stays valid after this function returns.
  static LauncherPrinter printer;
  entry::SetTextPrinter(&printer);
}

}  // namespace talmiro::app
