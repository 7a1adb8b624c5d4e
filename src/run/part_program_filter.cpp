#include "run/part_program_filter.h"

#include <string.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// The 32-byte compares of AVX2 where the compiler can build a function for them alone, chosen
// when the processor has them.
#if defined(__x86_64__) && defined(__GNUC__)
#define TALMIRO_FILTER_AVX2 1
#include <immintrin.h>
#endif

#include "base/format.h"
#include "platform/atomic_file.h"
#include "platform/file.h"
#include "ui/ui.h"

namespace talmiro::run {
namespace {

// fgets into a 255-byte buffer: at most 254 characters per piece, the line feed included.
constexpr size_t kPieceMax = 254;
constexpr size_t kChunk = 1 << 16;
// The text of one chunk: what is left of the last (less than a piece, and perhaps a CR whose
// successor is not read yet), then the chunk.
constexpr size_t kTextCapacity = kChunk + kPieceMax + 2;
// Room past the end of the text and of the output for the copies that go ahead of what they
// need (up to 63 bytes).
constexpr size_t kSlack = 64;
// The short-line pass looks at this many bytes at a time.
constexpr size_t kBlock = 64;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Seven digits at `digits` and no eighth.
bool SevenDigits(const char* digits, const char* end) {
  if (end - digits < 7) return false;
  bool all = true;
  for (int i = 0; i < 7; ++i) all &= IsDigit(digits[i]);
  return all && (end - digits == 7 || !IsDigit(digits[7]));
}

// The bytes of the word that are 'T' flagged in their top bit; the lowest flag is exact (the
// zero-byte test on the word with every 'T' turned into a zero).
uint64_t ToolLetterFlags(uint64_t word) {
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  const uint64_t x = word ^ (kOnes * 'T');
  return (x - kOnes) & ~x & (kOnes << 7);
}

// The first 'T' in [at, end), or end, eight bytes at a time.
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

// Writes the piece at `out` with every seven-digit tool code shortened to three digits, and
// moves `out` past it. (A 'T' is never a digit, so the search for the next one may start
// right after the last.)
void WriteShortened(std::string_view piece, char*& out) {
  const char* from = piece.data();
  const char* const end = from + piece.size();
  for (const char* t = FindToolLetter(from, end); t < end; t = FindToolLetter(t + 1, end)) {
    if (!SevenDigits(t + 1, end)) continue;
    std::memcpy(out, from, static_cast<size_t>(t + 4 - from));
    out += t + 4 - from;
    from = t + 8;
    t += 7;
  }
  std::memcpy(out, from, static_cast<size_t>(end - from));
  out += end - from;
}

// The filter of one piece: false when it is left out, else it is written at `out`, which
// moves past it.
bool FilterPiece(std::string_view piece, bool& skipping, char*& out) {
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
    std::memcpy(out, piece.data(), piece.size());
    out += piece.size();
  } else {
    WriteShortened(piece, out);
  }
  return true;
}

// Copies n bytes, at least 64 and then 16 at a time: up to 63 bytes past the end of both are
// read and overwritten. The text between two tool codes is mostly shorter than 64 bytes: one
// fixed copy, no loop. Returns the end of the copy.
char* CopyOver(char* to, const char* from, size_t n) {
  if (n <= 64) {
    std::memcpy(to, from, 64);
  } else {
    for (size_t i = 0; i < n; i += 16) std::memcpy(to + i, from + i, 16);
  }
  return to + n;
}

// Seven digits at `digits` and no eighth, where the eight bytes there may be read: the digit
// test of eight bytes at once. A byte is a digit when both it and it plus 6 lie in 0x30..0x3F;
// the carry of a byte from 0xFA up spoils only the byte after one that is no digit anyway.
bool SevenDigitsAt(const char* digits) {
  if constexpr (std::endian::native != std::endian::little) return SevenDigits(digits, digits + 8);
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  uint64_t word;
  std::memcpy(&word, digits, sizeof word);
  const uint64_t off = ((word & (kOnes * 0xF0)) ^ (kOnes * 0x30)) | (((word + kOnes * 6) & (kOnes * 0xF0)) ^ (kOnes * 0x30));
  return (off & 0x00FFFFFFFFFFFFFFull) == 0 && (off >> 56) != 0;
}

// The bytes of a block that the short-line pass looks at, one bit each, the first byte lowest.
struct BlockMarks {
  uint64_t lineFeeds = 0;
  uint64_t tools = 0;     // 'T'
  uint64_t specials = 0;  // 'M' and '('
};

// The marks of [at, at + n), n at most kBlock.
BlockMarks MarksOf(const char* at, size_t n) {
  BlockMarks marks;
  for (size_t i = 0; i < n; ++i) {
    const uint64_t bit = uint64_t{1} << i;
    if (at[i] == '\n') marks.lineFeeds |= bit;
    if (at[i] == 'T') marks.tools |= bit;
    if (at[i] == 'M' || at[i] == '(') marks.specials |= bit;
  }
  return marks;
}

// The same for a whole block, 16 bytes at a time where the machine can compare them at once.
// M codes and parentheses are rare: one test tells whether the block holds any, and only then
// are they marked one by one.
BlockMarks BlockMarksOf(const char* at) {
#if defined(__SSE2__)
  BlockMarks marks;
  const auto bits = [](__m128i hits, size_t shift) {
    return uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(hits))} << shift;
  };
  const auto specials = [](__m128i v) {
    return _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('M')), _mm_cmpeq_epi8(v, _mm_set1_epi8('(')));
  };
  __m128i any = _mm_setzero_si128();
  for (size_t i = 0; i < kBlock; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + i));
    marks.lineFeeds |= bits(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n')), i);
    marks.tools |= bits(_mm_cmpeq_epi8(v, _mm_set1_epi8('T')), i);
    any = _mm_or_si128(any, specials(v));
  }
  if (_mm_movemask_epi8(any)) {
    for (size_t i = 0; i < kBlock; i += 16)
      marks.specials |= bits(specials(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at + i))), i);
  }
  return marks;
