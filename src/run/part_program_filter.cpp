#include "run/part_program_filter.h"

#include <string.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

#include "base/format.h"
#include "platform/atomic_file.h"
#include "platform/file.h"
#include "ui/ui.h"

namespace talmiro::run {
namespace {

// fgets into a 255-byte buffer: at most 254 characters per piece, the line feed included.
constexpr size_t kPieceMax = 254;
constexpr size_t kChunk = 1 << 16;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The bytes of the word that are 'T' flagged in their top bit; the lowest flag is exact (the
// zero-byte test on the word with every 'T' turned into a zero).
uint64_t ToolLetterFlags(uint64_t word) {
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  const uint64_t x = word ^ (kOnes * 'T');
  return (x - kOnes) & ~x & (kOnes << 7);
}

// The first 'T' in [at, end), or end. Tool letters come every few dozen bytes, so the search
// goes eight bytes at a time in line rather than through a library call each.
const char* FindToolLetter(const char* at, const char* end) {
  for (uint64_t word; end - at >= 8; at += 8) {
    std::memcpy(&word, at, sizeof word);
    if (const uint64_t flags = ToolLetterFlags(word)) {
      if constexpr (std::endian::native == std::endian::little) return at + std::countr_zero(flags) / 8;
      break;
    }
  }
  while (at < end && *at != 'T') ++at;
  return at;
}

// Seven digits at `digits` and no eighth.
bool SevenDigits(const char* digits, const char* end) {
  if (end - digits < 7) return false;
  bool all = true;
  for (int i = 0; i < 7; ++i) all &= IsDigit(digits[i]);
  return all && (end - digits == 7 || !IsDigit(digits[7]));
}

// Appends the piece with every seven-digit tool code shortened to three digits: the text
// between two shortened codes goes in one piece. (A 'T' is never a digit, so the search for
// the next one may start right after the last.)
void AppendShortened(std::string_view piece, std::string& out) {
  const char* from = piece.data();
  const char* const end = from + piece.size();
  for (const char* t = FindToolLetter(from, end); t < end; t = FindToolLetter(t + 1, end)) {
    if (!SevenDigits(t + 1, end)) continue;
    out.append(from, static_cast<size_t>(t + 4 - from));
    from = t + 8;
    t += 7;
  }
  out.append(from, static_cast<size_t>(end - from));
}

// Reads a file opened in binary mode as the text-mode line reader would: CR LF becomes LF,
// and a line longer than the piece limit comes in several pieces. The chunks are read into
// one buffer and translated in place, so a file without CRs is never copied in memory.
class PieceReader {
 public:
  explicit PieceReader(platform::File& file)
      : file_(file), buffer_(std::make_unique<char[]>(kCapacity)) {}

  // The next span of the text, or false at the end of the file (or on a read error: see
  // failed()). A span is either one piece that is not a whole line (a long line's piece, or
  // the last line without a line feed) or one or more whole lines, each a piece of its own.
  // The last line feed within a piece's reach closes the span: every line before it is
  // shorter than a piece, so the lines come out several at a time.
  bool Next(std::string_view& span) {
    for (;;) {
      const size_t available = settled_ - begin_;
      const size_t window = available < kPieceMax ? available : kPieceMax;
      const char* start = buffer_.get() + begin_;
      const void* lf = window ? ::memrchr(start, '\n', window) : nullptr;
      if (lf || available >= kPieceMax || (eof_ && available > 0)) {
        const size_t length =
            lf ? static_cast<size_t>(static_cast<const char*>(lf) - start) + 1 : window;
        span = std::string_view(start, length);
        begin_ += length;
        return true;
      }
      if (eof_) return false;
      Fill();
    }
  }

  bool failed() const { return failed_; }

 private:
  // What is left (less than a piece, and perhaps a CR whose successor is not read yet), then
  // one chunk.
  static constexpr size_t kCapacity = kChunk + kPieceMax + 2;

  void Fill() {
    char* buffer = buffer_.get();
    std::memmove(buffer, buffer + begin_, size_ - begin_);
    size_ -= begin_;
    settled_ -= begin_;
    begin_ = 0;
    const size_t got = file_.Read(buffer + size_, kChunk);
    if (got < kChunk) {
      eof_ = true;
      failed_ = file_.Error();
    }
    size_ += got;
    // Drop the CR of each CR LF in [settled_, size_); a CR that ends the chunk waits for the
    // next one unless the file ends there.
    char* write = buffer + settled_;
    const char* read = write;
    const char* end = buffer + size_;
    bool pendingCr = false;
    while (read < end) {
      const void* found = std::memchr(read, '\r', static_cast<size_t>(end - read));
      const char* cr = found ? static_cast<const char*>(found) : end;
      const size_t run = static_cast<size_t>(cr - read);
      if (write != read) std::memmove(write, read, run);
      write += run;
      if (cr == end) break;
      if (cr + 1 == end) {
        *write++ = '\r';
        pendingCr = !eof_;
        read = end;
      } else {
        if (cr[1] != '\n') *write++ = '\r';
        read = cr + 1;
      }
    }
    size_ = static_cast<size_t>(write - buffer);
    settled_ = pendingCr ? size_ - 1 : size_;
  }

  platform::File& file_;
  std::unique_ptr<char[]> buffer_;
  size_t size_ = 0;     // bytes in the buffer
  size_t settled_ = 0;  // bytes whose translation is final
  size_t begin_ = 0;    // the next piece starts here
  bool eof_ = false;
  bool failed_ = false;
};

// A span with no M code, no parenthesis and no open tool change block is written with its
// tool codes shortened in one go (a digit run never crosses a line feed); any other span goes
// piece by piece.
void FilterSpan(std::string_view span, bool& skipping, std::string& out) {
  if (!skipping && !std::memchr(span.data(), 'M', span.size()) &&
      !std::memchr(span.data(), '(', span.size())) {
    AppendShortened(span, out);
    return;
  }
  while (!span.empty()) {
    const size_t lf = span.find('\n');
    const size_t length = lf == std::string_view::npos ? span.size() : lf + 1;
    FilterProgramPiece(span.substr(0, length), skipping, out);
    span.remove_prefix(length);
  }
}

class WaitCursor {
 public:
  WaitCursor() { ui::CurrentUi().SetWaitCursor(true); }
  ~WaitCursor() { ui::CurrentUi().SetWaitCursor(false); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

bool FilterProgramPiece(std::string_view piece, bool& skipping, std::string& out) {
  // Most lines hold no M code at all: one scan for the letter decides.
  if (std::memchr(piece.data(), 'M', piece.size())) {
    if (piece.find("M268") != std::string_view::npos) {
      skipping = true;
      return false;
    }
    if (piece.find("M269") != std::string_view::npos) {
      skipping = false;
      return false;
    }
  }
  if (skipping) return false;
  if (std::memchr(piece.data(), '(', piece.size())) {
    out.append(piece);
  } else {
    AppendShortened(piece, out);
  }
  return true;
}

int CopyPartProgram(std::string_view source, std::string_view target) {
  platform::File in = platform::File::Open(source, "rb");
  if (!in) {
    ui::CurrentUi().Message(Format("Read File Open Error : \n%s ", std::string(source).c_str()));
    return 0;
  }
  platform::AtomicFile out;
  if (!out.Begin(target, true)) return 0;

  WaitCursor wait;
  PieceReader reader(in);
  std::string buffer;
  buffer.reserve(kChunk + kPieceMax);
  bool skipping = false;
  std::string_view span;
  while (reader.Next(span)) {
    FilterSpan(span, skipping, buffer);
    if (buffer.size() >= kChunk) {
      if (!out.file().WriteText(buffer)) return 0;
      buffer.clear();
    }
  }
  if (reader.failed()) return 0;
  if (!buffer.empty() && !out.file().WriteText(buffer)) return 0;
  return out.Commit() ? 1 : 0;
}

}  // namespace talmiro::run
