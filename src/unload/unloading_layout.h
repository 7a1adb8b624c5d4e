// The "&Unloading Layout" command and what the system does with the layout that comes back: the
// layout program's input (PPREPRO.LST, KELP_PARTS.DAT), the previous KVL layout brought in step
// with the parts list, and the KVL bin lists and bin numbers rebuilt from the new layout.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace talmiro::run {
class RunController;
}

namespace talmiro::unload {

constexpr int kMzrLayoutMode = 106;
constexpr int kKvlLayoutMode = 107;
// The bins of one part in the bin accumulator (co numbers 1 to 15).
constexpr int kAccumulatorBins = 15;

// Prepares the layout program's input and starts mode 107 (KVL unloader) or 106. 1 when the run
// was started. `refill` refills the grid after the rows were put in priority order.
int UnloadingLayout(run::RunController& controller, const std::function<void()>& commitEdit,
                    const std::function<void()>& refill);

// The previous layout brought in step with the parts list; `gemNames` are the regular parts'
// work copies without extension. 1 done, 0 failed.
int NsUpdateKelpLayout(const std::vector<std::string>& gemNames);
// The layout records of one part (position p, from 1): the remaining quantity split over its
// plain records, the whole of it on each co-numbered record. 1 done.
int Kvl_Modify_Layout(int p, const std::string& name, const std::string& gemName, int remaining);
// After a successful KVL layout run: each regular part's bin (the single bin, 99 for several
// plain records, 98 for co-numbered ones) and the bin lists of the multi-bin parts. 1, or 0
// when the layout cannot be read.
int NsBinMakeFromLayout();

// "&MZR Parameters...".
void MzrParameters(const std::function<void()>& commitEdit);

}  // namespace talmiro::unload
