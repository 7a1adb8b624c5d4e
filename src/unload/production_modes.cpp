/*
 * Gives its callers one shared ProductionModes object, created on first use.
 */
#include "unload/production_modes.h"

namespace talmiro::unload {

ProductionModes& Modes() {
  static ProductionModes modes;
  return modes;
}

}  // namespace talmiro::unload
