// The nesting configuration NSTCONF.DAT and the secondary configuration FNCONF.DAT, read and
// written whole, and the start-up load of the folders and the configuration.
#pragma once

#include <cstdint>
#include <string>

#include "base/fixed_record.h"

namespace talmiro::config {

// FNCONF.DAT: one 320-byte record; the fields the system names have accessors.
class FnConfig : public FixedRecord<320> {
 public:
  // The laser machine of a combination nesting, the text from offset 10 up to offset 92;
  // empty = not set.
  std::string laserMachine() const { return Text(10, 82); }
  void set_laserMachine(std::string_view v) { SetText(10, 82, v); }
  // The last argument of turret generation.
  uint8_t turretGenLastParam() const { return U8(92); }
  void set_turretGenLastParam(uint8_t v) { SetU8(92, v); }
};

// Reads NSTCONF.DAT (the data file path) into the program's configuration as one 256-byte
// record. 1 on success; 0 on failure (a short read and a failed close too), which raises 9998
// and leaves the configuration in memory unchanged. errno tells why.
int NsReadConfig();
// Writes the program's configuration to NSTCONF.DAT, atomically. 1 or 0 (raises 9999).
int NsWriteConfig();
// Reads FNCONF.DAT from the data folder. 1 on success; 0 after the run-time library's error
// text for the path (the buffer unchanged).
int NsReadFnConfig(FnConfig& buffer);

// The folders, the data file paths, then NSTCONF.DAT; inputFolder from the configuration's
// input location. When NSTCONF.DAT cannot be read: "Can't read configuration data %s" with the
// path and the run-time library's error text, on standard output and through disp_error, and
// the program ends with exit code -1. Returns 1, or 0 when the exit hook came back.
int NsLoadConfiguration();
// When the suite variable Zelta exists, inputFolder becomes its value, a backslash and
// inputTail; otherwise inputFolder stays.
void NsResetInputFolder();

}  // namespace talmiro::config
