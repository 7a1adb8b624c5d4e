/*
 * Turns NC text into drawing steps in one pass. ReadPartProgram cuts the text into lines and hands
 * them in order to Reader, which splits a line into address words and appends the steps it makes.
 * Position, tool, motion and absolute or incremental mode stay in Reader from line to line, so
 * what a line means depends on the ones before it. Reading stops at an end code or at the step
 * limit; Take then moves the finished program out, so it comes last.
 */
#include "drawing/part_program.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "base/format.h"

namespace talmiro::drawing {
namespace {

// Coordinates beyond a kilometre are not a sheet-metal part's.
constexpr double kFarthest = 1e6;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// The text is a view into the line being read, so a Word must not outlive that line. It leaves out
// the sign: `X-12.50` gives letter X, text 12.50 and value -12.5.
struct Word {
  char letter;
  std::string_view text;  // the number as written
  double value;
};

// The address words of a line; comments in parentheses and after ';' are left out.
void SplitWords(std::string_view line, std::vector<Word>& words) {
  words.clear();
  size_t i = 0;
  while (i < line.size()) {
    const char c = Upper(line[i]);
    if (c == ';') break;
    if (c == '(') {
      const size_t close = line.find(')', i);
      if (close == std::string_view::npos) break;
      i = close + 1;
      continue;
    }
    if (c < 'A' || c > 'Z') {
      ++i;
      continue;
    }
    size_t j = i + 1;
    bool negative = false;
    if (j < line.size() && (line[j] == '+' || line[j] == '-')) negative = line[j++] == '-';
    const size_t digits = j;
    while (j < line.size() && (IsDigit(line[j]) || line[j] == '.')) ++j;
    // A letter without a number is dropped, so a word's text is not empty later on.
    if (j == digits) {
      i = j;
      continue;
    }
    const std::string_view number = line.substr(digits, j - digits);
    double value = 0;
    std::string_view parsed = number;
    if (!parsed.empty() && parsed.front() == '.') {
      // from_chars takes no number without a leading digit.
      static thread_local std::string withZero;
      withZero = "0";
      withZero += parsed;
      std::from_chars(withZero.data(), withZero.data() + withZero.size(), value);
    } else {
      std::from_chars(parsed.data(), parsed.data() + parsed.size(), value);
    }
    words.push_back({c, number, negative ? -value : value});
    i = j;
  }
}

// Compares by value, so M2 and M02 both match 2, while a code written with a point, such as G92.1,
// matches nothing.
bool HasCode(const std::vector<Word>& words, char letter, int code) {
  for (const Word& w : words)
    if (w.letter == letter && w.text.find('.') == std::string_view::npos && w.value == code) return true;
  return false;
}

// The station a T word names.
int ToolNumber(std::string_view digits) {
  if (digits.size() == 7) digits = digits.substr(0, 3);
  int number = 0;
  for (char d : digits) {
    if (!IsDigit(d)) return -1;
    number = number * 10 + (d - '0');
    // Checked after each digit, so a long run of digits is refused before the int can overflow.
    if (number > 9999) return -1;
  }
  return number;
}

class Reader {
 public:
  explicit Reader(bool laser) : laser_(laser) {}

