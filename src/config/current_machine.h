// The current machine of the program (what NST.PR holds): its header, machine record, up to 99
// tool stations (zero-filled before each load), offset data and name, with the machine
// classification recomputed after every change of machine or configuration.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "records/machine_records.h"

namespace talmiro::config {

struct MachineClass {
  int machineKind = 0;
  // 0..6: 2 and 4 laser machines; 1, 5 and 6 carry a cutting sequence; 0 and 3 other punches.
  int machineType = 0;
  // 1: NSPREPRO, NSTNEST, NSTPDRAW; 0: FNPREPRO, FNSTNEST, FNPDRAW.
  int nsEngine = 0;
};

struct CurrentMachine {
  NstPrHeader header;
  _machine machine;
  std::array<_tools, kMaxStations> tools{};
  std::array<uint8_t, kOffsetDataSize> offsetData{};
  // The first 8 characters of machine.name().
  std::string name;
  MachineClass classification;

  void ClearTools() { tools.fill(_tools()); }
};

CurrentMachine& Machine();

// Laser machine types select laser nesting mode.
inline bool IsLaserMachineType(int machineType) { return machineType == 2 || machineType == 4; }

}  // namespace talmiro::config
