#include "tools/special_tool_files.h"

#include <climits>
#include <cstdio>

#include "base/ascii.h"
#include "base/format.h"
#include "config/current_machine.h"
#include "config/folder_paths.h"
#include "platform/atomic_file.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "suite/err_box_lib.h"
#include "suite/sys_path_lib.h"
#include "tools/tool_data_file.h"
#include "ui/ui.h"

namespace talmiro::tools {
namespace {

constexpr size_t kLineMax = 512;
constexpr std::string_view kVersion = "1.00";

// Compares the first four characters only, so the line end does not matter; a shorter line simply
// does not match.
bool IsVersionLine(std::string_view line) { return line.substr(0, 4) == kVersion; }

// Tool 7 named ABC gives "007*ABC". Three digits are a minimum width, so 1234 is written in full.
std::string EntryLine(int toolNumber, std::string_view name) {
  return Format("%03d*%s\n", toolNumber, std::string(name).c_str());
}

// Copies the rest of `in` to `out` (text, so CR LF arrives as LF) and makes sure the copy ends
// with a line feed, so that a line appended after it stays a line of its own.
bool CopyRest(platform::File& in, platform::File& out) {
  char buffer[8192];
  // Starts as a line feed so that an empty rest gets no blank line added.
  char last = '\n';
  for (;;) {
    const size_t got = in.Read(buffer, sizeof buffer);
    if (got > 0) {
      if (!out.WriteExact(buffer, got)) return false;
      last = buffer[got - 1];
    }
    // A short read means the end or an error, so Error() is asked after the loop to tell them
    // apart.
    if (got < sizeof buffer) break;
  }
  if (in.Error()) return false;
  return last == '\n' || out.WriteText("\n");
}

// The path with the extension of its file name replaced (or appended).
std::string WithExtension(std::string_view path, std::string_view extension) {
  // A dot counts only behind the last separator. In "C:\V1.2\PART" the dot belongs to the folder,
  // and cutting there would lose the file name.
  const size_t slash = path.find_last_of("\\:");
  const size_t dot = path.rfind('.');
  std::string out(path);
  if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash))
    out.resize(dot);
  out += extension;
  return out;
}

}  // namespace

// Reads a number from the start of a text and ignores what follows: "012*ABC" gives 12, and text
// without leading digits gives 0. Entry lines can therefore be passed whole.
int LeadingInt(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Tested after every digit, so `value` stays far inside long long however many digits follow;
    // numbers out of range end at INT_MAX or INT_MIN.
    if (value > INT_MAX) return negative ? INT_MIN : INT_MAX;
  }
  return static_cast<int>(negative ? -value : value);
}

std::string WithoutLineEnd(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  return std::string(text);
}

int NsCreateSpFile(std::string_view path) {
  const std::string content = std::string(kVersion) + "\n000\n";
  return platform::WriteWholeFile(path, content.data(), content.size()) ? 1 : 0;
}

// Appends an entry and raises the count, so "002" becomes "003". It needs an existing file with
// the right version line; a missing count line is taken as 0. Numbers already in the list are not
// looked for, so a repeated call adds a second line.
int NsAddSpFileEntry(std::string_view path, int toolNumber, std::string_view name) {
  platform::File in = platform::File::Open(path, "r");
  if (!in) return 0;
  std::string version;
  std::string countLine;
  if (!in.GetLine(version, kLineMax) || !IsVersionLine(version)) return 0;
  in.GetLine(countLine, kLineMax);
  int count = LeadingInt(countLine);
  if (count < 0) count = 0;
  // A full list is refused before anything is written.
  if (count >= kMaxSpEntries) return 0;
  // The whole file is written anew, so a count line of another width never overwrites the
  // first entry, and a failed write leaves the old file.
  platform::AtomicFile out;
  if (!out.Begin(path, true)) return 0;
  const std::string head = std::string(kVersion) + Format("\n%03d\n", count + 1);
  // `in` already stands behind the count line, so CopyRest takes just the entries. The first write
  // that fails returns without Commit.
  if (!out.file().WriteText(head) || !CopyRest(in, out.file()) ||
      !out.file().WriteText(EntryLine(toolNumber, name))) {
    return 0;
  }
  return out.Commit() ? 1 : 0;
}

// Returns what the count line says and does not count the entries. 0 stands for an empty list as
// well as for a file that is missing or has another version.
int NsCountSpFileEntries(std::string_view path) {
  platform::File in = platform::File::Open(path, "r");
  if (!in) return 0;
  std::string line;
  if (!in.GetLine(line, kLineMax) || !IsVersionLine(line)) return 0;
  if (!in.GetLine(line, kLineMax)) return 0;
  const int count = LeadingInt(line);
  return count > 0 ? count : 0;
}

int NsNstPspPath(std::string& out) {
  std::string folder;
  if (!suite::SysPath().NstGetRegistryCharStrValue("File Path", "FMS_DATA", folder)) {
    suite::disp_error("Cannot find FMS_DATA in the registry to create file.");
    return 0;
  }
  // Joined without a separator, so the FMS_DATA value has to end with one. `out` is not touched on
  // failure.
  out = folder + "NST.PSP";
  return 1;
}

