#include "base/format.h"

#include <clocale>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace talmiro {
namespace {

// One conversion of the format, as snprintf would see it on its own.
struct Conversion {
  char text[32];  // "%", flags, width, precision, length and conversion, NUL-terminated
  size_t size = 0;
  bool tooLong = false;
  void Add(char c) {
    if (size + 1 < sizeof text) {
      text[size++] = c;
      text[size] = '\0';
    } else {
      tooLong = true;
    }
  }
  void AddNumber(int value) {
    char digits[16];
    const int n = std::snprintf(digits, sizeof digits, "%d", value);
    for (int i = 0; i < n; ++i) Add(digits[i]);
  }
};

enum class Length { kNone, kChar, kShort, kLong, kLongLong, kMax, kSize, kPtrdiff, kLongDouble };

// snprintf of one conversion appended to `out`. The conversion text is built from the
// caller's format, which the compiler has checked against its arguments.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
template <typename T>
void Append(std::string& out, const Conversion& piece, T value) {
  char small[128];
  const int n = std::snprintf(small, sizeof small, piece.text, value);
  if (n < 0) return;
  if (static_cast<size_t>(n) < sizeof small) {
    out.append(small, static_cast<size_t>(n));
    return;
  }
  const size_t at = out.size();
  out.resize(at + static_cast<size_t>(n) + 1);
  std::snprintf(out.data() + at, static_cast<size_t>(n) + 1, piece.text, value);
  out.resize(at + static_cast<size_t>(n));
}
#pragma GCC diagnostic pop

// A floating conversion written with '.' whatever LC_NUMERIC says: the piece holds at most one
// decimal point (the grouping flag is not taken), which is put back as '.'.
template <typename T>
void AppendFloating(std::string& out, const Conversion& piece, T value) {
  const size_t at = out.size();
  Append(out, piece, value);
  const char* point = std::localeconv()->decimal_point;
  if (point == nullptr || std::strcmp(point, ".") == 0 || point[0] == '\0') return;
  const size_t found = out.find(point, at);
  if (found != std::string::npos) out.replace(found, std::strlen(point), ".");
}

void AppendSigned(std::string& out, const Conversion& piece, Length length, va_list& args) {
  switch (length) {
    case Length::kLong: return Append(out, piece, va_arg(args, long));
    case Length::kLongLong: return Append(out, piece, va_arg(args, long long));
    case Length::kMax: return Append(out, piece, va_arg(args, intmax_t));
    case Length::kSize: return Append(out, piece, va_arg(args, ptrdiff_t));
    case Length::kPtrdiff: return Append(out, piece, va_arg(args, ptrdiff_t));
    default: return Append(out, piece, va_arg(args, int));
  }
}

void AppendUnsigned(std::string& out, const Conversion& piece, Length length, va_list& args) {
  switch (length) {
    case Length::kLong: return Append(out, piece, va_arg(args, unsigned long));
    case Length::kLongLong: return Append(out, piece, va_arg(args, unsigned long long));
    case Length::kMax: return Append(out, piece, va_arg(args, uintmax_t));
    case Length::kSize: return Append(out, piece, va_arg(args, size_t));
    case Length::kPtrdiff: return Append(out, piece, va_arg(args, size_t));
    default: return Append(out, piece, va_arg(args, unsigned));
  }
}

bool IsFlag(char c) { return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads one conversion after its '%' and appends its text; returns the character after it.
const char* Convert(const char* p, std::string& out, va_list& args) {
  Conversion piece;
  piece.Add('%');
  for (; IsFlag(*p); ++p) piece.Add(*p);
  if (*p == '*') {
    piece.AddNumber(va_arg(args, int));
    ++p;
  } else {
    for (; IsDigit(*p); ++p) piece.Add(*p);
  }
  if (*p == '.') {
    piece.Add(*p++);
    if (*p == '*') {
      piece.AddNumber(va_arg(args, int));
      ++p;
    } else {
      for (; IsDigit(*p); ++p) piece.Add(*p);
    }
  }
  Length length = Length::kNone;
  for (bool more = true; more;) {
    switch (*p) {
      case 'h': length = length == Length::kShort ? Length::kChar : Length::kShort; break;
      case 'l': length = length == Length::kLong ? Length::kLongLong : Length::kLong; break;
      case 'j': length = Length::kMax; break;
      case 'z': length = Length::kSize; break;
      case 't': length = Length::kPtrdiff; break;
      case 'L': length = Length::kLongDouble; break;
      default: more = false; continue;
    }
    piece.Add(*p++);
  }
  const char conversion = *p;
  if (conversion == '\0') return p;
  piece.Add(conversion);
  ++p;
  if (piece.tooLong) return p;
  switch (conversion) {
    case 'd':
    case 'i': AppendSigned(out, piece, length, args); break;
    case 'o':
    case 'u':
    case 'x':
    case 'X': AppendUnsigned(out, piece, length, args); break;
    case 'c': Append(out, piece, va_arg(args, int)); break;
    case 's': Append(out, piece, va_arg(args, const char*)); break;
    case 'p': Append(out, piece, va_arg(args, void*)); break;
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
    case 'a':
    case 'A':
      if (length == Length::kLongDouble) {
        AppendFloating(out, piece, va_arg(args, long double));
      } else {
        AppendFloating(out, piece, va_arg(args, double));
      }
      break;
    case '%': out.push_back('%'); break;
    default: break;  // %n and unknown conversions write nothing
  }
  return p;
}

// What vsnprintf writes, in one call: right as it stands whenever the locale's decimal point
// is '.', which is the case outside the desktop program's first moments.
__attribute__((format(printf, 1, 0))) std::string FormatWithCLibrary(const char* fmt, va_list& args) {
  char small[256];
  va_list again;
  va_copy(again, args);
  const int n = std::vsnprintf(small, sizeof small, fmt, args);
  std::string out;
  if (n >= 0 && static_cast<size_t>(n) < sizeof small) {
    out.assign(small, static_cast<size_t>(n));
  } else if (n >= 0) {
    out.resize(static_cast<size_t>(n) + 1);
    std::vsnprintf(out.data(), out.size(), fmt, again);
    out.resize(static_cast<size_t>(n));
  }
  va_end(again);
  return out;
}

// The literal text copied and each conversion formatted on its own, so that floating numbers
// can be given '.' as their decimal point.
std::string FormatEachConversion(const char* fmt, va_list& args) {
  std::string out;
  const char* p = fmt;
  while (*p != '\0') {
    const char* percent = std::strchr(p, '%');
    if (percent == nullptr) {
      out.append(p);
      break;
    }
    out.append(p, static_cast<size_t>(percent - p));
    p = Convert(percent + 1, out, args);
  }
  return out;
}

bool DecimalPointIsDot() {
  const char* point = std::localeconv()->decimal_point;
  return point != nullptr && point[0] == '.' && point[1] == '\0';
}

}  // namespace

// The files the system writes are the same under every locale a toolkit may have set.
std::string Format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::string out = DecimalPointIsDot() ? FormatWithCLibrary(fmt, args) : FormatEachConversion(fmt, args);
  va_end(args);
  return out;
}

}  // namespace talmiro
