/*
 * Converts outline text into line and arc elements whose coordinates are integers of 1/10000 mm.
 * Each line loses its comment, is split into words and has all words after the first converted to
 * numbers; the first word and the number count then select the element. Parsing stops at the first
 * bad line with its message in `error`, and the elements gathered before it stay in the vector, so
 * the return value must be checked.
 */
#include "tools/outline_text.h"

#include <charconv>
#include <cmath>

#include "base/format.h"

namespace talmiro::tools {
namespace {

constexpr double kLimitMm = 100000.0;  // 100 m: beyond any tool, within int32 outline units

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// from_chars also accepts "inf" and "nan", hence the finite test; the limit holds for angles as
// well as lengths.
bool Number(std::string_view word, double& value) {
  const char* end = word.data() + word.size();
  const auto [ptr, ec] = std::from_chars(word.data(), end, value);
  return ec == std::errc() && ptr == end && std::isfinite(value) && std::fabs(value) <= kLimitMm;
}

int32_t Units(double mm) { return static_cast<int32_t>(std::llround(mm * 10000.0)); }

}  // namespace

bool ParseOutlineText(std::string_view text, std::vector<OutlineElement>& elements, std::string& error) {
  elements.clear();
  int number = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    // Words splits at blanks and tabs alone, so a carriage return left here would stick to the
    // last number and make it malformed.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<std::string_view> words = Words(line);
    if (words.empty()) continue;
    std::vector<double> values;
    for (size_t i = 1; i < words.size(); ++i) {
      double value = 0;
      if (!Number(words[i], value)) {
        error = Format("Line %d: \"%s\" is not a number of millimetres or degrees", number, std::string(words[i]).c_str());
        return false;
      }
      values.push_back(value);
    }
    OutlineElement e;
    if (words[0] == "LINE" && values.size() == 4) {
      e.type = kOutlineLine;
      e.values = {Units(values[0]), Units(values[1]), Units(values[2]), Units(values[3]), 0, 0, 0};
    } else if (words[0] == "ARC" && values.size() == 5 && values[2] > 0) {
      const double r = values[2];
      const double a1 = values[3] * M_PI / 180.0;
      const double a2 = values[4] * M_PI / 180.0;
      e.type = kOutlineArc;
      // The end points are stored relative to the centre: ARC 10 20 5 0 90 gives 100000, 200000,
      // 50000, 0, 0, 50000, 50000.
      e.values = {Units(values[0]), Units(values[1]), Units(r * std::cos(a1)), Units(r * std::sin(a1)),
                  Units(r * std::cos(a2)), Units(r * std::sin(a2)), Units(r)};
    } else {
      error = Format("Line %d: expected LINE x1 y1 x2 y2 or ARC cx cy r a1 a2", number);
      return false;
    }
    if (elements.size() == static_cast<size_t>(kMaxOutlineElements)) {
      error = Format("Line %d: an outline holds at most %d elements", number, kMaxOutlineElements);
      return false;
    }
    elements.push_back(e);
  }
  if (elements.empty()) {
    error = "The outline has no elements";
    return false;
  }
  return true;
}

}  // namespace talmiro::tools
