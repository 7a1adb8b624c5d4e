// What the run controller asks of the other subsystems during a run: the dialogs of a run, the
// configuration and machine files, the engine parts files, and the steps of the production
// modes and the parts-entry view. The default calls the real operations; a step whose owner
// has not joined yet does nothing (and reports "not done" where a result is asked for).
#pragma once

#include <string_view>

namespace talmiro::patterns {
class LayoutRunner;
}

namespace talmiro::run {

class RunCalls {
 public:
  virtual ~RunCalls() = default;

  // Dialogs of a run.
  virtual int NstMatSl();
  virtual int ChoosePattern(patterns::LayoutRunner* runner);
  virtual int NsPslAcceptAll();
  virtual int BlankNestingSetUp();

  // Configuration and machine files.
  virtual int NsGetMachineClass();
  virtual int NsReadCurMachine();
  virtual int NsWriteCurMachine();
  virtual int NsReadConfig();
  virtual int NsWriteConfig();
  virtual int NsCheckMachineChanged();

  // Engine parts files.
  virtual int WriteEngineParts(int filler);
  virtual int ReadEngineParts(int filler);
  virtual int RestoreFilePaths(int filler);
  virtual int ReloadFillerParts();
  virtual int AdjustNSTPARTS_DAT();
  virtual int RecoverNSTPARTS_DAT();
  // The regular (0) or filler (1) table written to its engine parts file as it stands.
  virtual int RewriteEngineParts(int filler);
  // The refresh of the special tool names after a preprocessing program.
  virtual void RestoreSpecialToolNames();

  // The batch run: negative when the batch is finished or failed, otherwise the next entry's
  // engine files are ready.
  virtual int NextBatchEntry();
  // The batch run has ended (mode 7 or 8 back to 0), whichever way.
  virtual void BatchEnded() {}

  // The parts-entry view and the production modes.
  virtual void RefillPartsGrid();
  virtual void RestoreToolStorageMachine();
  virtual bool MzrMode();
  // On: the MZR nesting mode begins after a successful layout run (its label, the layout's
  // quantities, the grid and the fillers set aside come with it).
  virtual void SetMzrMode(bool on);
  virtual void RestoreMzrQuantities();
  virtual void NsBinMakeFromLayout();

  // The layout editor's changes taken back (non-zero = taken), and the pattern choice
  // prepared again with the open dialog refreshed.
  virtual int LeImportDataFromLE();
  virtual void ReloadPatternChoice();
};

// The calls of the running program.
RunCalls& DefaultRunCalls();

}  // namespace talmiro::run