#else
  return MarksOf(at, kBlock);
#endif
}

#if TALMIRO_FILTER_AVX2
// The same 32 bytes at a time.
[[gnu::target("avx2")]] BlockMarks Avx2BlockMarksOf(const char* at) {
  BlockMarks marks;
  const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 32));
  const __m256i lineFeed = _mm256_set1_epi8('\n');
  const __m256i tool = _mm256_set1_epi8('T');
  const __m256i m = _mm256_set1_epi8('M');
  const __m256i paren = _mm256_set1_epi8('(');
  marks.lineFeeds = uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, lineFeed)))} |
                    uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, lineFeed)))} << 32;
  marks.tools = uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, tool)))} |
                uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, tool)))} << 32;
  const __m256i lowSpecials = _mm256_or_si256(_mm256_cmpeq_epi8(low, m), _mm256_cmpeq_epi8(low, paren));
  const __m256i highSpecials = _mm256_or_si256(_mm256_cmpeq_epi8(high, m), _mm256_cmpeq_epi8(high, paren));
  if (!_mm256_testz_si256(_mm256_or_si256(lowSpecials, highSpecials), _mm256_or_si256(lowSpecials, highSpecials))) {
    marks.specials = uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(lowSpecials))} |
                     uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(highSpecials))} << 32;
  }
  return marks;
}
#endif

