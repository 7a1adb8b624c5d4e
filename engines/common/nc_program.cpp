/*
 * Rewrites the text of a part program so that it runs at its place on a sheet. ReadPartCode
 * collects the lines and the lowest X and Y they reach; both Append functions hand that PartCode
 * to PlaceCode, which cuts each line into segments, recomputes the coordinate words and joins the
 * rest back unchanged. Reading, placing and the search for repeated hits follow the program
 * through the same Motion, so a change in how it tracks positions affects all three.
 */
#include "common/nc_program.h"

#include <algorithm>
#include <optional>

#include "base/ascii.h"
#include "base/format.h"
#include "entry/thickness.h"
#include "platform/file.h"

namespace talmiro::engines {
namespace {

constexpr size_t kLineMax = 4096;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return AsciiUpper(c) >= 'A' && AsciiUpper(c) <= 'Z'; }

// A line cut into address words ("X12.5") and the text between them (blanks, comments).
struct Segment {
  char letter = 0;  // 0: plain text
  // For a word, the number as written, sign included, so that an untouched G01 goes out again with
  // its zero.
  std::string text;
  double value = 0;
};

// A word is a letter, an optional sign and at least one digit or point, with no blank between; a
// letter without a number stays plain text. "G01 X-5.5(A1)" gives G "01", a blank, X "-5.5" and
// "(A1)".
std::vector<Segment> Split(std::string_view line) {
  std::vector<Segment> segments;
  size_t i = 0;
  auto plain = [&](std::string_view text) {
    if (!segments.empty() && segments.back().letter == 0) segments.back().text += text;
    else segments.push_back({0, std::string(text), 0});
  };
  while (i < line.size()) {
    const char c = line[i];
    // A comment is taken whole, so that letters and digits in it never count as words; an unclosed
    // one runs to the end of the line.
    if (c == '(') {
      const size_t close = line.find(')', i);
      const size_t end = close == std::string_view::npos ? line.size() : close + 1;
      plain(line.substr(i, end - i));
      i = end;
      continue;
    }
    if (IsLetter(c)) {
      size_t j = i + 1;
      if (j < line.size() && (line[j] == '+' || line[j] == '-')) ++j;
      const size_t digits = j;
      while (j < line.size() && (IsDigit(line[j]) || line[j] == '.')) ++j;
      if (j > digits) {
        const std::string_view number = line.substr(i + 1, j - i - 1);
        segments.push_back({AsciiUpper(c), std::string(number), entry::ReadDecimal(number)});
        i = j;
        continue;
      }
    }
    plain(line.substr(i, 1));
    ++i;
  }
  return segments;
}

// Compares the value, so G02 and G2 both match 2; a number with a decimal point matches no code.
bool HasCode(const std::vector<Segment>& segments, char letter, int code) {
  for (const Segment& s : segments)
    if (s.letter == letter && s.text.find('.') == std::string::npos && s.value == code) return true;
  return false;
}

// The positions a program reaches, line by line.
struct Motion {
  bool incremental = false;
  std::optional<double> x, y;

