// The preparation of a pattern choice: the engine's results read, the patterns given their
// temporary names ~TEMPnn and RealOutput.dat written with their output names.
#pragma once

namespace talmiro::patterns {

// Each time the pattern choice opens (and after the layout editor changed the patterns).
void NsPslInit();
// The batch form, where no dialog is shown: in schedule mode RealOutput.dat gets the schedule
// names; otherwise the patterns keep the engine's names. Returns 1.
int NsPslAcceptAll();

}  // namespace talmiro::patterns
