// Fuzzes the opening of an installation: any bytes as its suite.ini (drive maps to odd
// folders, missing sections, overlong values) are opened or refused with a reason, never a
// crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "suite/installation.h"
#include "support/host_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talmiro;
  const std::string path = fuzzing::WriteHostInput("suite.ini", data, size);
  std::string error;
  std::unique_ptr<suite::Installation> installation = suite::Installation::Open(fuzzing::HostInputFolder(), error);
  return 0;
}
