/*
 * Makes the two error files as runs of zero bytes in the temp folder, one after the other, and
 * puts the number of the first that fails on the error latch.
 */
#include "batch/batch_error_files.h"

#include <cstdint>

#include "config/folder_paths.h"
#include "platform/file.h"
#include "suite/error_latch.h"

namespace talmiro::batch {
namespace {

bool WriteZeros(const char* name, int values) {
  platform::File file = platform::File::Open(config::NsTempPath(name), "wb");
  if (!file) return false;
  const uint8_t zero[2] = {0, 0};
  bool written = true;
  for (int i = 0; written && i < values; ++i) written = file.WriteExact(zero, sizeof zero);
  // Close comes first so that it runs even after a failed write.
  return file.Close() && written;
}

}  // namespace

int ResetBatchErrorFiles() {
  if (!WriteZeros("BATPART.ERR", 400)) {
    suite::Latch().Raise(suite::kErrBatchPartsErrorFile, suite::kStatusFailed);
    return 0;
  }
  if (!WriteZeros("BATPTRN.ERR", 600)) {
    suite::Latch().Raise(suite::kErrBatchPatternErrorFile, suite::kStatusFailed);
    return 0;
  }
  return 1;
}

}  // namespace talmiro::batch
