// KVL bin assignment: the operations that keep the bin files in step with the parts list (the
// KVL unloader drops each part's pieces into numbered bins; a part with bin 98 or 99 has a bin
// list in kvlbin2.dat), and the bin list being edited.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "unload/kvl_bin_files.h"

namespace talmiro::unload {

// The bin list being shown or stored: 20 bin numbers (0 ends the list), the order number and
// the quantity to split over the bins.
struct KvlBinState {
  std::array<int16_t, kKvlBinEntries> currentBins{};
  int16_t currentOrder = 0;
  int16_t currentQuantity = 0;
};
KvlBinState& CurrentKvlBins();

// The file name of a part's path: the text after the last backslash, else after the last
// colon; false when the path has neither.
bool KvlFileName(std::string_view path, std::string& name);
// A part's remaining quantity for the bin files: quantity - nested, 0 when negative, at most
// 32767.
int16_t KvlRemaining(int32_t quantity, int32_t nested);

// Creates kvlbin2.dat (and, through NsBinClearData, kvlbin.dat) holding a count of 0 when missing.
void NsBinInitFiles();
// kvlbin.dat with a count of 0, only in KVL bin mode.
void NsBinClearData();
// kvlbin2.dat with a count of 0.
void NsBinClearData2();
void NsBinWriteData2(const std::vector<KvlBinRecord>& records);
// Fills currentBins from the record of `fileName`. 1, or 0 after "NsBinLoadData2 - open BIN
// data file error" when the file cannot be read.
int NsBinLoadData2(std::string_view fileName);
// Stores one part's bin list: the quantity split over the bins, the earlier bins taking the
// extra pieces. With `keepBins` only an existing record is refreshed (its own bins). 1 stored,
// 0 when the file could not be read or written (it is then as it was).
int NsBinSaveData2(std::string_view fileName, int16_t orderNumber, int quantity, bool keepBins);
// The position (from 1) of the first regular part with this file name, 0 when none. A part
// whose path has no file name is skipped; the first such path is reported once per call.
int NsBinFindPart(std::string_view fileName);
// Drops the records of parts no longer in the list and renumbers the rest.
void NsBinPackData2();
// Brings every existing record in step with the parts list (order numbers and quantities) and
// packs the file. 1.
int NsBinUpdateAll();
// kvlbin.dat rebuilt from kvlbin2.dat; its count is the number of records written. 1.
int NsBinMakeData();
void NsBinWriteMulti(int multi);

}  // namespace talmiro::unload
