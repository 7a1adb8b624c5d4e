// StockSyncLib: the tool storage check. The system hands it one entry per part to nest and
// reads back, per entry, whether the storage holds every tool the part needs.
#pragma once

#include <span>

#include "base/fixed_record.h"

namespace talmiro::suite {

// _SU_PartsList: 532 bytes per part.
class SuPartsEntry : public FixedRecord<532> {
 public:
  std::string toolDataPath() const { return Text(0, 255); }
  void set_toolDataPath(std::string_view v) { SetText(0, 255, v); }
  uint8_t row() const { return U8(255); }
  void set_row(uint8_t v) {
    SetU8(255, v);
    SetU8(515, v);
  }
  std::string filePath() const { return Text(260, 255); }
  void set_filePath(std::string_view v) { SetText(260, 255, v); }
  int32_t filler() const { return I32(520); }
  void set_filler(int32_t v) { SetI32(520, v); }
  // 0 all tools found, 1 tools missing.
  int32_t result() const { return I32(524); }
  void set_result(int32_t v) { SetI32(524, v); }
  int32_t commonLine() const { return I32(528); }
  void set_commonLine(int32_t v) { SetI32(528, v); }
};

class StockSyncLib {
 public:
  virtual ~StockSyncLib() = default;
  // 0 fatal error, 1 done, 2 cancelled by the operator; each entry's result is set.
  virtual int Storage_Update(std::span<SuPartsEntry> parts) = 0;
};

StockSyncLib& StockSync();
// nullptr: none; every part is taken as found.
void SetStockSync(StockSyncLib* library);

}  // namespace talmiro::suite
