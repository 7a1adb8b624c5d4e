// The preparation of a pattern choice: the engine's results read, the patterns given their
// temporary names ~TEMPnn and RealOutput.dat written with their output names.
#pragma once

namespace talmiro::patterns {

// Each time the pattern choice opens (and after the layout editor changed the patterns). 1, or
// 0 when the patterns or the nested parts could not be read (the reason has been shown).
int NsPslInit();
// The batch form, where no dialog is shown: in schedule mode RealOutput.dat gets the schedule
// names; otherwise the patterns keep the engine's names. Returns 1.
int NsPslAcceptAll();

}  // namespace talmiro::patterns
