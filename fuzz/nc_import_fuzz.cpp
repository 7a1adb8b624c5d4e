// Fuzzes the NC file conversion of a missing part program: any NC text, unknown and huge tool
// numbers, tool change codes, is converted into a program and tool data file or refused with
// its text, never a crash.
#include <cstddef>
#include <cstdint>

#include "config/current_machine.h"
#include "exchange/nc_file_conversion.h"
#include "support/fuzz_installation.h"
#include "tools/tool_data_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talmiro;
  static const bool stations = [] {
    for (int i = 0; i < 20; ++i) config::Machine().tools[static_cast<size_t>(i)].set_station(static_cast<int16_t>(i + 1));
    config::Machine().name = "FUZZ";
    return true;
  }();
  (void)stations;
  const std::string nc = fuzzing::WriteFuzzFile("PART.NC", data, size);
  if (exchange::ConvertNcFile("FUZZ", "C:\\FUZZ", nc) == 1) tools::ReadGMTFile("C:\\FUZZ\\PART.GMT");
  return 0;
}
