/*
 * Holds the current UnloaderCalls pointer, which starts at a default that does nothing and returns
 * there on nullptr, so it is never null.
 */
#include "suite/unloader_calls.h"

namespace talmiro::suite {
namespace {

UnloaderCalls& Defaults() {
  static UnloaderCalls defaults;
  return defaults;
}

UnloaderCalls*& Installed() {
  static UnloaderCalls* installed = &Defaults();
  return installed;
}

}  // namespace

UnloaderCalls& Unloader() { return *Installed(); }

void SetUnloader(UnloaderCalls* calls) { Installed() = calls ? calls : &Defaults(); }

}  // namespace talmiro::suite
