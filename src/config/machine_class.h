// The machine classification: machineKind, machineType and nsEngine from the configuration,
// the NST.PR header and a machine record; for the current machine, or read afresh from disk.
#pragma once

#include "config/current_machine.h"
#include "records/machine_records.h"
#include "records/nest_config.h"

namespace talmiro::config {

// The rule itself (model prefixes, the QV series, the type letter, the engine family).
MachineClass NsClassifyMachine(const NestConfig& config, const NstPrHeader& header,
                               const _machine& machine);
// Classifies the configuration and the current machine in memory into the stored values.
void NsClassifyCurrentMachine();
// Reads nstconf.dat and nst.pr afresh from the "File Path"/FMS_DATA folder and classifies them;
// the records in memory are not touched. Failures go to standard error ("nstconf.dat file open
// error" ...). 1 on success, 0 on failure (`out` unchanged).
int NsGetMachineClass(MachineClass& out);
// The same, storing the result as the current machine's classification.
int NsGetMachineClass();

}  // namespace talmiro::config
