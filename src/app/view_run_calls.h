// The run controller's calls into the parts-entry view and the production modes.
#pragma once

#include <functional>

#include "batch/batch_run.h"
#include "run/run_calls.h"

namespace talmiro::app {

class CPDEView;

class ViewRunCalls final : public run::RunCalls {
 public:
  explicit ViewRunCalls(CPDEView& view) : view_(view) {}

  int BlankNestingSetUp() override;
  int ReloadFillerParts() override;
  void RefillPartsGrid() override;
  bool MzrMode() override;
  void SetMzrMode(bool on) override;
  void RestoreMzrQuantities() override;
  void NsBinMakeFromLayout() override;
  int NextBatchEntry() override;
  void BatchEnded() override;

  // The batch the next batch run nests (nullptr: none) and what is told when it has ended.
  void SetBatch(batch::BatchList* list, std::function<void()> ended) {
    batch_ = list;
    batchEnded_ = std::move(ended);
  }

 private:
  CPDEView& view_;
  batch::BatchList* batch_ = nullptr;
  std::function<void()> batchEnded_;
};

// Hands the printed parts list to the launcher's StartAndWait.
void UseLauncherForPrinting();

}  // namespace talmiro::app
