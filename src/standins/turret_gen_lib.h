// The stand-in of TurretGenLib: a nesting turret built from the turret of the input machine
// file and the parts' used tools, shown for the operator to accept or cancel.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "records/machine_records.h"
#include "suite/turret_gen_lib.h"

namespace talmiro::suite {

// One part's place in the plan: whether its tools fit and, when not, why.
struct TurretFit {
  bool fits = true;
  std::string detail;
};

// Fits the parts' tools, part after part, into `turret`: a tool already loaded is used where
// it is; a missing one goes into a free station of its size (the part's own station number
// first, empty stations before those holding a tool no part needs), while the turret holds at
// most `toolLimit` tools. A part that does not fit whole changes nothing. `loadedFor` names,
// per station, the part a tool was loaded for (empty: kept).
std::vector<TurretFit> PlanTurret(std::span<config::_tools> turret, const std::vector<std::vector<config::_tools>>& parts,
                                  const std::vector<std::string>& partNames, int toolLimit,
                                  std::vector<std::string>& loadedFor);

class StandInTurretGenLib final : public TurretGenLib {
 public:
  int Turret_Expander(std::span<TePartsEntry> parts, std::string_view inputPath, std::string_view outputPath,
                      const TurretGenArguments& arguments) override;
};

}  // namespace talmiro::suite
