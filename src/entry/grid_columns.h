// The 17 columns of the parts grid: headers, default widths, drop-down lists, cell hints, and
// the visibility mask that decides which of them the current mode shows.
#pragma once

#include <cstdint>

namespace talmiro::entry {

constexpr int kGridCols = 17;
constexpr int kGridInitialRows = 31;
constexpr int kGridMaxRows = 201;

enum GridCol : int {
  kColNo = 0,
  kColFile = 1,
  kColPartsNo = 2,
  kColQuantity = 3,
  kColMzr = 4,
  kColReserved = 5,
  kColNested = 6,
  kColUl = 7,
  kColSupport = 8,
  kColCom = 9,
  kColBin = 10,
  kColPri = 11,
  kColRot = 12,
  kColSeq = 13,
  kColMaterial = 14,
  kColThick = 15,
  kColMachine = 16,
};

struct ColumnSpec {
  const char* header;
  int defaultWidth;  // twips
  const char* comboList;
  const char* hint;
};

const ColumnSpec& Column(int col);

struct VisibilityInputs {
  bool laserMode = false;
  bool mzrPresent = false;  // M
  int machineKind = 0;      // T
  int unloaderKind = 0;     // K
  int hwtOff = 0;
  int machineType = 0;
};

// Bit c set = column c shown.
uint32_t ColumnVisibilityMask(const VisibilityInputs& in);
// The inputs from the program's configuration, current machine and nesting mode.
VisibilityInputs CurrentVisibilityInputs();

// The number of grid rows for a table of `count` rows when the grid is filled with `rows`.
int GridRowsFor(int count, int rows);

}  // namespace talmiro::entry
