/*
 * Gives the program its KlpLib, with a default that fails every call until another is set, and
 * converts the doubles kept as bytes in HwtPartInfo.
 */
#include "suite/klp_lib.h"

#include <cstring>

#include "base/service_slot.h"

namespace talmiro::suite {
namespace {

// Every call fails.
class NoKlpLib final : public KlpLib {
 public:
  int GetHwtPatternID(std::string_view, HwtPatternEntries&, int& count) override {
    // Zeroed so that a caller looping over the count finds no entries, even if it overlooks the
    // -1.
    count = 0;
    return -1;
  }
  int GetHwtPartInfo(std::string_view, HwtPartInfo&) override { return -1; }
  int GetHwtPatternSRC(std::string_view, const HwtSourceRequest&, std::string_view) override { return -1; }
  int GetHwtPatternGMT(std::string_view, int, std::string_view) override { return -1; }
};

ServiceSlot<KlpLib, NoKlpLib>& Slot() {
  static ServiceSlot<KlpLib, NoKlpLib> slot;
  return slot;
}

}  // namespace

// The doubles are stored as the library's platform stores them: IEEE 754, little-endian.
double HwtPartInfo::Double(size_t off) const {
  uint64_t bits = 0;
  // Built byte by byte, so the host's own byte order does not matter: for 1.0, byte off + 7 is 3F
  // and off + 6 is F0.
  for (size_t i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(U8(off + i)) << (8 * i);
  double v = 0;
  // memcpy moves the bits without the aliasing trouble of a pointer cast.
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

void HwtPartInfo::SetDouble(size_t off, double v) {
  uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof v);
  for (size_t i = 0; i < 8; ++i) SetU8(off + i, static_cast<uint8_t>(bits >> (8 * i)));
}

KlpLib& Klp() { return Slot().get(); }
void SetKlp(KlpLib* library) { Slot().set(library); }

}  // namespace talmiro::suite
