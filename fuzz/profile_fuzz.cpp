// Fuzzes the per-user profile's reader: any bytes as profile.ini, values out of range, missing
// sections and lines that cannot be parsed, are read or refused, never a crash; what was read
// is saved and read back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/profile.h"
#include "support/host_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talmiro;
  const std::string path = fuzzing::KeepHostInput("profile.ini", data, size);
  app::Profile profile;
  std::string error;
  if (!profile.Load(path, error)) return 0;
  if (profile.Save(error)) profile.Load(path, error);
  return 0;
}
