#include "run/part_program_filter.h"

#include <cstring>
#include <vector>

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

// Appends the piece with every seven-digit tool code shortened to three digits.
void AppendShortened(std::string_view piece, std::string& out) {
  size_t from = 0;
  for (;;) {
    const size_t t = piece.find('T', from);
    if (t == std::string_view::npos) break;
    size_t digits = 0;
    while (t + 1 + digits < piece.size() && IsDigit(piece[t + 1 + digits])) ++digits;
    if (digits == 7) {
      out.append(piece.data() + from, t + 4 - from);
      from = t + 8;
    } else {
      out.append(piece.data() + from, t + 1 + digits - from);
      from = t + 1 + digits;
    }
  }
  out.append(piece.data() + from, piece.size() - from);
}

// Reads a file opened in binary mode as the text-mode line reader would: CR LF becomes LF,
// and a line longer than the piece limit comes in several pieces.
class PieceReader {
 public:
  explicit PieceReader(platform::File& file) : file_(file) {
    raw_.resize(kChunk);
    data_.reserve(kChunk + kPieceMax + 1);
  }

  // The next piece, or false at the end of the file (or on a read error: see failed()).
  bool Next(std::string_view& piece) {
    for (;;) {
      const size_t available = data_.size() - begin_;
      const size_t window = available < kPieceMax ? available : kPieceMax;
      const char* start = data_.data() + begin_;
      const void* lf = window ? std::memchr(start, '\n', window) : nullptr;
      if (lf || available >= kPieceMax || (eof_ && available > 0)) {
        const size_t length =
            lf ? static_cast<size_t>(static_cast<const char*>(lf) - start) + 1 : window;
        piece = std::string_view(start, length);
        begin_ += length;
        return true;
      }
      if (eof_) return false;
      Fill();
    }
  }

  bool failed() const { return failed_; }

 private:
  void Fill() {
    data_.erase(0, begin_);
    begin_ = 0;
    const size_t got = file_.Read(raw_.data(), raw_.size());
    if (got < raw_.size()) {
      eof_ = true;
      failed_ = file_.Error();
    }
    // CR LF becomes LF; a CR at the end of a chunk waits for the next one.
    const char* p = raw_.data();
    const char* end = p + got;
    if (pendingCr_ && p < end) {
      pendingCr_ = false;
      if (*p != '\n') data_.push_back('\r');
    }
    while (p < end) {
      const void* found = std::memchr(p, '\r', static_cast<size_t>(end - p));
      const char* cr = found ? static_cast<const char*>(found) : end;
      data_.append(p, static_cast<size_t>(cr - p));
      if (cr == end) break;
      if (cr + 1 == end) {
        pendingCr_ = true;
      } else if (cr[1] != '\n') {
        data_.push_back('\r');
      }
      p = cr + 1;
    }
    if (eof_ && pendingCr_) {
      data_.push_back('\r');
      pendingCr_ = false;
    }
  }

  platform::File& file_;
  std::vector<char> raw_;
  std::string data_;
  size_t begin_ = 0;
  bool eof_ = false;
  bool failed_ = false;
  bool pendingCr_ = false;
};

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
  std::string_view piece;
  while (reader.Next(piece)) {
    FilterProgramPiece(piece, skipping, buffer);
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
