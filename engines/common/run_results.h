// What the nesting engine left for the programs after it: the patterns with the operator's
// selection, the nested part entries, the quantities and the placements; where each pattern's
// output goes; and the nested counts of the patterns that are really produced.
#pragma once

#include <string>
#include <vector>

#include "common/engine_records.h"
#include "patterns/nesting_results.h"

namespace talmiro::engines {

struct RunResults {
  std::vector<patterns::PatternRecord> patterns;
  std::vector<EngineNestedPart> nested;  // the placed parts, then the same turned
  std::vector<patterns::QuantityRecord> quantities;
  std::vector<LocationRecord> locations;

  // The number of distinct parts (half the nested entries).
  int PartCount() const { return static_cast<int>(nested.size() / 2); }
  // The placements on pattern `index` (from 0), in file order.
  std::vector<const LocationRecord*> LocationsOf(size_t index) const;
  // Pieces of each part (by first-half entry, from 0) on one sheet of pattern `index`.
  std::vector<int> PerSheet(size_t index) const;
};

// Reads NSTPTRN.DAT, NSTTMP.DAT, NSTQNTY.DAT and NSTLOC.DAT. False with `error`.
bool LoadRunResults(RunResults& results, std::string& error);

// The output folder and name of a pattern: its RealOutput.dat line by its (temporary) name;
// without one (batch runs outside schedule mode) the output folder and the pattern's name.
void PatternOutput(const patterns::PatternRecord& pattern, std::string& folder, std::string& name);

// The part's own path for an entry's work name (the file name list), or the work name.
std::string LongNameOf(const EngineNestedPart& entry);

// Sets each nested part's row in the engine parts files to its count before the run plus the
// pieces on the selected patterns. False with `error`.
bool WriteSelectedNestedCounts(const RunResults& results, std::string& error);

}  // namespace talmiro::engines
