/*
 * Forwards what a run asks for to the suite, configuration, parts, pattern and tool subsystems,
 * mostly as one call whose result is handed back unchanged. Steps with no operation behind them
 * return a fixed answer or do nothing, and the controller goes on from that. The methods are
 * virtual, so the controller can be given a subclass in place of the shared object from
 * DefaultRunCalls.
 */
#include "run/run_calls.h"

#include "config/config_files.h"
#include "config/machine_class.h"
#include "config/machine_files.h"
#include "config/machine_select.h"
#include "patterns/choose_pattern_dialog.h"
#include "patterns/pattern_selection.h"
#include "entry/parts_entry.h"
#include "run/engine_parts_file.h"
#include "run/nesting_steps.h"
#include "run/storage_exclusions.h"
#include "suite/composer_link_lib.h"
#include "suite/mat_pick_lib.h"
#include "tools/special_tool_names.h"

namespace talmiro::run {

int RunCalls::NstMatSl() { return suite::MatPick().NstMatSl(0); }
int RunCalls::ChoosePattern(patterns::LayoutRunner* runner) { return patterns::ChoosePattern(runner); }
int RunCalls::NsPslAcceptAll() { return patterns::NsPslAcceptAll(); }
// Zero makes a set-up phase that carries kZeroEnds end the run as stopped; with another check the
// run goes on to the phase's target.
int RunCalls::BlankNestingSetUp() { return 0; }

int RunCalls::NsGetMachineClass() { return config::NsGetMachineClass(); }
int RunCalls::NsReadCurMachine() { return config::NsReadCurMachine(); }
int RunCalls::NsWriteCurMachine() { return config::NsWriteCurMachine(); }
int RunCalls::NsReadConfig() { return config::NsReadConfig(); }
int RunCalls::NsWriteConfig() { return config::NsWriteConfig(); }
int RunCalls::NsCheckMachineChanged() { return config::NsCheckMachineChanged(); }

int RunCalls::WriteEngineParts(int filler) { return run::WriteEngineParts(filler); }
int RunCalls::ReadEngineParts(int filler) { return run::ReadEngineParts(filler); }
int RunCalls::RestoreFilePaths(int filler) { return run::RestoreFilePaths(filler); }
int RunCalls::ReloadFillerParts() { return run::ReloadFillerParts(); }
int RunCalls::AdjustNSTPARTS_DAT() { return run::AdjustNSTPARTS_DAT(); }
int RunCalls::RecoverNSTPARTS_DAT() { return run::RecoverNSTPARTS_DAT(); }
int RunCalls::RewriteEngineParts(int filler) {
  entry::PartsEntry& parts = entry::Parts();
  return run::RewriteEngineParts(filler ? parts.fillerTableAnywhere() : parts.regularTable(), filler);
}
void RunCalls::RestoreSpecialToolNames() { tools::NsRestoreSpToolNames(); }

// A negative answer ends the batch, so with this default a kNextBatchEntry phase sends kPhaseEnd.
int RunCalls::NextBatchEntry() { return -1; }

void RunCalls::RefillPartsGrid() {}
// The turret kept by the nesting command for the tool storage goes back at the run's end.
void RunCalls::RestoreToolStorageMachine() { Steps().RestoreMachineFile(); }
bool RunCalls::MzrMode() { return false; }
void RunCalls::SetMzrMode(bool) {}
void RunCalls::RestoreMzrQuantities() {}
void RunCalls::NsBinMakeFromLayout() {}

int RunCalls::LeImportDataFromLE() { return suite::ComposerLink().LeImportDataFromLE(0); }

void RunCalls::ReloadPatternChoice() {
  // An open dialog reloads itself; without one, only the selection is prepared afresh.
  if (patterns::ChoosePatternDialog* dialog = patterns::CurrentPatternDialog()) dialog->Reload();
  else patterns::NsPslInit();
}

RunCalls& DefaultRunCalls() {
  static RunCalls calls;
  return calls;
}

}  // namespace talmiro::run
