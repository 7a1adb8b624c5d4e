/*
 * Describes the columns of the parts grid, decides which of them are visible and how many rows the
 * grid needs. CurrentVisibilityInputs gathers the machine and mode settings, and
 * ColumnVisibilityMask turns them into one bit per column without reading any settings itself.
 */
#include "entry/grid_columns.h"

#include "config/current_machine.h"
#include "config/mode_predicates.h"
#include "records/nest_config.h"
#include "suite/sys_path_lib.h"

namespace talmiro::entry {
namespace {

// Indexed by column number, so the order must match the kCol constants.
constexpr ColumnSpec kColumns[kGridCols] = {
    {"No.", 600, "", ""},
    {"File Name", 1800, "", "File Name.   Double click to add parts, right mouse button for options."},
    // Wide enough for a part number of all its 20 characters in the desktop's font.
    {"Parts No.", 2400, "", "Part Number.   Double click to add parts, right mouse button for options."},
    {"Quantity", 800, "", "Enter the required Quantity of each part."},
    {"MZR", 800, "", "MZR Nested Quantity"},
    {"Reserved", 800, "", ""},
    {"Nested", 800, "", "Enter the nested Quantity"},
    {"UL", 800, "S|C", "Enter the unloading method Suction cup or Clamp"},
    {"Support", 800, "Y|N", "Enter the support table Y or N"},
    {"Com", 530, "Y|N", "Enter Y or N for common line cutting."},
    {"Bin", 530, "", "Enter the sorting Bin number.   press right mouse button for selection."},
    {"Pri", 530, "0|1|2|3|4|5|6|7|8|9", "Part priority. enter 1 (highest) through 9 (lowest) or 0 (off)"},
    {"Rot", 530, "Y|N", "Enter Y or N for the part rotation."},
    {"Seq", 530, "P|O", "Cutting sequence, enter P for punch first or O to keep the original"},
    {"Material", 800, "", "Material type to be used for nesting.   press right mouse button for selection."},
    {"Thick", 700, "", "Material thickness to be used for nesting.   press right mouse button for selection."},
    {"Machine", 900, "", "Machine parameter name"},
};

constexpr uint32_t Bit(int col) { return 1u << col; }

}  // namespace

const ColumnSpec& Column(int col) { return kColumns[col]; }

uint32_t ColumnVisibilityMask(const VisibilityInputs& in) {
  // Starts with all columns, then hides those that depend on the inputs. kColReserved is not
  // switched on again below, so it stays hidden.
  uint32_t mask = (1u << kGridCols) - 1;
  for (int col : {kColMzr, kColReserved, kColUl, kColSupport, kColCom, kColBin, kColRot, kColSeq}) {
    mask &= ~Bit(col);
  }
  const bool m = in.mzrPresent;
  const int t = in.machineKind;
  if (m) mask |= Bit(kColMzr);
  if ((t == 1 && !m) || in.unloaderKind == 2) mask |= Bit(kColBin);
  if (!m) mask |= Bit(kColRot);
  // In laser mode kColUl, kColSupport, kColCom and kColSeq stay hidden whatever the machine.
  if (in.laserMode) return mask;
  if (t == 1 && m) mask |= Bit(kColUl) | Bit(kColSupport);
  if (t == 2 || t == 1) mask |= Bit(kColCom);
  // Must follow the line above, since it takes back the bit set there for kind 1.
  if (t == 1 && in.hwtOff == 1) mask &= ~Bit(kColCom);
  if (in.machineType == 1 || in.machineType == 5 || in.machineType == 6) mask |= Bit(kColSeq);
  return mask;
}

VisibilityInputs CurrentVisibilityInputs() {
  const config::NestConfig& nc = config::Configuration();
  VisibilityInputs in;
  // Mode 1 applies if the call leaves the variable unchanged; other values count as laser mode.
  int mode = 1;
  suite::SysPath().NstRegistryGetNestingMode(mode);
  in.laserMode = mode != 1;
  in.mzrPresent = config::IsMzrUnloaderPresent();
  in.machineKind = nc.machineKind();
  in.unloaderKind = nc.unloaderKind();
  in.hwtOff = nc.hwtOff();
  in.machineType = config::Machine().classification.machineType;
  return in;
}

int GridRowsFor(int count, int rows) {
  // Keeps the size while at least two rows are free beyond `count`.
  if (count + 1 < rows) return rows;
  // Grows in tens plus one: 25 parts in 20 rows give 31. Before the cap at least two rows stay
  // free, as 29 also gives 31.
  const int wanted = (count / 10) * 10 + 11;
  return wanted > kGridMaxRows ? kGridMaxRows : wanted;
}

}  // namespace talmiro::entry