  // Applies a line; returns the words it carried.
  void Apply(const std::vector<Segment>& segments, std::optional<double>& dx, std::optional<double>& dy) {
    // The mode stays in force for the following lines. With both codes on one line G90 wins,
    // because it is tested last.
    if (HasCode(segments, 'G', 91)) incremental = true;
    if (HasCode(segments, 'G', 90)) incremental = false;
    dx.reset();
    dy.reset();
    for (const Segment& s : segments) {
      if (s.letter == 'X') dx = s.value;
      if (s.letter == 'Y') dy = s.value;
    }
    // x and y hold the absolute position, dx and dy the words as written: G91 X5 after X10 leaves
    // dx 5 and x 15. An incremental move before any known position counts from 0.
    if (dx) x = incremental ? x.value_or(0) + *dx : *dx;
    if (dy) y = incremental ? y.value_or(0) + *dy : *dy;
  }
};

std::string NcWord(char letter, double value);

std::string Words(char a, std::optional<double> va, char b, std::optional<double> vb) {
  std::string text;
  if (va) text += NcWord(a, *va);
  if (va && vb) text += ' ';
  if (vb) text += NcWord(b, *vb);
  return text;
}

void TrimBlanks(std::string& text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
}

std::string NcWord(char letter, double value) { return letter + NcNumber(value); }

std::optional<double> Flip(std::optional<double> v, bool mirrored) {
  return v && mirrored ? std::optional<double>(-*v) : v;
}

// Call it with a turn or a mirror, not both: the turned branches for incremental moves and arc
// centres do not look at the mirror. A rotation other than 90 places the code unturned.
void PlaceCode(const PartCode& code, double x, double y, int rotation, double height, const Mirror& mirror,
               std::string& out) {
  const bool turned = rotation == 90;
  Motion motion;
  for (const std::string& line : code.lines) {
    // Frame lines are skipped before they reach the motion, as in ReadPartCode, so both track the
    // same positions.
    if (IsFrameLine(line)) continue;
    const std::vector<Segment> segments = Split(line);
    std::optional<double> dx, dy;
    motion.Apply(segments, dx, dy);
    std::optional<double> i, j;
    for (const Segment& s : segments) {
      if (s.letter == 'I') i = s.value;
      if (s.letter == 'J') j = s.value;
    }

    // The words that replace the line's X/Y and I/J words, at the place of the first of each.
    std::string position;
    if (dx || dy) {
      if (motion.incremental) {
        // The quarter turn sends (dx, dy) to (-dy, dx). Both words are written, since a lone X10
        // becomes X0 Y10.
        if (turned) position = "X" + NcNumber(-dy.value_or(0)) + " Y" + NcNumber(dx.value_or(0));
        else position = Words('X', Flip(dx, mirror.x), 'Y', Flip(dy, mirror.y));
      } else {
        double u = motion.x.value_or(code.minX) - code.minX;
        double v = motion.y.value_or(code.minY) - code.minY;
        if (mirror.x) u = mirror.width - u;
        if (mirror.y) v = mirror.height - v;
        // Each sheet axis now depends on the other part axis, so both words come from the tracked
        // position even if the line names one. With minima 0, height 50 and the part at (100,
        // 200), the point (10, 20) gives X = 100 + 50 - 20 = 130 and Y = 200 + 10 = 210.
        if (turned) position = "X" + NcNumber(x + height - v) + " Y" + NcNumber(y + u);
        else position = Words('X', dx ? std::optional<double>(x + u) : std::nullopt, 'Y',
                              dy ? std::optional<double>(y + v) : std::nullopt);
      }
    }
    std::string centre;
    if (i || j) {
      if (turned) centre = "I" + NcNumber(-j.value_or(0)) + " J" + NcNumber(i.value_or(0));
      else centre = Words('I', Flip(i, mirror.x), 'J', Flip(j, mirror.y));
    }

    std::string placed;
    bool positionDone = false;
    bool centreDone = false;
    for (const Segment& s : segments) {
      // The second word of a pair goes, and with it the blank before it.
      if (s.letter == 'X' || s.letter == 'Y') {
        if (positionDone) TrimBlanks(placed);
        else placed += position;
        positionDone = true;
      } else if (s.letter == 'I' || s.letter == 'J') {
        if (centreDone) TrimBlanks(placed);
        else placed += centre;
        centreDone = true;
      } else if (s.letter == 'G' && mirror.x != mirror.y && (HasCode({s}, 'G', 2) || HasCode({s}, 'G', 3))) {
        // One mirror turns a clockwise arc into a counter-clockwise one.
        placed += 'G';
        // Only the last digit changes, so G02 becomes G03 and G2 becomes G3. Both mirrors together
        // make a half turn, which keeps the direction.
        placed += s.text.substr(0, s.text.size() - 1) + (s.text.back() == '2' ? '3' : '2');
      } else if (s.letter != 0) {
        placed += s.letter;
        placed += s.text;
      } else {
        placed += s.text;
      }
    }
    out += placed;
    out += '\n';
  }
}

}  // namespace

