// The run controller's calls into the parts-entry view and the production modes.
#pragma once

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

 private:
  CPDEView& view_;
};

// Hands the printed parts list to the launcher's StartAndWait.
void UseLauncherForPrinting();

}  // namespace talmiro::app
