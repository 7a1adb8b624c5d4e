// The tables a batch status view fills from an entry's result files while it is open: the part
// and pattern errors of the batch error file, the parts and patterns of the nesting result file
// with the sheet data of each pattern's schedule file, and the parts of one pattern. Each holds
// at most 200 entries.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace talmiro::batch {

constexpr int kBatchTableCapacity = 200;

struct BerPartError {
  int32_t order = 0;  // the part order number
  int32_t errorCode = 0;
};

struct BerPatternError {
  std::string patternName;  // at most 256 characters
  std::array<int32_t, 3> errorNumbers{};
};

struct ResultPart {
  std::string partName;    // at most 255 characters
  std::string partNumber;  // at most 255 characters
  int32_t requiredQty = 0;
  int32_t nestedQty = 0;
  int32_t remainingQty = 0;
};

struct ResultPattern {
  bool marked = false;  // the batch error file lists the pattern
  std::string folder;
  std::string patternName;
  std::string sheetMaterial;  // at most 6 characters
  double sheetThickness = 0;
  double sheetX = 0;
  double sheetY = 0;
  double ratio = 0;
  int32_t sheetCount = 0;
};

struct PatternPart {
  std::string partPath;    // at most 255 characters
  std::string partNumber;  // 20 characters
  int32_t partQuantity = 0;
  double partX = 0;
  double partY = 0;
};

// Everything a part status or pattern list view holds; created empty when the view opens.
struct BatchTables {
  std::vector<BerPartError> berPartErrors;
  std::vector<BerPatternError> berPatternErrors;
  std::vector<ResultPart> resultParts;
  std::vector<ResultPattern> resultPatterns;
  std::vector<PatternPart> patternParts;
};

}  // namespace talmiro::batch
