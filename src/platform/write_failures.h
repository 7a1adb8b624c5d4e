// The files this process could not write: every whole-file write or copy that failed is noted
// with its path and reason, so that a headless run can end with a status that says something
// the operator asked for was not saved (the system has shown its own message already).
#pragma once

#include <string>
#include <string_view>

namespace talmiro::platform {

struct WriteFailureRecord {
  int count = 0;
  std::string lastPath;  // DOS or host path of the last failed write
  int lastError = 0;     // its errno value
};

void NoteWriteFailure(std::string_view path, int error);
const WriteFailureRecord& WriteFailures();
void ResetWriteFailures();

}  // namespace talmiro::platform
