// The unloading layout's exchange files in the FMS_DATA folder: KELP_PARTS.DAT (the parts the
// layout program lays out, written by the system and read back) and KELP_LAYOUT.DAT (the
// layout: one line per bin record, written by the layout program and rewritten by the system
// for the KVL unloader); and the list file PPREPRO.LST in the Zelta_QORM folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace talmiro::unload {

constexpr int kKelpRecordsMax = 200;
constexpr size_t kKelpLineMax = 500;

struct KelpPartRecord {
  int orderNumber = 0;
  std::string partsName;  // upper case
  std::string gemName;    // upper case
  int fillerFlag = 0;
  int quantity = 0;
  std::string material;  // upper case
  double thickness = 0;
  double thicknessFactor = 0;
  double weightFactor = 0;
  int totalQuantity = 0;
  int mzrQuantity = 0;
  int nestedQuantity = 0;
};

struct KelpLayoutRecord {
  int orderNumber = 0;
  std::string partsName;  // upper case; may end with ":n", the record's co number
  std::string gemName;    // upper case
  int fillerFlag = 0;
  int quantity = 0;
  double x = 0;
  double y = 0;
  int bin = 0;
  // Whether WriteKelpLayout writes the record; never read from the file.
  bool write = false;
};

std::string KelpPartsPath();
std::string KelpLayoutPath();
// PPREPRO.LST in the suite variable Zelta_QORM's folder ("C:\Zelta\QORM\" when it is not set).
std::string PpreproListPath();

// The parts read back from KELP_PARTS.DAT (at most 200).
std::vector<KelpPartRecord>& KelpParts();
// The layout read from KELP_LAYOUT.DAT (at most 200 records).
std::vector<KelpLayoutRecord>& KelpLayout();

// The parts of the regular table as KELP_PARTS.DAT lines; `mzrQuantity(i)` gives row i's MZR
// quantity. 1 written, 0 after "File Open ErrorKELP_PARTS.dat".
int WriteKelpParts(const std::vector<std::string>& gemNames);
// Clears and fills KelpParts(). A missing file is 0 without a message; a broken line names its
// field and gives 0.
int ReadKelpParts();
// Clears and fills KelpLayout(). A missing file is a layout without records (1).
int ReadKelpLayout();
// Sorts KelpLayout() by order number and writes the records whose write flag is set.
int WriteKelpLayout();

// The parsers behind the readers, over a whole file's text. On failure `error` is the field
// name the reader shows (or the count message for a layout).
struct KelpParseResult {
  bool ok = true;
  std::string error;
  int count = 0;  // the count line's value
};
KelpParseResult ParseKelpParts(std::string_view text, std::vector<KelpPartRecord>& out);
KelpParseResult ParseKelpLayout(std::string_view text, std::vector<KelpLayoutRecord>& out);

// One KELP_LAYOUT.DAT line (without the line feed).
std::string KelpLayoutLine(const KelpLayoutRecord& record);

}  // namespace talmiro::unload