// Incremental lines, and lines before both coordinates are known, are copied and not remembered as
// hits.
std::string WithoutRepeatedHits(std::string_view code) {
  std::string out;
  std::vector<std::string> seen;
  Motion motion;
  std::string tool;
  size_t pos = 0;
  while (pos < code.size()) {
    const size_t end = code.find('\n', pos);
    const std::string_view line = code.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    pos = end == std::string_view::npos ? code.size() : end + 1;
    const std::vector<Segment> segments = Split(line);
    std::string toolWord;
    for (const Segment& s : segments)
      if (s.letter == 'T') toolWord = "T" + s.text;
    if (!toolWord.empty()) tool = toolWord;
    std::optional<double> dx, dy;
    // Runs for dropped lines too, so that later lines with one coordinate still complete it from
    // the right position.
    motion.Apply(segments, dx, dy);
    if ((dx || dy) && !motion.incremental && motion.x && motion.y) {
      // The position is compared as NcNumber writes it, to three decimals: 10.0004 and 10 count as
      // the same place.
      const std::string key = tool + " " + NcNumber(*motion.x) + " " + NcNumber(*motion.y);
      if (std::find(seen.begin(), seen.end(), key) != seen.end()) {
        // The following lines may rely on this tool change, so it must outlive the dropped hit.
        if (!toolWord.empty()) out += toolWord + "\n";
        continue;
      }
      seen.push_back(key);
    }
    out += line;
    out += '\n';
  }
  return out;
}

std::string NcNumber(double value) {
  std::string text = Format("%.3f", value);
  while (!text.empty() && text.back() == '0') text.pop_back();
  // Removing the point after the zeros stops the trimming in time: "100.000" becomes "100." and
  // then "100".
  if (!text.empty() && text.back() == '.') text.pop_back();
  // A small negative value such as -0.0004 rounds to "-0.000" and would be left as "-0".
  if (text == "-0") text = "0";
  return text;
}

bool IsFrameLine(std::string_view line) {
  std::string_view trimmed = line;
  while (!trimmed.empty() && (trimmed.front() == ' ' || trimmed.front() == '\t')) trimmed.remove_prefix(1);
  while (!trimmed.empty() && (trimmed.back() == ' ' || trimmed.back() == '\t' || trimmed.back() == '\r'))
    trimmed.remove_suffix(1);
  if (trimmed == "%") return true;
  const std::vector<Segment> segments = Split(line);
  // One such code anywhere drops the whole line. A code inside a comment does not count, because
  // Split keeps comments as plain text.
  return HasCode(segments, 'M', 30) || HasCode(segments, 'M', 2) || HasCode(segments, 'G', 92);
}

bool ReadPartCode(std::string_view dosPath, PartCode& code) {
  code = PartCode();
  platform::File file = platform::File::Open(dosPath, "r");
  if (!file) return false;
  std::string line;
  Motion motion;
  bool haveX = false;
  bool haveY = false;
  while (file.GetLine(line, kLineMax)) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    // Frame lines are kept in the list and left out only when the code is placed; they do not
    // count for the minima.
    code.lines.push_back(line);
    if (IsFrameLine(line)) continue;
    std::optional<double> dx, dy;
    motion.Apply(Split(line), dx, dy);
    if (!dx && !dy) continue;
    if (motion.x) {
      // The first position sets the minimum, so a part lying wholly at positive coordinates does
      // not keep the initial 0.
      code.minX = haveX ? std::min(code.minX, *motion.x) : *motion.x;
      haveX = true;
    }
    if (motion.y) {
      code.minY = haveY ? std::min(code.minY, *motion.y) : *motion.y;
      haveY = true;
    }
  }
  // GetLine ends the loop at a failure as well as at the end of the file; after a failure the code
  // holds the lines read so far.
  if (file.Error()) return false;
  code.havePositions = haveX || haveY;
  return true;
}

void AppendPlacedCode(const PartCode& code, double x, double y, int rotation, double height,
                      std::string& out) {
  PlaceCode(code, x, y, rotation, height, Mirror(), out);
}

void AppendMirroredCode(const PartCode& code, double x, double y, const Mirror& mirror, std::string& out) {
  // With rotation 0 the height argument plays no part; the mirrored Y uses mirror.height itself.
  PlaceCode(code, x, y, 0, mirror.height, mirror, out);
}

}  // namespace talmiro::engines
