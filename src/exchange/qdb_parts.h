// qdbParts: the parts chosen in the parts database for the current load, with the data their
// setup sheets name (material, machine, sheet size, thickness).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace talmiro::exchange {

constexpr size_t kMaxQdbParts = 200;

struct QdbPart {
  std::string name;  // compared without regard to case
  std::string material;
  std::string machine;
  int32_t sheetX = 0;  // thousandths
  int32_t sheetY = 0;
  int32_t thickness = 0;
  // The folder the client put this part's local copies in.
  std::string copyFolder;
};

// The parts of the current load (at most 200).
std::vector<QdbPart>& QdbParts();
// The entry of a part name, or nullptr.
const QdbPart* FindQdbPart(std::string_view name);

// Splits a sheet size text "X-Y" into thousandths; without a '-' both stay 0.
void ParseSheetSize(std::string_view text, int32_t& x, int32_t& y);

}  // namespace talmiro::exchange

namespace talmiro::suite {
class QdbClient;
}

namespace talmiro::exchange {

// The parts database client made with the view; nullptr when no client is installed.
suite::QdbClient* QdbClientObject();
void SetQdbClientObject(suite::QdbClient* client);

}  // namespace talmiro::exchange
