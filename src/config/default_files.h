// The configuration, machine and material files of a new installation: three machines (a punch
// of each engine family and a laser), the current machine, the configuration with a template
// per machine, FNCONF.DAT, the punch and laser copies of the mode's file set, the material file
// with sheet sizes and the bin sizes. Written through the DOS view of the new drive C.
#pragma once

#include <string>
#include <vector>

#include "records/machine_records.h"
#include "records/nest_config.h"

namespace talmiro::config {

struct DefaultMachine {
  _machine machine;
  std::vector<_tools> stations;  // the file's station array (at least 72 records)
};

// The installed machines: QZ2510 (punch, NSPREPRO family, the current machine), PX2520
// (punch, FNPREPRO family) and LZ3015 (laser).
std::vector<DefaultMachine> DefaultMachines();
// The configuration of a new installation for a punch or a laser machine.
NestConfig DefaultConfiguration(bool laser);

// Writes the files below the default folders (c:\zelta\perm\, c:\zelta\fms\data\,
// c:\zelta\fms\bin\). False with `error` (the run-time library's text of the file) on failure.
bool WriteDefaultConfigFiles(std::string& error);

}  // namespace talmiro::config
