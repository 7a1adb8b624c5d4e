/*
 * Converts tool stations between fixed-column text lines and _tools records. NsReadUtlFile picks
 * the tool lines, cuts each field by its column and turns reals into thousandths; UtlToolLine puts
 * the same fields back at the same columns, so a change of column or coding in one needs its
 * counterpart in the other. Both take the shape codes from kShapes, where a type is the position
 * plus one.
 */
#include "tools/utl_file.h"

#include <array>
#include <string>

#include "base/format.h"
#include "entry/thickness.h"
#include "platform/file.h"
#include "platform/text_lines.h"
#include "suite/err_box_lib.h"
#include "tools/special_tool_files.h"

namespace talmiro::tools {
namespace {

constexpr std::array<std::string_view, 15> kShapes{"RO", "SQ", "OB", "RE", "CP", "DD", "SD", "BR",
                                                    "RC", "SP", "TP", "SE", "KI", "CR", "TR"};

// The columns [first, first + width) of a line; whatever of them the line holds.
std::string_view Columns(std::string_view line, size_t first, size_t width) {
  // substr throws when the start lies beyond the end, so a line that stops early gives empty
  // fields instead.
  if (first >= line.size()) return {};
  return line.substr(first, width);
}

int IntAt(std::string_view line, size_t first, size_t width) { return LeadingInt(Columns(line, first, width)); }

// A real as the file's single-precision reading gives it, in thousandths.
int32_t ThousandthsAt(std::string_view line, size_t first, size_t width) {
  const float value = static_cast<float>(entry::ReadDecimal(Columns(line, first, width)));
  return entry::ThicknessFromFileValue(static_cast<double>(value));
}

// Shapes BR, SP, TP, SE and TR; reader and writer both ask here, so the name columns are used for
// the same types.
bool HasSpecialName(int type) { return type == 8 || type == 10 || type == 11 || type == 12 || type == 15; }

}  // namespace

std::string_view UtlShape(int type) {
  return type >= 1 && type <= 15 ? kShapes[static_cast<size_t>(type - 1)] : std::string_view();
}

int NsReadUtlFile(std::string_view path, int& count, UtlTools& tools) {
  count = 0;
  // Clears before opening, so a failed open leaves default records and a count of 0.
  for (config::_tools& tool : tools) tool = config::_tools();
  platform::File file = platform::File::Open(path, "r");
  if (!file) {
    suite::disp_error(Format("Fail to open .UTL file for reading: %s", std::string(path).c_str()));
    return 0;
  }
  bool fullReported = false;
  std::string line;
  while (platform::ReadWholeLine(file, line)) {
    if (LeadingInt(line) != 5) continue;
    const int type = IntAt(line, 19, 4);
    if (UtlShape(type).empty()) {
      suite::disp_error("NsReadUtlFile() - invalid tool type detected");
      continue;
    }
    // Stands after the type check, so bad types are still reported once the table is full.
    if (count == kMaxUtlTools) {
      if (!fullReported) {
        suite::disp_error(Format("NsReadUtlFile() - more than %d tools: the rest is left out", kMaxUtlTools));
        fullReported = true;
      }
      continue;
    }
    config::_tools& tool = tools[static_cast<size_t>(count)];
    tool.set_station(static_cast<int16_t>(IntAt(line, 7, 8)));
    // 1 gives 'A' (65), 12 gives 'L'.
    char sizeLetter = static_cast<char>(IntAt(line, 15, 4) + 64);
    tool.set_shape(UtlShape(type));
    tool.set_sizeX(ThousandthsAt(line, 23, 8));
    // For type 14 (CR) the second size copies the first, which must therefore be set before it;
    // columns 31 to 38 are ignored.
    tool.set_sizeY(type == 14 ? tool.sizeX() : ThousandthsAt(line, 31, 8));
    tool.set_radius(ThousandthsAt(line, 39, 8));
    tool.set_angle(ThousandthsAt(line, 47, 8));
    if (HasSpecialName(type)) {
      std::string_view name = Columns(line, 55, 6);
      // The name ends at its first blank; without one, all six columns are kept.
      name = name.substr(0, name.find(' '));
      tool.set_specialName(name);
    }
    tool.set_ynFlag(IntAt(line, 65, 4) == 1 ? 'Y' : 'N');
    tool.set_numberText(Format("%d", IntAt(line, 69, 4)).substr(0, 3));
    if (IntAt(line, 90, 2) == 1) {
      tool.set_autoIndex('A');
      // Auto-index stations lie five letters higher in the file: 7 is read as 'G' and becomes 'B',
      // while 'L' becomes 'A'.
      sizeLetter = sizeLetter == 'L' ? 'A' : static_cast<char>(sizeLetter - 5);
    } else {
      tool.set_autoIndex(' ');
    }
    tool.set_sizeLetter(sizeLetter);
    tool.set_extraValue(ThousandthsAt(line, 154, 8));
    ++count;
  }
  return 1;
}

std::string UtlToolLine(const config::_tools& tool) {
  int type = 0;
  for (size_t i = 0; i < kShapes.size(); ++i) {
    if (kShapes[i] == tool.shape()) type = static_cast<int>(i) + 1;
  }
  if (type == 0) return {};
  // 162 is the end of the last field (154 + 8), so every put below stays inside the line.
  std::string line(162, ' ');
  const auto put = [&line](size_t first, size_t width, const std::string& text) {
    // Cuts or pads to exactly the field's width; any other length would shift the columns after
    // it.
    line.replace(first, width, text.substr(0, width) + std::string(width - std::min(width, text.size()), ' '));
  };
  const auto real = [](int32_t thousandths) { return Format("%8.3f", static_cast<double>(thousandths) / 1000.0); };
  const bool autoIndex = tool.autoIndex() == 'A';
  // Reverses the reader's shift: 'A' goes out as 'L' (12), 'B' as 'G' (7).
  const char letter = autoIndex ? (tool.sizeLetter() == 'A' ? 'L' : static_cast<char>(tool.sizeLetter() + 5)) : tool.sizeLetter();
  put(0, 1, "5");
  put(7, 8, Format("%8d", tool.station()));
  put(15, 4, Format("%4d", letter >= 'A' ? letter - 64 : 1));
  put(19, 4, Format("%4d", type));
  put(23, 8, real(tool.sizeX()));
  put(31, 8, real(tool.sizeY()));
  put(39, 8, real(tool.radius()));
  put(47, 8, real(tool.angle()));
  if (HasSpecialName(type)) put(55, 6, tool.specialName());
  put(65, 4, Format("%4d", tool.ynFlag() == 'Y' ? 1 : 0));
  put(69, 4, Format("%4d", LeadingInt(tool.numberText())));
  put(90, 2, autoIndex ? " 1" : " 0");
  put(154, 8, real(tool.extraValue()));
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line + "\n";
}

}  // namespace talmiro::tools
