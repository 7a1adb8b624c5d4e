// Fuzzes the machine file readers: the bytes as NST.PR, as a machine parameter file and as the
// machine data of a part program. Any bytes are read or refused, never a crash, and no reader
// stores more than 99 stations.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "config/current_machine.h"
#include "config/machine_files.h"
#include "config/system_folders.h"
#include "suite/error_latch.h"
#include "support/fuzz_installation.h"

using namespace talmiro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzzing::WriteFuzzFile("MACHINE.DAT", data, size);
  config::Folders().dataFiles.nstPr = path;
  config::NsReadCurMachine();

  config::_machine machine;
  std::array<config::_tools, config::kMaxStations> tools{};
  std::array<uint8_t, config::kOffsetDataSize> offsets{};
  config::NsReadParFile(path, &machine, tools, &offsets);
  config::NsReadParFile(path, nullptr, {}, &offsets);

  config::PartDataHeader header;
  std::vector<config::PartExtraRecord> extra;
  config::NsReadPartMachineData(path, &header, &machine, tools, &extra);
  if (extra.size() > 32767) std::abort();
  suite::Latch().Clear();
  return 0;
}
