// The production-mode states that the editing guards and the nesting commands look at: the MZR
// nesting mode, the group manager mode, and whether a KVL unloading layout was made.
#pragma once

namespace talmiro::unload {

struct ProductionModes {
  bool mzrMode = false;
  bool groupMode = false;
  bool kvlLayoutDone = false;
};

ProductionModes& Modes();

}  // namespace talmiro::unload
