/*
 * Supplies the reading steps shared by the batch file readers: opening and closing with an error
 * text, taking lines, and cutting tokens, columns, numbers and comma fields out of them. Most of
 * the text functions return views into the caller's line, which are valid only until that line
 * changes. Number scanning rests on `Digits`, which holds large values at the 32-bit range instead
 * of failing.
 */
#include "batch/result_text.h"

#include <cerrno>
#include <limits>

#include "config/folder_paths.h"
#include "platform/file_system.h"
#include "suite/err_box_lib.h"

namespace talmiro::batch {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

size_t SkipBlanks(std::string_view text, size_t at) {
  while (at < text.size() && IsBlank(text[at])) ++at;
  return at;
}

// Digits from `at` with an optional sign, held at the 32-bit range; `end` is where they stop.
bool Digits(std::string_view text, size_t at, int32_t& value, size_t& end) {
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  int64_t v = 0;
  const size_t first = at;
  while (at < text.size() && IsDigit(text[at])) {
    // Growth stops once the value passes the 32-bit maximum, so `v` cannot overflow, but the
    // remaining digits are still consumed. "99999999999" stops at 9999999999 and is then held at
    // 2147483647.
    if (v <= std::numeric_limits<int32_t>::max()) v = v * 10 + (text[at] - '0');
    ++at;
  }
  end = at;
  if (at == first) return false;
  if (negative) v = -v;
  if (v > std::numeric_limits<int32_t>::max()) v = std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) v = std::numeric_limits<int32_t>::min();
  value = static_cast<int32_t>(v);
  return true;
}

}  // namespace

bool ResultLines::Raw(std::string& line, size_t limit) {
  if (!file_.GetLine(line, limit + 1)) return false;
  // A line that fills the limit without a newline was cut, and its rest is read and dropped;
  // otherwise it would come back as the next line and upset the counted sections.
  if (line.back() != '\n' && line.size() == limit) {
    std::string rest;
    while (file_.GetLine(rest, limit + 1) && rest.back() != '\n') {
    }
  }
  // Text from a zero byte on is dropped. This comes after the test for a cut line, which needs the
  // length as read.
  const size_t nul = line.find('\0');
  if (nul != std::string::npos) line.resize(nul);
  if (!line.empty() && line.back() == '\n') line.pop_back();
  return true;
}

bool ResultLines::Next(std::string& line, size_t limit) {
  while (Raw(line, limit)) {
    // A comment opens with "(" in the first column and closes on a line whose last character is
    // ")", which may be the same line. The state is a member, so it lasts between calls, and an
    // unclosed comment swallows the rest of the file.
    if (!inComment_) {
      if (line.empty()) continue;
      if (line[0] != '(') return true;
      inComment_ = true;
    }
    if (!line.empty() && line.back() == ')') inComment_ = false;
  }
  return false;
}

platform::File OpenResultFile(std::string_view baseName, std::string_view extension, std::string& path) {
  const std::string base = config::NsBatchPath(baseName);
  path = (base.empty() ? std::string(baseName) : base) + std::string(extension);
  if (base.empty()) {
    // No open was tried, so `errno` is set by hand to give the caller's error text a cause.
    errno = ENOENT;
    return {};
  }
  return platform::File::Open(path, "r");
}

bool CloseAfterReading(platform::File& file, const std::string& path, bool report) {
  // Asked before `Close`, which runs in either case. A read error counts as failure even if
  // closing works.
  const bool failed = file.Error();
  if (file.Close() && !failed) return true;
  if (failed && errno == 0) errno = EIO;
  if (report) suite::disp_error(platform::RtlErrorText(path));
  return false;
}

std::string WithText(std::string_view message, std::string_view text) {
  std::string out(message);
  if (const size_t at = out.find("%s"); at != std::string::npos) out.replace(at, 2, text);
  return out;
}

std::string VersionToken(std::string_view line) {
  const std::string_view token = FirstToken(line);
  return std::string(token.substr(0, 9));
}

std::string_view Columns(std::string_view line, size_t from, size_t width) {
  // `substr` throws when the start lies past the end, so a short line gives an empty view, which
  // the scanners read as 0.
  if (from >= line.size()) return {};
  return line.substr(from, width);
}

std::string_view FirstToken(std::string_view text) {
  const size_t begin = SkipBlanks(text, 0);
  size_t end = begin;
  while (end < text.size() && !IsBlank(text[end])) ++end;
  return text.substr(begin, end - begin);
}

std::string_view TrimTrailingBlanks(std::string_view text) {
  size_t end = text.size();
  while (end > 0 && IsBlank(text[end - 1])) --end;
  return text.substr(0, end);
}

bool ScanIntegers(std::string_view text, int32_t* values, size_t count) {
  size_t at = 0;
  for (size_t i = 0; i < count; ++i) values[i] = 0;
  for (size_t i = 0; i < count; ++i) {
    at = SkipBlanks(text, at);
    // Running out of text is no failure, and the values not reached stay 0: "12 5" with a count of
    // 4 gives 12, 5, 0, 0, while "12 x" fails.
    if (at >= text.size()) return true;
    if (!Digits(text, at, values[i], at)) return false;
  }
  return true;
}

bool ScanWidthInteger(std::string_view text, size_t width, int32_t& value) {
  value = 0;
  const size_t at = SkipBlanks(text, 0);
  if (at >= text.size()) return true;
  size_t end = 0;
  // The width counts from the first character that is not blank and includes a sign: "  12345678"
  // with width 6 gives 123456.
  return Digits(text.substr(at, width), 0, value, end);
}

int32_t LeadingInteger(std::string_view text, bool* hadDigits) {
  int32_t value = 0;
  size_t end = 0;
  // Text after the digits is ignored, so "12abc" gives 12; "abc" gives 0, and `hadDigits` tells it
  // from a real 0.
  const bool digits = Digits(text, SkipBlanks(text, 0), value, end);
  if (hadDigits) *hadDigits = digits;
  return digits ? value : 0;
}

const char* SplitFields(std::string_view line, const std::vector<const char*>& labels,
                        std::vector<std::string_view>& fields) {
  fields.clear();
  size_t at = 0;
  // The first label whose comma is missing is returned for the message. Two labels and "a,b,c,d"
  // give the fields a, b and c; what follows the next comma is ignored.
  for (const char* label : labels) {
    const size_t comma = line.find(',', at);
    if (comma == std::string_view::npos) return label;
    fields.push_back(line.substr(at, comma - at));
    at = comma + 1;
  }
  const size_t comma = line.find(',', at);
  fields.push_back(line.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at));
  return nullptr;
}

}  // namespace talmiro::batch
