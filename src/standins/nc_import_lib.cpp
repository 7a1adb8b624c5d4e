#include "standins/nc_import_lib.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "base/ascii.h"
#include "base/format.h"
#include "config/current_machine.h"
#include "config/file_utils.h"
#include "entry/thickness.h"
#include "platform/atomic_file.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "suite/err_box_lib.h"
#include "tools/tool_data_file.h"

namespace talmiro::suite {
namespace {

constexpr size_t kLineMax = 4096;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// What a scan of the NC lines finds.
struct NcScan {
  std::vector<int> tools;  // distinct T numbers, in order of first use
  bool haveX = false, haveY = false;
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  std::string material;
  int32_t thickness = 0;
  std::string partName;  // a setup sheet's "(NAME: ...)"
  bool toolChangeOpen = false;  // an M268 not yet closed by M269
  bool badTool = false;         // a T number too large for a station

  void AddX(double x) {
    minX = haveX ? std::min(minX, x) : x;
    maxX = haveX ? std::max(maxX, x) : x;
    haveX = true;
  }
  void AddY(double y) {
    minY = haveY ? std::min(minY, y) : y;
    maxY = haveY ? std::max(maxY, y) : y;
    haveY = true;
  }

  // A setup sheet's "(SHEET: length, width, thickness, material)" and "(NAME: name)".
  bool SetupSheetComment(std::string_view text) {
    const auto trimmed = [](std::string_view t) {
      while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
      while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
      return t;
    };
    if (StartsWithNoCase(text, "NAME:")) {
      partName = std::string(trimmed(text.substr(5)));
      return true;
    }
    if (!StartsWithNoCase(text, "SHEET:")) return false;
    std::vector<std::string_view> fields;
    for (std::string_view rest = text.substr(6);;) {
      const size_t comma = rest.find(',');
      fields.push_back(trimmed(rest.substr(0, comma)));
      if (comma == std::string_view::npos) break;
      rest = rest.substr(comma + 1);
    }
    if (fields.size() == 4) {
      thickness = entry::ThicknessFromFileText(fields[2]);
      material = ToUpperAscii(fields[3].substr(0, 6));
    }
    return true;
  }

  void Comment(std::string_view text) {
    if (SetupSheetComment(text)) return;
    // "(MATERIAL <code> <thickness>)"
    size_t i = 0;
    auto word = [&]() {
      while (i < text.size() && text[i] == ' ') ++i;
      const size_t start = i;
      while (i < text.size() && text[i] != ' ') ++i;
      return text.substr(start, i - start);
    };
    if (!EqualsNoCase(word(), "MATERIAL")) return;
    material = ToUpperAscii(word().substr(0, 6));
    thickness = entry::ThicknessFromFileText(word());
  }

  // The number after an address letter: its text and where it ends.
  static std::string_view Number(const std::string& line, size_t& i) {
    const size_t start = i;
    if (i < line.size() && (line[i] == '+' || line[i] == '-')) ++i;
    i += std::strspn(line.c_str() + i, "0123456789.");
    return std::string_view(line).substr(start, i - start);
  }

  // Where the next comment or address letter the scan reads starts, at or after i; every other
  // byte, a NUL among them, is passed over.
  static size_t NextWord(const std::string& line, size_t i) {
    while (i < line.size()) {
      i += std::strcspn(line.c_str() + i, "(TXYMtxym");
      if (i == line.size() || line[i] != '\0') break;
      ++i;
    }
    return i;
  }

