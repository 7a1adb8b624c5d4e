#include "platform/file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/dos_path.h"
#include "platform/fault_injection.h"
#include "platform/file_system.h"
#include "platform/write_failures.h"
#ifdef TALMIRO_MEMORY_FILES
#include "platform/memory_files.h"
#endif

namespace talmiro::platform {
namespace {

// The read block. The fuzz build reads its small inputs, kept in memory, in blocks of 1 KiB: a
// block of its own is not cleared and allocated at every open, and an input longer than a
// block goes through the refill (and a CR LF split across two blocks).
#ifdef TALMIRO_MEMORY_FILES
constexpr size_t kBlock = 1 << 10;
#else
constexpr size_t kBlock = 1 << 15;
#endif

}  // namespace

File::~File() {
  if (stream_) std::fclose(stream_);
}

File::File(File&& other) noexcept
    : stream_(std::exchange(other.stream_, nullptr)),
      path_(std::move(other.path_)),
      text_(other.text_),
      failed_(other.failed_),
      ahead_(std::move(other.ahead_)),
      aheadAt_(std::exchange(other.aheadAt_, 0)),
      writeBuffer_(std::move(other.writeBuffer_)) {}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    if (stream_) std::fclose(stream_);
    stream_ = std::exchange(other.stream_, nullptr);
    path_ = std::move(other.path_);
    text_ = other.text_;
    failed_ = other.failed_;
    ahead_ = std::move(other.ahead_);
    aheadAt_ = std::exchange(other.aheadAt_, 0);
    writeBuffer_ = std::move(other.writeBuffer_);
  }
  return *this;
}

File File::Open(std::string_view dosPath, std::string_view mode) {
  return Open(dosPath, mode, nullptr);
}

File File::Open(std::string_view dosPath, std::string_view mode, const HostPath& resolved) {
  return Open(dosPath, mode, &resolved);
}

File File::Open(std::string_view dosPath, std::string_view mode, const HostPath* resolved) {
  std::string path(dosPath);
  if (Faults().ShouldFail(FaultOp::kOpen, path)) return File();
#ifdef TALMIRO_MEMORY_FILES
  if (memory::Handles(path)) {
    std::FILE* kept = memory::Open(path, mode);
    return kept ? File(kept, std::move(path), mode.find('b') == std::string_view::npos) : File();
  }
#endif
  HostPath own;
  const HostPath& host = resolved ? *resolved : (own = Dos().Resolve(path));
  if (!host.ok()) {
    errno = host.error;
    return File();
  }
  const bool writes = mode.find_first_of("wa+") != std::string_view::npos;
  if (writes && host.exists && IsReadOnlyHost(host.host, host.info)) {
    errno = EACCES;
    return File();
  }
  const bool text = mode.find('b') == std::string_view::npos;
  std::string hostMode;
  for (char c : mode)
    if (c != 't' && c != 'b') hostMode.push_back(c);
  std::FILE* stream = std::fopen(host.host.c_str(), hostMode.c_str());
  if (!stream) return File();
  // A folder opened for reading is refused here; one opened for writing the host refuses
  // itself (EISDIR). A regular file the resolution has just seen needs no second look.
  struct stat st;
  const bool regular = host.exists && S_ISREG(host.info.st_mode);
  if (!writes && !regular && ::fstat(fileno(stream), &st) == 0 && S_ISDIR(st.st_mode)) {
    std::fclose(stream);
    errno = EISDIR;
    return File();
  }
  File file(stream, std::move(path), text);
  // A stream that is only read is buffered here, a block at a time; the C library's own
  // buffer would only copy the bytes once more.
  if (!writes) std::setvbuf(stream, nullptr, _IONBF, 0);
  else file.BufferWrites();
  return file;
}

File File::Adopt(std::FILE* stream, std::string dosPath, bool text) {
  File file(stream, std::move(dosPath), text);
  file.BufferWrites();
  return file;
}

