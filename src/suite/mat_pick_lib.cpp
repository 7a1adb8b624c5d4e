/*
 * Keeps the pointer to the program's one material selection library.
 */
#include "suite/mat_pick_lib.h"

#include "suite/sheet_selection_dialog.h"

namespace talmiro::suite {
namespace {

class NoMatPickLib final : public MatPickLib {
 public:
  int NstMatSl(int /*parent*/) override { return 0; }
};

MatPickLib*& Slot() {
  static StandInMatPickLib standIn;
  static MatPickLib* current = &standIn;
  return current;
}

}  // namespace

MatPickLib& MatPick() { return *Slot(); }

void SetMatPick(MatPickLib* library) {
  static NoMatPickLib none;
  Slot() = library ? library : &none;
}

}  // namespace talmiro::suite
