#include "suite/mat_pick_lib.h"

namespace talmiro::suite {
namespace {

class NoMatPickLib final : public MatPickLib {
 public:
  int NstMatSl(int /*parent*/) override { return 0; }
};

MatPickLib*& Slot() {
  static NoMatPickLib none;
  static MatPickLib* current = &none;
  return current;
}

}  // namespace

MatPickLib& MatPick() { return *Slot(); }

void SetMatPick(MatPickLib* library) {
  static NoMatPickLib none;
  Slot() = library ? library : &none;
}

}  // namespace talmiro::suite
