/*
 * Keeps one process-wide record of failed writes: a running count, with the path and error of the
 * latest only.
 */
#include "platform/write_failures.h"

namespace talmiro::platform {
namespace {

WriteFailureRecord& Record() {
  static WriteFailureRecord record;
  return record;
}

}  // namespace

void NoteWriteFailure(std::string_view path, int error) {
  WriteFailureRecord& record = Record();
  ++record.count;
  record.lastPath = std::string(path);
  record.lastError = error;
}

const WriteFailureRecord& WriteFailures() { return Record(); }

// Assigns in place, so references from WriteFailures() stay valid and see the zeroed values.
void ResetWriteFailures() { Record() = WriteFailureRecord(); }

}  // namespace talmiro::platform
