/*
 * Holds the one WorkCopyList that the whole program shares.
 */
#include "run/work_copy_list.h"

namespace talmiro::run {

WorkCopyList& CollectedWorkCopies() {
  static WorkCopyList list;
  return list;
}

}  // namespace talmiro::run
