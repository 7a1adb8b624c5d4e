// KlpLib: the suite's library of HWT common-line patterns. Only it reads a part's KLP file;
// the system asks it for the patterns a part offers, the part's growth compensation, a
// pattern's source file and a pattern's tool data. Every call returns 0 on success.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "base/fixed_record.h"

namespace talmiro::suite {

// One pattern entry of GetHwtPatternID: nine int32 values, the first the pattern index.
using HwtPatternEntry = std::array<int32_t, 9>;
constexpr int kHwtPatternCapacity = 16;
using HwtPatternEntries = std::array<HwtPatternEntry, kHwtPatternCapacity>;

// The part information of GetHwtPartInfo (368 bytes); the system reads the growth values.
class HwtPartInfo : public FixedRecord<368> {
 public:
  double growthX() const { return Double(24); }  // millimetres
  void set_growthX(double v) { SetDouble(24, v); }
  double growthY() const { return Double(32); }
  void set_growthY(double v) { SetDouble(32, v); }

 private:
  double Double(size_t off) const;
  void SetDouble(size_t off, double v);
};

// The request of GetHwtPatternSRC: the pattern index, the two values of the placement record,
// then four counts.
using HwtSourceRequest = std::array<int32_t, 7>;

// The library's functions, by the number the system's "Error loading DLL" texts give them.
enum class KlpFunction { kGetHwtPartInfo = 2, kGetHwtPatternID = 3, kGetHwtPatternSRC = 4, kGetHwtPatternGMT = 5 };

class KlpLib {
 public:
  virtual ~KlpLib() = default;
  // Whether the loaded library offers the function; a missing one is never called.
  virtual bool HasFunction(KlpFunction /*function*/) const { return true; }
  virtual int GetHwtPatternID(std::string_view klpPath, HwtPatternEntries& entries, int& count) = 0;
  virtual int GetHwtPartInfo(std::string_view klpPath, HwtPartInfo& info) = 0;
  virtual int GetHwtPatternSRC(std::string_view klpPath, const HwtSourceRequest& request,
                               std::string_view klsPath) = 0;
  virtual int GetHwtPatternGMT(std::string_view klpPath, int patternIndex, std::string_view gmtPath) = 0;
};

// The library of the running program: none (every call fails) until the program installs one.
KlpLib& Klp();
void SetKlp(KlpLib* library);

}  // namespace talmiro::suite