void File::BufferWrites() {
  // Writes of a block go to the host in one piece instead of the C library's default pages.
  writeBuffer_ = std::make_unique_for_overwrite<char[]>(kBlock * 2);
  std::setvbuf(stream_, writeBuffer_.get(), _IOFBF, kBlock * 2);
}

bool File::Fill() {
  const size_t left = ahead_.size() - aheadAt_;
  if (left > 1 || (left == 1 && !(text_ && ahead_[aheadAt_] == '\r'))) return true;
  if (std::feof(stream_) || std::ferror(stream_)) return left > 0;
  ahead_.erase(0, aheadAt_);
  aheadAt_ = 0;
  ahead_.resize(left + kBlock);
  const size_t got = std::fread(ahead_.data() + left, 1, kBlock, stream_);
  ahead_.resize(left + got);
  return !ahead_.empty();
}

unsigned char File::Take() {
  const auto c = static_cast<unsigned char>(ahead_[aheadAt_++]);
  if (c == '\r' && text_ && aheadAt_ < ahead_.size() && ahead_[aheadAt_] == '\n') {
    ++aheadAt_;
    return '\n';
  }
  return c;
}

bool File::Unread() {
  const size_t left = ahead_.size() - aheadAt_;
  ahead_.clear();
  aheadAt_ = 0;
  if (left == 0) return true;
  return ::fseeko(stream_, -static_cast<off_t>(left), SEEK_CUR) == 0;
}

