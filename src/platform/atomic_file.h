// Whole-file writes that never destroy the previous file: the bytes go to a temporary file in
// the same folder, which replaces the old file only when every byte was written and closed.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "platform/file.h"

namespace talmiro::platform {

class AtomicFile {
 public:
  AtomicFile() = default;
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // How a target that does not exist yet is written: through a temporary file like any other,
  // so that nobody sees it incomplete; or under its own name at once and removed again when
  // the write fails (for work files that nobody reads while they are being made).
  enum class NewTarget { kThroughTemporary, kDirect };

  // Opens the temporary file for `dosPath` ("wb" or, with text, "w"). False with errno set when
  // the target is read-only or its folder cannot take a file; counts as one open for the fault
  // injector.
  bool Begin(std::string_view dosPath, bool text = false, NewTarget newTarget = NewTarget::kThroughTemporary);
  File& file() { return file_; }
  // Closes the temporary file and puts it in place of the target; a target that already
  // holds exactly these bytes is kept and only gets the time of the write. On any failure the
  // temporary file is removed, the target is unchanged (a new target written directly is
  // removed) and errno tells why.
  bool Commit();
  // Drops the temporary file; the target is unchanged.
  void Abandon();

 private:
  File file_;
  std::string targetHost_;
  std::string tempHost_;
  bool direct_ = false;  // tempHost_ is the target itself, made by Begin
  off_t targetSize_ = -1;  // the size of the existing target, -1 for none
  int tempFd_ = -1;        // the temporary file's descriptor while its stream is open
  bool memory_ = false;  // a file kept in memory (the fuzz build): the two paths are DOS paths
};

// Writes `size` bytes as the whole content of `dosPath` through an AtomicFile.
bool WriteWholeFile(std::string_view dosPath, const void* data, size_t size);

// The same for a host path, for the platform's own files (settings).
bool WriteWholeHostFile(const std::string& hostPath, std::string_view content);

}  // namespace talmiro::platform
