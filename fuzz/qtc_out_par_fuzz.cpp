// Fuzzes the reader of the generated turret (QTC_OUT.PAR) as the current machine: any bytes are
// taken or refused, never a crash; a refused file leaves the current machine as it was, and a
// taken one never holds a station count that would make NST.PR broken.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "config/current_machine.h"
#include "config/machine_files.h"
#include "suite/error_latch.h"
#include "support/fuzz_installation.h"

using namespace talmiro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzzing::WriteFuzzFile("QTC_OUT.PAR", data, size);
  config::CurrentMachine& current = config::Machine();
  current.machine.set_stationCount(7);
  const config::CurrentMachine before = current;
  if (config::NsReadCurMachineFromPar(path)) {
    const int count = current.machine.stationCount();
    if (count < 1 || count > config::kMaxStations) std::abort();
  } else if (!(current.machine == before.machine) || current.tools != before.tools) {
    std::abort();
  }
  suite::Latch().Clear();
  return 0;
}