int CreateGspByGmt(std::string_view toolDataPath, bool toolDataReadable) {
  if (!toolDataReadable && !platform::IsReadable(toolDataPath)) return 0;
  const size_t dot = toolDataPath.rfind('.');
  if (dot == std::string_view::npos) {
    ui::CurrentUi().Message("Internal Error: \nCreateGspByGmt ");
    return 0;
  }
  const std::string gsp = std::string(toolDataPath.substr(0, dot)) + ".GSP";
  if (platform::IsReadable(gsp)) return 1;
  const int count = NsReadGmtUsedTools(toolDataPath);
  NsCreateSpFile(gsp);
  const UsedToolTable& table = UsedTools();
  for (int i = 0; i < count; ++i) {
    const config::_tools& tool = table.tools[static_cast<size_t>(i)];
    if (tool.shape() == "SP") NsAddSpFileEntry(gsp, tool.station(), tool.specialName().substr(0, 8));
  }
  return 1;
}

int NsMakeNstPsp() {
  std::string psp;
  if (!NsNstPspPath(psp)) return 1;
  // A list is kept only if it can be read and written and has at least one entry; otherwise it is
  // built again from the current machine's SP tools.
  if (platform::Exists(psp) && platform::IsReadable(psp) && platform::IsWritable(psp) &&
      NsCountSpFileEntries(psp) >= 1) {
    return 1;
  }
  NsCreateSpFile(psp);
  for (const config::_tools& tool : config::Machine().tools) {
    if (tool.shape() == "SP") NsAddSpFileEntry(psp, tool.station(), tool.specialName());
  }
  return 1;
}

int NsLoadMachinePsp(std::string_view machineName) {
  std::string psp;
  if (!NsNstPspPath(psp)) return 1;
  const std::string own = config::NsPermPath(std::string(machineName) + ".PSP");
  // Without a usable file of its own the machine gets an empty list, so entries of the machine
  // loaded before do not stay in NST.PSP.
  if (!platform::IsReadable(own) || !platform::CopyFile(own, psp)) NsCreateSpFile(psp);
  return 1;
}

int NsGetSpToolNameByNumber(std::string_view path, int toolNumber, int pspFlag, std::string& name) {
  name.clear();
  const std::string file = WithExtension(path, pspFlag ? ".PSP" : ".GSP");
  platform::File in = platform::File::Open(file, "r");
  if (!in) {
    if (!platform::Exists(file)) return 2;
    suite::wfcermsg("Unable to open GSP file for reading", file);
    return 0;
  }
  std::string line;
  if (!in.GetLine(line, kLineMax)) {
    suite::wfcermsg("Unable to read version of", file);
    return 0;
  }
  if (!in.GetLine(line, kLineMax)) {
    suite::wfcermsg("Unable to read number of data of", file);
    return 0;
  }
  const int count = LeadingInt(line);
  bool found = false;
  for (int i = 0; i < count && !found; ++i) {
    if (!in.GetLine(line, kLineMax)) {
      suite::wfcermsg("Unable to read data record of", file);
      break;
    }
    const size_t star = line.find('*');
    const std::string_view number = std::string_view(line).substr(0, star);
    if (LeadingInt(number) != toolNumber) continue;
    name = star == std::string::npos ? std::string() : WithoutLineEnd(line.substr(star + 1));
    found = true;
  }
  if (!found) {
    suite::wfcermsg("Unable to find sp tool name in GSP/PSP file.",
                    Format("T=%d\n%s", toolNumber, file.c_str()));
    return 0;
  }
  return 1;
}

int NsGetSpToolNameOfFile(std::string_view path, int toolNumber, std::string& name) {
  // An empty or missing list also gives 1 and leaves `name` alone, so the result does not prove
  // that a name was found.
  if (NsCountSpFileEntries(path) == 0) return 1;
  const size_t dot = path.rfind('.');
  const bool psp = dot != std::string_view::npos && EqualsNoCase(path.substr(dot), ".PSP");
  std::string found;
  const int result = NsGetSpToolNameByNumber(path, toolNumber, psp ? 1 : 0, found);
  if (!found.empty()) name = found;
  return result;
}

int NsUpdatePspEntry(std::string_view pspPath, int toolNumber, std::string_view name) {
  std::string version;
  std::string countLine;
  int count = 0;
  bool matched = false;
  platform::File in = platform::File::Open(pspPath, "r");
  if (!in) return 0;
  in.GetLine(version, kLineMax);
  in.GetLine(countLine, kLineMax);
  count = LeadingInt(countLine);
  // A first pass finds whether the tool has an entry; the second, from the entries on, copies.
  const int64_t entries = in.Tell();
  std::string line;
  while (in.GetLine(line, kLineMax))
    if (LeadingInt(line) == toolNumber) matched = true;
  if (in.Error() || entries < 0 || !in.Seek(entries, SEEK_SET)) return 0;
  const bool add = count <= 0 || !matched;
  // The count line keeps three digits.
  if (add && count >= kMaxSpEntries) return 0;
  platform::AtomicFile out;
  if (!out.Begin(pspPath, true)) return 0;
  std::string head;
  if (add) {
    head = std::string(kVersion) + Format("\n%03d\n", (count > 0 ? count : 0) + 1);
  } else {
    head = WithoutLineEnd(version) + "\n" + WithoutLineEnd(countLine) + "\n";
  }
  bool written = out.file().WriteText(head);
  char last = '\n';
  while (written && in.GetLine(line, kLineMax)) {
    const std::string copy = LeadingInt(line) == toolNumber ? EntryLine(toolNumber, name) : line;
    written = out.file().WriteText(copy);
    last = copy.back();
  }
  if (written && last != '\n') written = out.file().WriteText("\n");
  if (written && add) written = out.file().WriteText(EntryLine(toolNumber, name));
  if (!written || in.Error()) return 0;
  return out.Commit() ? 1 : 0;
}

}  // namespace talmiro::tools
