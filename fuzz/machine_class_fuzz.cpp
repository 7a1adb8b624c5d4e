// Fuzzes the machine classification read afresh from the data folder: any bytes as
// nstconf.dat and nst.pr (split at the input's first byte), short files included.
#include <cstddef>
#include <cstdint>

#include "config/folder_paths.h"
#include "config/machine_class.h"
#include "support/fuzz_installation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talmiro;
  const std::string_view conf = fuzzing::Part(data, size, 2, 0);
  const std::string_view pr = fuzzing::Part(data, size, 2, 1);
  fuzzing::UseInput(config::NsDataPath("nstconf.dat"), reinterpret_cast<const uint8_t*>(conf.data()), conf.size());
  fuzzing::UseInput(config::NsDataPath("nst.pr"), reinterpret_cast<const uint8_t*>(pr.data()), pr.size());
  config::MachineClass out;
  config::NsGetMachineClass(out);
  return 0;
}
