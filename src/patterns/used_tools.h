// The tool stations that the nested parts of a run use, collected from TOOLASIN.DAT (FN engine
// family) or from the parts' nested source files (NS family), and shown through TurretEditLib.
#pragma once

#include <array>
#include <string>

#include "records/machine_records.h"

namespace talmiro::patterns {

struct UsedToolList {
  // One more than a turret's stations, for the zero record that ends the list.
  std::array<config::_tools, config::kMaxStations + 1> tools{};
  int count = 0;

  // Every record zero but for blanks in the letters, shape and special name, and its priority
  // its index counted from 1.
  void Reset();
  bool Holds(int station) const;
};

// Fills `list` for the nested parts whose nestedQty is not 0. 1 when a tool was found.
int NsCollectUsedTools(UsedToolList& list);

// "No Used Tool" for an empty list; otherwise the list (ended by a zero record) through
// PDEUsedToolSP.
void ShowUsedTools(UsedToolList& list);

// What the TurretEditLib calls are given: 1 when the machine's model begins with "SAL";
// "ver5.0" in tool storage mode; the NST.PSP path (empty after the FMS_DATA message).
int LaserModelFlag();
std::string ToolVersionText();
std::string SpecialToolFilePath();

}  // namespace talmiro::patterns
