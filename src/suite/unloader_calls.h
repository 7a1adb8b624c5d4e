// What the engine parts writer asks of the unloader subsystem: whether MZR nesting mode is on,
// and the KVL bin files it brings up to date after the regular parts are written. The
// unloader subsystem installs its own implementation; until then nothing is on and the bin
// calls do nothing.
#pragma once

namespace talmiro::suite {

class UnloaderCalls {
 public:
  virtual ~UnloaderCalls() = default;
  // MZR nesting mode (the state a successful unloading layout run starts).
  virtual bool mzrMode() const { return false; }
  virtual void NsBinUpdateAll() {}
  virtual void NsBinMakeData() {}
  // kvlbin.dat emptied (in KVL bin mode) at a batch run's start.
  virtual void NsBinClearData() {}
  // multi: 1 when a regular row's bin is a KVL multi-bin (98 or 99), else 0.
  virtual void NsBinWriteMulti(int /*multi*/) {}
};

UnloaderCalls& Unloader();
// Installs `calls` (nullptr puts the default back).
void SetUnloader(UnloaderCalls* calls);

}  // namespace talmiro::suite
