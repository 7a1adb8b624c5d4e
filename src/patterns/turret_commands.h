// The Tool menu's turret commands: the tool change and the tool priority of the current
// machine, each written into NST.PR when the operator accepts.
#pragma once

namespace talmiro::patterns {

// "&Change...": PDEToolChangeSP over a copy of the turret; on 1 the copy is taken and NST.PR
// written.
void ToolChangeCommand();
// "&Priority...": PDEToolPrioritySP over the turret's stations; on 1 the turret is rebuilt in
// the order given (no station lost) and NST.PR written.
void ToolPriorityCommand();

}  // namespace talmiro::patterns
