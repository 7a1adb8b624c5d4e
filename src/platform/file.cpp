#include "platform/file.h"

#include <sys/stat.h>

#include <cerrno>
#include <utility>

#include "platform/dos_path.h"
#include "platform/fault_injection.h"
#include "platform/file_system.h"
#include "platform/write_failures.h"
#ifdef TALMIRO_MEMORY_FILES
#include "platform/memory_files.h"
#endif

namespace talmiro::platform {

File::~File() {
  if (stream_) std::fclose(stream_);
}

File::File(File&& other) noexcept
    : stream_(std::exchange(other.stream_, nullptr)),
      path_(std::move(other.path_)),
      text_(other.text_),
      failed_(other.failed_) {}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    if (stream_) std::fclose(stream_);
    stream_ = std::exchange(other.stream_, nullptr);
    path_ = std::move(other.path_);
    text_ = other.text_;
    failed_ = other.failed_;
  }
  return *this;
}

File File::Open(std::string_view dosPath, std::string_view mode) {
  std::string path(dosPath);
  if (Faults().ShouldFail(FaultOp::kOpen, path)) return File();
#ifdef TALMIRO_MEMORY_FILES
  if (memory::Handles(path)) {
    std::FILE* kept = memory::Open(path, mode);
    return kept ? File(kept, std::move(path), mode.find('b') == std::string_view::npos) : File();
  }
#endif
  const HostPath host = Dos().Resolve(path);
  if (!host.ok()) {
    errno = host.error;
    return File();
  }
  const bool writes = mode.find_first_of("wa+") != std::string_view::npos;
  if (writes && IsReadOnlyHost(host.host)) {
    errno = EACCES;
    return File();
  }
  const bool text = mode.find('b') == std::string_view::npos;
  std::string hostMode;
  for (char c : mode)
    if (c != 't' && c != 'b') hostMode.push_back(c);
  std::FILE* stream = std::fopen(host.host.c_str(), hostMode.c_str());
  if (!stream) return File();
  struct stat st;
  if (::fstat(fileno(stream), &st) == 0 && S_ISDIR(st.st_mode)) {
    std::fclose(stream);
    errno = EISDIR;
    return File();
  }
  return File(stream, std::move(path), text);
}

File File::Adopt(std::FILE* stream, std::string dosPath, bool text) {
  return File(stream, std::move(dosPath), text);
}

int File::GetTextChar() {
  const int c = std::getc(stream_);
  if (c != '\r') return c;
  const int next = std::getc(stream_);
  if (next == '\n') return '\n';
  if (next != EOF) std::ungetc(next, stream_);
  return c;
}

size_t File::Read(void* buffer, size_t n) {
  if (!stream_) return 0;
  if (Faults().ShouldFail(FaultOp::kRead, path_)) {
    failed_ = true;
    return 0;
  }
  if (!text_) return std::fread(buffer, 1, n, stream_);
  auto* out = static_cast<unsigned char*>(buffer);
  size_t got = 0;
  while (got < n) {
    const int c = GetTextChar();
    if (c == EOF) break;
    out[got++] = static_cast<unsigned char>(c);
  }
  return got;
}

bool File::GetLine(std::string& line, size_t max) {
  line.clear();
  if (!stream_ || max < 2) return false;
  if (Faults().ShouldFail(FaultOp::kRead, path_)) {
    failed_ = true;
    return false;
  }
  while (line.size() + 1 < max) {
    const int c = text_ ? GetTextChar() : std::getc(stream_);
    if (c == EOF) break;
    line.push_back(static_cast<char>(c));
    if (c == '\n') break;
  }
  return !line.empty();
}

int File::GetChar() {
  if (!stream_) return EOF;
  if (Faults().ShouldFail(FaultOp::kRead, path_)) {
    failed_ = true;
    return EOF;
  }
  return text_ ? GetTextChar() : std::getc(stream_);
}

size_t File::Write(const void* buffer, size_t n) {
  if (!stream_) return 0;
  const size_t written = Faults().ShouldFail(FaultOp::kWrite, path_) ? 0 : std::fwrite(buffer, 1, n, stream_);
  if (written < n) {
    failed_ = true;
    const int error = errno ? errno : EIO;
    NoteWriteFailure(path_, error);
    errno = error;
  }
  return written;
}

bool File::Seek(int64_t offset, int whence) {
  if (!stream_) return false;
  if (Faults().ShouldFail(FaultOp::kSeek, path_)) {
    failed_ = true;
    return false;
  }
  return ::fseeko(stream_, static_cast<off_t>(offset), whence) == 0;
}

int64_t File::Tell() { return stream_ ? static_cast<int64_t>(::ftello(stream_)) : -1; }

bool File::Flush() { return stream_ && std::fflush(stream_) == 0; }

bool File::Eof() const { return stream_ && std::feof(stream_); }

bool File::Error() const { return failed_ || (stream_ && std::ferror(stream_)); }

bool File::Close() {
  if (!stream_) {
    errno = EBADF;
    return false;
  }
  std::FILE* stream = std::exchange(stream_, nullptr);
  if (Faults().ShouldFail(FaultOp::kClose, path_)) {
    const int error = errno;
    std::fclose(stream);
    errno = error;
    return false;
  }
  return std::fclose(stream) == 0;
}

}  // namespace talmiro::platform
