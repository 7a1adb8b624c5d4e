// The stand-in of StockSyncLib: the parts' used tools checked against the tool storage database,
// shown for the operator to accept or cancel.
#pragma once

#include "suite/stock_sync_lib.h"

namespace talmiro::suite {

class StandInStockSyncLib final : public StockSyncLib {
 public:
  int Storage_Update(std::span<SuPartsEntry> parts) override;
};

}  // namespace talmiro::suite
