/*
 * Derives a machine's type and engine choice from three records: the configuration, the NST.PR
 * header and the machine record. NsClassifyMachine holds the rule and changes no shared state. One
 * caller feeds it the records in memory, the other reads both files anew, so the two results can
 * differ when memory holds changes not yet written.
 */
#include "config/machine_class.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/file.h"
#include "suite/sys_path_lib.h"

namespace talmiro::config {
namespace {

// The model's prefixes compared byte for byte, as strncmp over the field would.
bool ModelBegins(const _machine& machine, std::string_view prefix) {
  return machine.model().starts_with(prefix);
}

int MachineType(const _machine& machine) {
  if (machine.series() == "QV") {
    return ModelBegins(machine, "FEN") || ModelBegins(machine, "SALFEN") ? 6 : 4;
  }
  if (ModelBegins(machine, "QZ")) return 0;
  if (ModelBegins(machine, "ZW")) return 2;
  if (ModelBegins(machine, "WKM")) return 2;
  // Must stand before the "FEN" test, which would also match "FENPX" and give 1 instead of 5.
  if (ModelBegins(machine, "FENPX")) return 5;
  if (ModelBegins(machine, "FEN")) return 1;
  switch (machine.typeLetter()) {
    case 'L': return 1;
    case 'P':
    case 'Y': return 3;
    default: return 0;
  }
}

void ReportFailure(const char* what) {
  std::fprintf(stderr, "%s: %s\n", what, std::strerror(errno));
}

}  // namespace

MachineClass NsClassifyMachine(const NestConfig& config, const NstPrHeader& header,
                               const _machine& machine) {
  MachineClass c;
  c.machineKind = config.machineKind();
  c.machineType = MachineType(machine);
  if (header.blankNesting() == 1 || ModelBegins(machine, "QZ")) {
    c.nsEngine = 1;
  } else {
    // A QZ model or blankNesting 1 has already settled on 1. Here type 0 is needed and kinds 2 and
    // 3 are excluded, so a "WKM" model outside the QV series, type 2, gets 0.
    c.nsEngine = c.machineKind != 2 && c.machineKind != 3 && c.machineType == 0 ? 1 : 0;
  }
  return c;
}

void NsClassifyCurrentMachine() {
  CurrentMachine& current = Machine();
  current.classification = NsClassifyMachine(Configuration(), current.header, current.machine);
}

int NsGetMachineClass(MachineClass& out) {
  std::string folder;
  if (!suite::SysPath().NstGetRegistryCharStrValue("File Path", "FMS_DATA", folder)) return 0;
  NestConfig config;
  {
    platform::File file = platform::File::Open(folder + "nstconf.dat", "rb");
    if (!file) {
      ReportFailure("nstconf.dat file open error");
      return 0;
    }
    if (!file.ReadExact(config.data(), config.size())) {
      ReportFailure("nstconf.dat file read error");
      return 0;
    }
  }
  NstPrHeader header;
  _machine machine;
  {
    // Opened for update, as the system always has: NST.PR must stay writable for the runs.
    platform::File file = platform::File::Open(folder + "nst.pr", "r+b");
    if (!file) {
      ReportFailure("nst.pr file open error");
      return 0;
    }
    if (!file.ReadExact(header.data(), header.size()) ||
        !file.ReadExact(machine.data(), machine.size())) {
      ReportFailure("nst.pr file read error");
      return 0;
    }
  }
  out = NsClassifyMachine(config, header, machine);
  return 1;
}

// The stored classification is itself the output, so a failed read keeps the previous one.
int NsGetMachineClass() { return NsGetMachineClass(Machine().classification); }

}  // namespace talmiro::config
