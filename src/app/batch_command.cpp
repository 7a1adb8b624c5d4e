#include "app/batch_command.h"

#include <optional>
#include <string>

#include "app/pde_view.h"
#include "batch/batch_dialog.h"
#include "batch/batch_run.h"
#include "config/config_files.h"
#include "config/current_machine.h"
#include "config/machine_class.h"
#include "config/machine_files.h"
#include "config/system_folders.h"
#include "entry/parts_entry.h"
#include "records/nest_config.h"
#include "run/engine_parts_file.h"
#include "run/run_controller.h"
#include "run/work_copies.h"
#include "suite/unloader_calls.h"
#include "ui/ui.h"

namespace talmiro::app {
namespace {

// What the dialog changes of the operator's state and puts back on every path: the active
// table (through the fresh table), `inputFolder`, the current machine and the configuration
// (the run's checks and entries switch machines and rewrite NST.PR and NSTCONF.DAT).
class OperatorStateAside {
 public:
  OperatorStateAside()
      : table_(entry::Parts()),
        inputFolder_(config::Folders().inputFolder),
        machine_(config::Machine()),
        configuration_(config::Configuration()) {}
  ~OperatorStateAside() {
    config::Folders().inputFolder = inputFolder_;
    config::Machine() = machine_;
    config::Configuration() = configuration_;
    config::NsClassifyCurrentMachine();
    config::NsWriteConfig();
    config::NsWriteCurMachine();
  }
  OperatorStateAside(const OperatorStateAside&) = delete;
  OperatorStateAside& operator=(const OperatorStateAside&) = delete;

 private:
  entry::PartsEntry::FreshActiveTable table_;
  std::string inputFolder_;
  config::CurrentMachine machine_;
  config::NestConfig configuration_;
};

bool Batching(const run::RunController& controller) {
  const int mode = controller.state().runMode;
  return mode == 7 || mode == 8;
}

}  // namespace

int BatchCommand(CPDEView& view) {
  view.CommitPendingEdit();
  if (!run::PrepareFillerParts()) return 0;
  run::RunController& controller = view.controller();
  ViewRunCalls& calls = view.runCalls();
  {
    const OperatorStateAside aside;
    config::NsResetInputFolder();
    std::optional<batch::NoBinUpkeep> noBinUpkeep;
    batch::BatchDialog* shown = nullptr;
    batch::BatchRunHost host;
    host.mayStart = [&controller] {
      const int phase = controller.state().runPhase;
      return phase == 0 || phase == run::kPhaseEnd;
    };
    host.running = [&controller] { return Batching(controller); };
    host.refillGrid = [&view] { view.partsGrid().Clear(), view.partsGrid().Fill(1); };
    host.start = [&](batch::BatchList& list) {
      calls.SetBatch(&list, [&shown] {
        if (shown) shown->Refresh();
      });
      config::NsGetMachineClass();
      run::RunState& state = controller.state();
      state.runMode = config::Machine().classification.nsEngine == 1 ? 8 : 7;
      state.runPhase = 0;
      suite::Unloader().NsBinClearData();
      noBinUpkeep.emplace();
      controller.SendPhase(0);
    };
    batch::BatchDialog dialog(std::move(host));
    shown = &dialog;
    ui::CurrentUi().RunModal(dialog);
    shown = nullptr;
    // Close is refused while the batch runs; a shell that ends the dialog anyway (its program
    // closing) stops the run before the batch list goes.
    if (Batching(controller)) controller.StopRun();
    calls.SetBatch(nullptr, nullptr);
  }
  run::WriteRegularParts();
  const int result = run::WriteFillerParts();
  config::NsReadCurMachine();
  view.partsGrid().Clear();
  view.partsGrid().Fill(1);
  view.partsGrid().ApplyVisibility();
  view.ShowMachineLabel();
  view.ShowFolderLabel();
  return result;
}

}  // namespace talmiro::app
