/*
 * Holds at most one numbered error until it is shown or cleared.
 */
#include "suite/error_latch.h"

#include "suite/err_box_lib.h"

namespace talmiro::suite {

void ErrorLatch::Raise(int number, int status) {
  if (pending()) Flush();
  number_ = number;
  status_ = status;
}

void ErrorLatch::Flush() {
  if (!pending()) return;
  const int number = number_;
  const int status = status_;
  // Cleared before the box opens, so an error raised while it is up is kept as a new one.
  Clear();
  NsDispErrorSub(number, status, 0);
}

void ErrorLatch::Clear() {
  number_ = 0;
  status_ = 0;
}

ErrorLatch& Latch() {
  static ErrorLatch latch;
  return latch;
}

}  // namespace talmiro::suite