  void Line(const std::string& line) {
    size_t i = 0;
    while ((i = NextWord(line, i)) < line.size()) {
      const char c = AsciiUpper(line[i]);
      if (c == '(') {
        const size_t close = line.find(')', i + 1);
        const size_t end = close == std::string_view::npos ? line.size() : close;
        Comment(std::string_view(line).substr(i + 1, end - i - 1));
        i = end == line.size() ? end : end + 1;
        continue;
      }
      ++i;
      if (c == 'T' && i < line.size() && IsDigit(line[i])) {
        const size_t j = i + std::strspn(line.c_str() + i, "0123456789");
        // A seven-digit tool code names the station of its first three digits, as the engines
        // read it after the program filter.
        std::string_view digits = std::string_view(line).substr(i, j - i);
        if (digits.size() == 7) digits = digits.substr(0, 3);
        i = j;
        if (digits.size() > 4) {
          badTool = true;
          continue;
        }
        int number = 0;
        for (char d : digits) number = number * 10 + (d - '0');
        if (std::find(tools.begin(), tools.end(), number) == tools.end()) tools.push_back(number);
      } else if (c == 'X' || c == 'Y') {
        const std::string_view text = Number(line, i);
        if (text.empty()) continue;
        const double value = entry::ReadDecimal(text);
        if (c == 'X') AddX(value); else AddY(value);
      } else if (c == 'M' && i < line.size() && IsDigit(line[i])) {
        const std::string_view code = Number(line, i);
        if (code == "268") toolChangeOpen = true;
        if (code == "269") toolChangeOpen = false;
      }
    }
  }
};

// Thousandths of a millimetre, rounded as every length read from text.
int32_t Thousandths(double mm) { return entry::ThicknessFromFileValue(mm); }

std::string BaseName(std::string_view path) {
  // A '/' separates folders too, so a name never carries a folder into the output folder.
  const size_t cut = path.find_last_of("\\/:");
  std::string_view name = cut == std::string_view::npos ? path : path.substr(cut + 1);
  const size_t dot = name.rfind('.');
  if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
  return std::string(name);
}

}  // namespace

int StandInNcImportLib::NcConversion_C(std::string_view ncPath, std::string_view outputFolder,
                                       std::string_view machineName, int /*option*/,
                                       std::string& /*work1*/, std::string& /*work2*/,
                                       int& dynamicToolChange, int /*reserved*/, int laser) {
  dynamicToolChange = 0;
  platform::File in = platform::File::Open(ncPath, "r");
  if (!in) {
    disp_error(platform::RtlErrorText(ncPath));
    return 0;
  }
  const std::string base = BaseName(ncPath);
  const std::string codePath = config::NsJoinPath(outputFolder, base + (laser ? ".LCD" : ".GCD"));
  const std::string toolPath = config::NsJoinPath(outputFolder, base + (laser ? ".LMT" : ".GMT"));

  platform::AtomicFile code;
  if (!code.Begin(codePath, true)) {
    disp_error(platform::RtlErrorText(codePath));
    return 0;
  }
  NcScan scan;
  std::string line;
  while (in.GetLine(line, kLineMax)) {
    scan.Line(line);
    if (!code.file().WriteText(line)) {
      disp_error(platform::RtlErrorText(codePath));
      return 0;
    }
  }
  if (in.Error()) {
    disp_error(platform::RtlErrorText(ncPath));
    return 0;
  }

  const std::string machine(machineName);
  if (scan.badTool) {
    disp_error(Format("NC conversion: a tool number is not a station number\n%s",
                      std::string(ncPath).c_str()));
    return 0;
  }
  if (scan.tools.size() > static_cast<size_t>(tools::kMaxUsedTools)) {
    disp_error(Format("NC conversion: more than %d tools\n%s", tools::kMaxUsedTools,
                      std::string(ncPath).c_str()));
    return 0;
  }
  const config::CurrentMachine& current = config::Machine();
  std::vector<config::_tools> used;
  for (const int number : scan.tools) {
    const auto station = std::find_if(current.tools.begin(), current.tools.end(),
                                      [&](const config::_tools& t) { return t.station() == number; });
    if (station == current.tools.end() || number == 0) {
      disp_error(Format("NC conversion: T%d is not a station of machine %s\n%s", number,
                        machine.c_str(), std::string(ncPath).c_str()));
      return 0;
    }
    used.push_back(*station);
  }

  tools::ToolDataHeader header;
  header.set_partName(scan.partName.empty() ? base : scan.partName);
  header.set_material(scan.material);
  header.set_thickness(scan.thickness);
  header.set_partSizeX(scan.haveX ? Thousandths(scan.maxX - scan.minX) : 0);
  header.set_partSizeY(scan.haveY ? Thousandths(scan.maxY - scan.minY) : 0);
  header.set_toolChange(scan.toolChangeOpen ? 1 : 0);
  header.set_usedToolCount(static_cast<int16_t>(used.size()));
  header.set_extraCount(0);
  header.set_versionText("ver1.0");
  header.set_versionNumber(1);

  std::string bytes(reinterpret_cast<const char*>(header.data()), header.size());
  bytes.append(reinterpret_cast<const char*>(current.machine.data()), current.machine.size());
  for (const config::_tools& tool : used)
    bytes.append(reinterpret_cast<const char*>(tool.data()), tool.size());
  if (!platform::WriteWholeFile(toolPath, bytes.data(), bytes.size())) {
    disp_error(platform::RtlErrorText(toolPath));
    return 0;
  }
  if (!code.Commit()) {
    disp_error(platform::RtlErrorText(codePath));
    return 0;
  }
  dynamicToolChange = scan.toolChangeOpen ? 1 : 0;
  return 1;
}

}  // namespace talmiro::suite
