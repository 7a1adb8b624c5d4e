// A file stream opened through a DOS path with the C library's modes ("rb", "wb", "r+b",
// "w+", "a" ...). Text mode ("t" or no "b") reads CR LF as LF; writes are never translated.
// Every operation honours the fault injector. Reads go through a block buffer of the stream's
// bytes (the CR LF rule applied on it); a write, seek or tell first gives the bytes read ahead
// back to the stream, so positions stay those of the C library.
#pragma once

#include <sys/types.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>

namespace talmiro::platform {

struct HostPath;

class File {
 public:
  File() = default;
  ~File();
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // Opens `dosPath`; check IsOpen(). A failed open leaves errno set. Opening a read-only file
  // (no write permission) for writing fails with EACCES, as on the original platform.
  static File Open(std::string_view dosPath, std::string_view mode);
  // The same with the resolution of `dosPath` the caller has just made, so that the host is
  // not asked again.
  static File Open(std::string_view dosPath, std::string_view mode, const HostPath& resolved);
  // Adopts an open host stream (the atomic writer's temporary file).
  static File Adopt(std::FILE* stream, std::string dosPath, bool text);

  bool IsOpen() const { return stream_ != nullptr; }
  explicit operator bool() const { return IsOpen(); }
  const std::string& path() const { return path_; }

  // fread of n bytes: the number of bytes read (short at end of file or on error).
  size_t Read(void* buffer, size_t n);
  // True only when all n bytes were read. A file that ends early leaves errno ENODATA (a read
  // error leaves its own), so that the error text of a truncated file names the cause.
  bool ReadExact(void* buffer, size_t n) {
    errno = 0;
    if (Read(buffer, n) == n) return true;
    if (errno == 0) errno = ENODATA;
    return false;
  }
  // fgets: reads up to max - 1 characters, through a line feed (kept). False at end of file
  // with nothing read, or on error.
  bool GetLine(std::string& line, size_t max);
  // fgetc: the next byte, or EOF.
  int GetChar();
  // fwrite of n bytes: the number written.
  size_t Write(const void* buffer, size_t n);
  bool WriteExact(const void* buffer, size_t n) { return Write(buffer, n) == n; }
  bool WriteText(std::string_view text) { return WriteExact(text.data(), text.size()); }
  bool Seek(int64_t offset, int whence);
  int64_t Tell();
  bool Flush();
  // Flushes and cuts the file to `size` bytes (what is left of an older, longer content after
  // writing over it). False, errno set, when that failed.
  bool Truncate(int64_t size);
  // After a failed write or flush: cuts the file where the host's writes got to (nothing more
  // is flushed). False, errno set, when that failed.
  bool CutWhereWritten();
  // How CopyFromByHost went.
  enum class HostCopy { kDone, kNotHere, kFailed };
  // Copies what is left of `source` to this file by the host itself (the bytes do not pass
  // through this process), where both are host files with nothing buffered and no read or
  // write fault is to be honoured. kNotHere: the host cannot do it here and nothing was copied
  // (copy a block at a time instead); kFailed: errno set. `copied`: the bytes copied.
  HostCopy CopyFromByHost(File& source, int64_t& copied);
  // Flushes and gives the file `mode` (changed only where it differs) and the access and
  // modification times `times` through the open descriptor (no second lookup of its path).
  // False, errno set, when one failed.
  bool SetModeAndTimes(mode_t mode, const struct timespec (&times)[2]);
  bool Eof() const;
  bool Error() const;
  // Closes the stream; false (errno set) when the close failed. The stream is closed either way.
  bool Close();

 private:
  File(std::FILE* stream, std::string path, bool text)
      : stream_(stream), path_(std::move(path)), text_(text) {}
  static File Open(std::string_view dosPath, std::string_view mode, const HostPath* resolved);
  // Refills the buffer when it is empty, or (text mode) holds only a CR whose line feed may be
  // in the next block. False when no byte is left.
  bool Fill();
  // The host descriptor after a flush; -1 with errno set when there is none or the flush failed.
  int FlushedDescriptor();
  // The next byte of the buffer with the CR LF rule of text mode; the buffer must not be empty.
  unsigned char Take();
  // Gives the bytes read ahead back to the stream; false when the stream cannot go back.
  bool Unread();
  void BufferWrites();

  std::FILE* stream_ = nullptr;
  std::string path_;
  bool text_ = false;
  bool failed_ = false;
  std::string ahead_;  // bytes read from the stream and not yet handed out, from aheadAt_
  size_t aheadAt_ = 0;
  std::unique_ptr<char[]> writeBuffer_;  // the stream's buffer while it writes
};

}  // namespace talmiro::platform