// Writes the lines from `start` (where a piece starts) on that are pieces of their own (line
// feed included, at most a piece long) and hold no tool change code, as the piece filter
// writes them, and stops before the first line that is not (a long line, "M268" or "M269",
// the last line of the text without its line feed yet). Returns where that line starts.
// The text goes a block at a time; only a block with an M code or a parenthesis is looked at
// byte by byte. Nothing is copied twice: the text waits until a tool code or the end needs it,
// and a line that turns out to need the piece filter only takes the output back to where it
// starts.
template <BlockMarks (*kMarksOf)(const char*)>
size_t WriteShortLinesWith(std::string_view text, size_t start, char*& out) {
  const char* const s = text.data();
  const size_t n = text.size();
  size_t from = start;  // the text up to here is written up to o
  char* o = out;
  // The same at the start of the current line, and where the line starts.
  size_t lineFrom = start;
  char* lineOut = out;
  size_t line = start;
  bool verbatim = false;  // the current line holds a parenthesis: it is written unchanged
  // Shortens the tool codes at the 'T's of `tools`; a code before the start of the current
  // line is part of the state there. A 'T' in a whole line has its line feed after it: fewer
  // than eight bytes after it in the text are no code, or a line that is not written here.
  const auto cut = [&](size_t base, uint64_t tools) {
    for (; tools; tools &= tools - 1) {
      const size_t t = base + static_cast<size_t>(std::countr_zero(tools));
      if (n - t > 8 && SevenDigitsAt(s + t + 1)) {
        o = CopyOver(o, s + from, t + 4 - from);
        from = t + 8;
      }
      const bool beforeLine = t < line;
      lineFrom = beforeLine ? from : lineFrom;
      lineOut = beforeLine ? o : lineOut;
    }
  };
  const auto endLine = [&](size_t lineFeed) {
    line = lineFeed + 1;
    lineFrom = from;
    lineOut = o;
    verbatim = false;
  };
  // A block with an M code or a parenthesis, byte by byte; false at a line for the piece filter.
  const auto takeSpecial = [&](size_t base, const BlockMarks& marks) {
    for (uint64_t all = marks.lineFeeds | marks.tools | marks.specials; all; all &= all - 1) {
      const size_t at = base + static_cast<size_t>(std::countr_zero(all));
      switch (s[at]) {
        case '\n':
          if (at - line >= kPieceMax) return false;
          endLine(at);
          break;
        case 'T':
          if (!verbatim) cut(at, 1);
          break;
        case 'M':
          if (n - at < 4 || (s[at + 1] == '2' && s[at + 2] == '6' && (s[at + 3] == '8' || s[at + 3] == '9')))
            return false;
          break;
        default:  // '(': the codes already shortened on this line are taken back
          verbatim = true;
          from = lineFrom;
          o = lineOut;
          break;
      }
    }
    return true;
  };
  for (size_t at = start; at < n && at - line < kPieceMax; at += kBlock) {
    const size_t size = std::min(kBlock, n - at);
    const BlockMarks marks = size == kBlock ? kMarksOf(s + at) : MarksOf(s + at, size);
    if (marks.specials || verbatim) {
      if (!takeSpecial(at, marks)) break;
      continue;
    }
    // The last line feed of the block starts the line that goes on into the next block: its
    // state is that after the tool codes before it (set as they are cut, without a branch).
    const uint64_t lineFeeds = marks.lineFeeds;
    if (lineFeeds) {
      // Only the first line feed of a block can end a long line.
      if (at + static_cast<size_t>(std::countr_zero(lineFeeds)) - line >= kPieceMax) break;
      line = at + static_cast<size_t>(64 - std::countl_zero(lineFeeds));
      lineFrom = from;
      lineOut = o;
    }
    cut(at, marks.tools);
  }
  out = CopyOver(lineOut, s + lineFrom, line - lineFrom);
  return line;
}

using ShortLinesPass = size_t (*)(std::string_view text, size_t start, char*& out);

size_t WriteShortLines(std::string_view text, size_t start, char*& out) {
  return WriteShortLinesWith<BlockMarksOf>(text, start, out);
}

#if TALMIRO_FILTER_AVX2
// Built for AVX2 as a whole, the block scan inlined.
[[gnu::target("avx2"), gnu::flatten]] size_t Avx2WriteShortLines(std::string_view text, size_t start, char*& out) {
  return WriteShortLinesWith<Avx2BlockMarksOf>(text, start, out);
}
#endif

ShortLinesPass ShortLinesPassFor(BlockScan scan) {
#if TALMIRO_FILTER_AVX2
  if (scan == BlockScan::kFastest && __builtin_cpu_supports("avx2")) return Avx2WriteShortLines;
#endif
  static_cast<void>(scan);
  return WriteShortLines;
}

// Filters the pieces at the start of `text` into `out`, which moves past what is written, and
// returns how much of the text they took. What is left is less than a piece without a line
// feed, which waits for more text unless the text is `final`.
size_t FilterText(std::string_view text, bool final, ShortLinesPass shortLines, bool& skipping, char*& out) {
  size_t at = 0;
  for (;;) {
    if (!skipping) at = shortLines(text, at, out);
    const size_t left = text.size() - at;
    if (left == 0) return at;
    const size_t window = std::min(left, kPieceMax);
    const void* lf = std::memchr(text.data() + at, '\n', window);
    if (!lf && window < kPieceMax && !final) return at;
    const size_t length = lf ? static_cast<size_t>(static_cast<const char*>(lf) - (text.data() + at)) + 1 : window;
    FilterPiece(text.substr(at, length), skipping, out);
    at += length;
  }
}

// The CRs of [at, at + n), one bit each, the first byte lowest; n is at most kBlock.
uint64_t CarriageReturnsOf(const char* at, size_t n) {
#if defined(__SSE2__)
  if (n == kBlock) {
    uint64_t marks = 0;
    for (size_t i = 0; i < kBlock; i += 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + i));
      marks |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('\r'))))} << i;
    }
    return marks;
  }