size_t File::Read(void* buffer, size_t n) {
  // Nothing to read (an empty table's buffer may be null).
  if (!stream_ || n == 0) return 0;
  if (Faults().ShouldFail(FaultOp::kRead, path_)) {
    failed_ = true;
    return 0;
  }
  auto* out = static_cast<unsigned char*>(buffer);
  size_t got = 0;
  if (!text_) {
    // Binary: what is buffered, then large reads straight from the stream.
    const size_t buffered = std::min(n, ahead_.size() - aheadAt_);
    std::memcpy(out, ahead_.data() + aheadAt_, buffered);
    aheadAt_ += buffered;
    got = buffered;
    if (got < n && n - got >= kBlock) return got + std::fread(out + got, 1, n - got, stream_);
  }
  while (got < n && Fill()) {
    if (!text_) {
      const size_t chunk = std::min(n - got, ahead_.size() - aheadAt_);
      std::memcpy(out + got, ahead_.data() + aheadAt_, chunk);
      aheadAt_ += chunk;
      got += chunk;
      continue;
    }
    while (got < n && aheadAt_ < ahead_.size()) {
      if (ahead_[aheadAt_] == '\r' && aheadAt_ + 1 == ahead_.size() && !std::feof(stream_)) break;
      out[got++] = Take();
    }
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
  while (line.size() + 1 < max && Fill()) {
    // Plain bytes up to the next CR or LF are taken as one piece.
    const size_t room = max - 1 - line.size();
    const size_t end = std::min(ahead_.size(), aheadAt_ + room);
    const char* from = ahead_.data() + aheadAt_;
    const void* lf = std::memchr(from, '\n', end - aheadAt_);
    size_t stop = lf ? static_cast<size_t>(static_cast<const char*>(lf) - ahead_.data()) : end;
    if (text_) {
      if (const void* cr = std::memchr(from, '\r', stop - aheadAt_))
        stop = static_cast<size_t>(static_cast<const char*>(cr) - ahead_.data());
    }
    line.append(ahead_, aheadAt_, stop - aheadAt_);
    aheadAt_ = stop;
    if (stop == end) continue;
    if (ahead_[stop] == '\r' && stop + 1 == ahead_.size() && !std::feof(stream_)) continue;
    const unsigned char c = Take();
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
  return Fill() ? Take() : EOF;
}

size_t File::Write(const void* buffer, size_t n) {
  if (!stream_) return 0;
  const bool refused = Faults().ShouldFail(FaultOp::kWrite, path_) || !Unread();
  // Nothing to write may come without a buffer.
  const size_t written = refused || n == 0 ? 0 : std::fwrite(buffer, 1, n, stream_);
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
  // A position relative to the current one counts from the bytes handed out.
  if (whence == SEEK_CUR) offset -= static_cast<int64_t>(ahead_.size() - aheadAt_);
  ahead_.clear();
  aheadAt_ = 0;
  return ::fseeko(stream_, static_cast<off_t>(offset), whence) == 0;
}

int64_t File::Tell() {
  if (!stream_) return -1;
  const off_t at = ::ftello(stream_);
  return at < 0 ? -1 : static_cast<int64_t>(at) - static_cast<int64_t>(ahead_.size() - aheadAt_);
}

bool File::Flush() {
  if (!stream_ || !Unread()) return false;
  if (std::fflush(stream_) == 0) return true;
  // The bytes that did not get out are lost: the stream counts as failed from now on, whatever
  // a later close says.
  const int error = errno ? errno : EIO;
  failed_ = true;
  NoteWriteFailure(path_, error);
  errno = error;
  return false;
}

int File::FlushedDescriptor() {
  if (!Flush()) return -1;
  const int fd = ::fileno(stream_);
  if (fd < 0) errno = EBADF;  // a stream with no host file behind it
  return fd;
}

bool File::Truncate(int64_t size) {
  const int fd = FlushedDescriptor();
  return fd >= 0 && ::ftruncate(fd, static_cast<off_t>(size)) == 0;
}

bool File::CutWhereWritten() {
  const int fd = stream_ ? ::fileno(stream_) : -1;
  if (fd < 0) {
    errno = EBADF;
    return false;
  }
  const off_t at = ::lseek(fd, 0, SEEK_CUR);
  return at >= 0 && ::ftruncate(fd, at) == 0;
}

File::HostCopy File::CopyFromByHost(File& source, int64_t& copied) {
  copied = 0;
  if (!stream_ || !source.stream_ || Faults().Armed(FaultOp::kRead) || Faults().Armed(FaultOp::kWrite) ||
      source.aheadAt_ < source.ahead_.size()) {
    return HostCopy::kNotHere;
  }
  const int in = ::fileno(source.stream_);
  const int out = FlushedDescriptor();
  if (in < 0 || out < 0) return HostCopy::kNotHere;
  for (;;) {
    const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, size_t{1} << 30, 0);
    if (n == 0) return HostCopy::kDone;
    if (n > 0) {
      copied += n;
      continue;
    }
    // A host or file system that cannot copy between these files says so at once.
    if (copied == 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP ||
                        errno == EBADF || errno == EPERM)) {
      return HostCopy::kNotHere;
    }
    failed_ = true;
    const int error = errno ? errno : EIO;
    NoteWriteFailure(path_, error);
    errno = error;
    return HostCopy::kFailed;
  }
}

bool File::SetModeAndTimes(mode_t mode, const struct timespec (&times)[2]) {
  const int fd = FlushedDescriptor();
  if (fd < 0) return false;
  struct stat st {};
  const bool keeps = ::fstat(fd, &st) == 0 && (st.st_mode & 07777) == mode;
  return (keeps || ::fchmod(fd, mode) == 0) && ::futimens(fd, times) == 0;
}

bool File::Eof() const { return stream_ && aheadAt_ == ahead_.size() && std::feof(stream_); }

// An injected failure never reaches the stream's own error flag, so failed_ records it; nothing
// but a move assignment resets it.
bool File::Error() const { return failed_ || (stream_ && std::ferror(stream_)); }

bool File::Close() {
  if (!stream_) {
    errno = EBADF;
    return false;
  }
  // Giving up stream_ first keeps the destructor from closing the stream a second time.
  std::FILE* stream = std::exchange(stream_, nullptr);
  if (Faults().ShouldFail(FaultOp::kClose, path_)) {
    // The real fclose may change errno, so the injected value is saved and put back.
    const int error = errno;
    std::fclose(stream);
    errno = error;
    return false;
  }
  return std::fclose(stream) == 0;
}

}  // namespace talmiro::platform
