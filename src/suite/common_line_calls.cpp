/*
 * Holds one process-wide pointer to the common-line implementation, not owned and never null,
 * because a default object stands in for nullptr.
 */
#include "suite/common_line_calls.h"

namespace talmiro::suite {
namespace {

CommonLineCalls& Defaults() {
  static CommonLineCalls defaults;
  return defaults;
}

CommonLineCalls*& Installed() {
  static CommonLineCalls* installed = &Defaults();
  return installed;
}

}  // namespace

CommonLineCalls& CommonLine() { return *Installed(); }

void SetCommonLine(CommonLineCalls* calls) { Installed() = calls ? calls : &Defaults(); }

}  // namespace talmiro::suite
