// Fuzzes the configuration record readers and the machine classification over what they read:
// the bytes as NSTCONF.DAT and FNCONF.DAT, and as a configuration, header and machine record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "config/config_files.h"
#include "config/machine_class.h"
#include "config/system_folders.h"
#include "suite/error_latch.h"
#include "support/fuzz_installation.h"

using namespace talmiro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  config::Folders().dataFiles.nstConf = fuzzing::WriteFuzzFile("NSTCONF.DAT", data, size);
  config::NsReadConfig();
  config::FnConfig fn;
  fuzzing::WriteFuzzFile("FNCONF.DAT", data, size);
  config::NsReadFnConfig(fn);
  suite::Latch().Clear();

  config::NestConfig nest;
  config::NstPrHeader header;
  config::_machine machine;
  size_t at = 0;
  auto take = [&](uint8_t* out, size_t n) {
    const size_t k = at < size ? std::min(n, size - at) : 0;
    if (k) std::memcpy(out, data + at, k);
    at += n;
  };
  take(nest.data(), nest.size());
  take(header.data(), header.size());
  take(machine.data(), machine.size());
  const config::MachineClass c = config::NsClassifyMachine(nest, header, machine);
  if (c.machineType < 0 || c.machineType > 6 || (c.nsEngine != 0 && c.nsEngine != 1)) std::abort();
  return 0;
}