#endif
  uint64_t marks = 0;
  for (size_t i = 0; i < n; ++i) marks |= uint64_t{at[i] == '\r'} << i;
  return marks;
}

// Reads a file opened in binary mode as the text-mode line reader would: CR LF becomes LF.
// The chunks are read into one buffer, so a file without CRs is never copied in memory; from
// the first CR of a chunk on, the rest is moved aside and copied back without the CR of each
// CR LF.
class TextReader {
 public:
  explicit TextReader(platform::File& file)
      : file_(file), buffer_(std::make_unique<char[]>(kTextCapacity + kSlack)) {}

  // The text read and translated that is not taken yet.
  std::string_view text() const { return {buffer_.get() + begin_, settled_ - begin_}; }
  // The whole file is read: text() is the last of it.
  bool ended() const { return eof_; }
  void Take(size_t n) { begin_ += n; }
  bool failed() const { return failed_; }

  // Reads the next chunk after what is left of the text.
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
    DropCrsOfCrLfs();
  }

 private:
  // Drops the CR of each CR LF in [settled_, size_); a CR that ends the chunk waits for the
  // next one unless the file ends there.
  void DropCrsOfCrLfs() {
    char* const first = static_cast<char*>(std::memchr(buffer_.get() + settled_, '\r', size_ - settled_));
    if (!first) {
      settled_ = size_;
      return;
    }
    const size_t size = static_cast<size_t>(buffer_.get() + size_ - first);
    if (!aside_) aside_ = std::make_unique<char[]>(kTextCapacity + kSlack);
    const char* const from = aside_.get();
    std::memcpy(aside_.get(), first, size);
    // The text from `first` on is aside: the copies back may run ahead of what they need.
    char* write = first;
    size_t run = 0;  // the next byte to copy back
    for (size_t at = 0; at < size; at += kBlock) {
      for (uint64_t crs = CarriageReturnsOf(from + at, std::min(kBlock, size - at)); crs; crs &= crs - 1) {
        const size_t cr = at + static_cast<size_t>(std::countr_zero(crs));
        if (cr + 1 == size || from[cr + 1] != '\n') continue;
        write = CopyOver(write, from + run, cr - run);
        run = cr + 1;
      }
    }
    write = CopyOver(write, from + run, size - run);
    size_ = static_cast<size_t>(write - buffer_.get());
    settled_ = from[size - 1] == '\r' && !eof_ ? size_ - 1 : size_;
  }

  platform::File& file_;
  std::unique_ptr<char[]> buffer_;
  std::unique_ptr<char[]> aside_;  // the text after the first CR of a chunk
  size_t size_ = 0;     // bytes in the buffer
  size_t settled_ = 0;  // bytes whose translation is final
  size_t begin_ = 0;    // the next piece starts here
  bool eof_ = false;
  bool failed_ = false;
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
  const size_t size = out.size();
  out.resize(size + piece.size());
  char* end = out.data() + size;
  const bool written = FilterPiece(piece, skipping, end);
  out.resize(static_cast<size_t>(end - out.data()));
  return written;
}

int CopyPartProgram(std::string_view source, std::string_view target, BlockScan scan) {
  platform::File in = platform::File::Open(source, "rb");
  if (!in) {
    ui::CurrentUi().Message(Format("Read File Open Error : \n%s ", std::string(source).c_str()));
    return 0;
  }
  // A target that is not there yet (the preparation has just cleared the work folder) is
  // written under its own name and removed again if the copy fails; one that is there is
  // replaced only by a complete copy.
  platform::AtomicFile out;
  if (!out.Begin(target, true, platform::AtomicFile::NewTarget::kDirect)) return 0;

  WaitCursor wait;
  TextReader reader(in);
  // The output of one chunk's text is never longer than the text.
  const auto buffer = std::make_unique_for_overwrite<char[]>(kTextCapacity + kSlack);
  const ShortLinesPass shortLines = ShortLinesPassFor(scan);
  bool skipping = false;
  do {
    reader.Fill();
    char* end = buffer.get();
    reader.Take(FilterText(reader.text(), reader.ended(), shortLines, skipping, end));
    if (end != buffer.get() && !out.file().WriteExact(buffer.get(), static_cast<size_t>(end - buffer.get())))
      return 0;
  } while (!reader.ended());
  if (reader.failed()) return 0;
  return out.Commit() ? 1 : 0;
}

}  // namespace talmiro::run
