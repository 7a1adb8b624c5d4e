// The stand-in of KlpLib over the KLP files the stand-in pattern editor writes: the patterns
// and the growth come from the file; a pattern's source file is a genuine KLS file with one
// record per tool of the pattern (its tool item and the group's counts); a pattern's tool data
// is the part program's tool data file with the pattern's tools.
#pragma once

#include "suite/klp_lib.h"

namespace talmiro::suite {

class StandInKlpLib final : public KlpLib {
 public:
  int GetHwtPatternID(std::string_view klpPath, HwtPatternEntries& entries, int& count) override;
  int GetHwtPartInfo(std::string_view klpPath, HwtPartInfo& info) override;
  int GetHwtPatternSRC(std::string_view klpPath, const HwtSourceRequest& request, std::string_view klsPath) override;
  int GetHwtPatternGMT(std::string_view klpPath, int patternIndex, std::string_view gmtPath) override;
};

// The item code of the group item a stand-in KLS record carries after its tool item: the X
// and Y counts of the group.
constexpr int16_t kGroupItemCode = 1;

}  // namespace talmiro::suite
