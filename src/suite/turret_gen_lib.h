// TurretGenLib: the turret generation of the QTC tool storage mode. The system hands it one
// entry per part to nest and the current machine as a parameter file; the library builds a
// nesting turret from the parts' tools, writes it as a parameter file and tells, per entry,
// whether the part's tools found a place in it.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "base/fixed_record.h"

namespace talmiro::suite {

// _TE_PartsList: 528 bytes per part.
class TePartsEntry : public FixedRecord<528> {
 public:
  // The part's work copy (~N or ~F name).
  std::string workPath() const { return Text(0, 255); }
  void set_workPath(std::string_view v) { SetText(0, 255, v); }
  uint8_t row() const { return U8(255); }
  void set_row(uint8_t v) {
    SetU8(255, v);
    SetU8(523, v);
  }
  int32_t filler() const { return I32(260); }
  void set_filler(int32_t v) { SetI32(260, v); }
  // 0 fitted, 1 a regular part does not fit, 2 a filler part does not fit.
  int32_t result() const { return I32(264); }
  void set_result(int32_t v) { SetI32(264, v); }
  std::string detail() const { return Text(268, 255); }
  void set_detail(std::string_view v) { SetText(268, 255, v); }
  int32_t commonLine() const { return I32(524); }
  void set_commonLine(int32_t v) { SetI32(524, v); }
};

// The arguments of one turret generation after the parts and the two machine files.
struct TurretGenArguments {
  int param5 = 0;            // turretGenParam5
  bool toolPriority = false;  // TE_ToolPriority
  bool assignMode = false;    // TE_AssignMode
  int toolLimit = 0;         // the most tools the turret may hold
  bool param9 = false;       // turretGenParam9
  int execMode = 0;          // TE_ExecMode
  int param11 = 0;           // turretGenParam11
  int lastParam = 0;         // FNCONF.DAT byte 92
};

class TurretGenLib {
 public:
  virtual ~TurretGenLib() = default;
  // 0 or 2 stop, other values go on; each entry's result is set and the generated machine
  // file is written to `outputPath`.
  virtual int Turret_Expander(std::span<TePartsEntry> parts, std::string_view inputPath, std::string_view outputPath,
                              const TurretGenArguments& arguments) = 0;
};

TurretGenLib& TurretGen();
// nullptr: none; the turret stays as it is and every part fits.
void SetTurretGen(TurretGenLib* library);

}  // namespace talmiro::suite
