// The unloading layout the UL_Nester stand-in computes: the parts of KELP_PARTS.DAT, with the
// sizes from their work copies' tool data, put into the unloader's 15 bins in list order, each
// bin a 1000 x 600 mm place holding stacks of up to five pieces.
//
// - A part whose pieces fit one bin gets one record; one that needs more gets several plain
//   records with the same name (the system makes it a 99 part).
// - KVL: a part larger than a bin place spans several neighbouring places, one record per place
//   with the co numbers ":1", ":2" ... (a 98 part), each record holding all its pieces.
// - KVL with "layout done": the records already laid out are kept (the system brought them in
//   step with the list) and only the parts without one get free bins.
// - MZR: only what fits is laid out; a part that finds no free bin gets no record and waits for
//   the next layout (its MZR quantity is 0).
#pragma once

#include <string>
#include <vector>

#include "unload/kelp_files.h"

namespace talmiro::engines {

constexpr int kUnloaderBins = 15;
constexpr double kBinWidthMm = 1000.0;
constexpr double kBinDepthMm = 600.0;
constexpr int kStackPieces = 5;

struct LayoutPart {
  unload::KelpPartRecord part;
  double widthMm = 0;
  double depthMm = 0;
};

// `kept` are the records of an earlier layout to keep (KVL with "layout done"), empty otherwise.
std::vector<unload::KelpLayoutRecord> ComputeUnloaderLayout(const std::vector<LayoutPart>& parts, bool kvl,
                                                            const std::vector<unload::KelpLayoutRecord>& kept);

// The whole program: reads the system's files and writes KELP_LAYOUT.DAT. 1 written; 2 when an
// input file is missing or broken (the reason on standard error).
int RunUnloaderLayout(int argc, char** argv);

}  // namespace talmiro::engines