  void Line(std::string_view line, size_t number) {
    SplitWords(line, words_);
    if (words_.empty()) return;
    // Tested before any word is used: a position on the line with the end code is not drawn.
    if (HasCode(words_, 'M', 30) || HasCode(words_, 'M', 2)) {
      ended_ = true;
      return;
    }
    if (HasCode(words_, 'G', 92)) return;
    std::optional<double> x, y, i, j;
    bool noHit = false;
    // The words are gathered first and the move is made after the loop, so `X10 G91` is
    // incremental too. Of a repeated X the last value counts.
    for (const Word& w : words_) {
      switch (w.letter) {
        case 'G':
          if (w.text.find('.') != std::string_view::npos) break;
          if (w.value == 90) incremental_ = false;
          else if (w.value == 91) incremental_ = true;
          else if (w.value == 70) noHit = true;
          else if (w.value >= 0 && w.value <= 3) motion_ = static_cast<int>(w.value);
          break;
        case 'T': {
          const int tool = ToolNumber(w.text);
          if (tool < 0) {
            Warn(Format("Line %zu: tool T%.*s cannot be read", number, static_cast<int>(w.text.size()), w.text.data()));
          } else if (tool != tool_) {
            // The first tool is not counted as a change. T201, T202, T201 gives three tool change
            // steps, two entries in tools and a toolChanges of 2.
            if (tool_ != 0) ++program_.toolChanges;
            tool_ = tool;
            if (std::find(program_.tools.begin(), program_.tools.end(), tool) == program_.tools.end())
              program_.tools.push_back(tool);
            ProgramStep step;
            step.kind = ProgramStep::Kind::kToolChange;
            step.tool = tool;
            // Added while the words are still being read, so in `T201X10Y10` the change lies at
            // the old position and comes before the hit.
            step.from = step.to = position_;
            step.line = number;
            Add(step);
          }
          break;
        }
        case 'X': x = w.value; break;
        case 'Y': y = w.value; break;
        case 'I': i = w.value; break;
        case 'J': j = w.value; break;
        default: break;
      }
    }
    if (!x && !y) return;
    for (const std::optional<double>* v : {&x, &y, &i, &j}) {
      if (*v && !(std::fabs(**v) < kFarthest)) {
        Warn(Format("Line %zu: a position beyond reach is left out", number));
        return;
      }
    }
    const Point from = position_;
    Point to = from;
    if (incremental_) {
      to.x += x.value_or(0);
      to.y += y.value_or(0);
    } else {
      if (x) to.x = *x;
      if (y) to.y = *y;
    }
    // An incremental sum can pass the limit although both parts are within it, as 900000 + 200000
    // does. position_ is left as it was, so the next incremental move starts from the last
    // accepted point.
    if (!(std::fabs(to.x) < kFarthest && std::fabs(to.y) < kFarthest)) {
      Warn(Format("Line %zu: a position beyond reach is left out", number));
      return;
    }
    // Comes before the G70 test: a move without a hit still sets the start of the next move and
    // counts for the extent.
    position_ = to;
    program_.positions.Add(to);

    ProgramStep step;
    step.tool = tool_;
    step.from = from;
    step.to = to;
    step.line = number;
    if (!laser_) {
      if (noHit) return;
      step.kind = ProgramStep::Kind::kHit;
      if (tool_ == 0 && !warnedNoTool_) {
        warnedNoTool_ = true;
        Warn(Format("Line %zu: a hit before any tool", number));
      }
      Add(step);
      return;
    }
    if (motion_ == 0) {
      step.kind = ProgramStep::Kind::kRapid;
    } else if (motion_ == 1) {
      step.kind = ProgramStep::Kind::kLine;
    } else if (i || j) {
      step.kind = ProgramStep::Kind::kArc;
      step.centre = {from.x + i.value_or(0), from.y + j.value_or(0)};
      step.ccw = motion_ == 3;
      const double r = std::hypot(from.x - step.centre.x, from.y - step.centre.y);
      // Takes in the whole circle, not just the arc swept, so the extent may come out larger than
      // the cut.
      program_.positions.Add(Point{step.centre.x - r, step.centre.y - r});
      program_.positions.Add(Point{step.centre.x + r, step.centre.y + r});
    } else {
      Warn(Format("Line %zu: an arc without its centre is drawn as a line", number));
      step.kind = ProgramStep::Kind::kLine;
    }
    Add(step);
  }

  bool Full() const { return ended_ || program_.steps.size() >= kMaxProgramSteps; }
  bool Cut() const { return program_.steps.size() >= kMaxProgramSteps; }
  PartProgram Take() {
    if (Cut()) Warn(Format("The program is drawn up to its first %zu steps", kMaxProgramSteps));
    return std::move(program_);
  }

 private:
  void Add(const ProgramStep& step) {
    // Full is asked only between lines, and one line can add both a tool change and a move, so the
    // limit is kept here as well.
    if (program_.steps.size() < kMaxProgramSteps) program_.steps.push_back(step);
  }
  void Warn(std::string text) {
    if (program_.warnings.size() < 20) program_.warnings.push_back(std::move(text));
  }

  bool laser_;
  PartProgram program_;
  std::vector<Word> words_;
  Point position_;
  bool incremental_ = false;
  int motion_ = 0;
  int tool_ = 0;
  bool ended_ = false;
  bool warnedNoTool_ = false;
};

}  // namespace

PartProgram ReadPartProgram(std::string_view text, bool laser) {
  Reader reader(laser);
  size_t number = 0;
  size_t start = 0;
  while (start < text.size() && !reader.Full()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Blank lines are counted too, so the numbers in steps and warnings match the text.
    reader.Line(line, ++number);
    start = end + 1;
  }
  return reader.Take();
}

}  // namespace talmiro::drawing
