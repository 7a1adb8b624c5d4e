#include "entry/mrp_file.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "config/current_machine.h"
#include "entry/mrp_row.h"
#include "platform/atomic_file.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "records/nest_config.h"
#include "suite/err_box_lib.h"
#include "suite/sys_path_lib.h"
#include "ui/ui.h"

namespace talmiro::entry {
namespace {

constexpr size_t kLineMax = 255;
constexpr int kKvlUnloader = 2;

const char kPartsFull[] = "Parts Entry Full !";
const char kMalformedRow[] = ",MRP version 5 file read error \nparts name ";

// A text line holds no control bytes but the tab, except for the one byte field a row may
// carry (`byteField`, npos for none): a line with others (binary data read as a list) is a
// malformed row, never a row of junk.
bool HasControlBytes(const std::string& line, size_t byteField) {
  // The control bytes but NUL (which ends the C string) and the tab.
  static constexpr char kControls[] =
      "\x01\x02\x03\x04\x05\x06\x07\x08\x0a\x0b\x0c\x0d\x0e\x0f"
      "\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1a\x1b\x1c\x1d\x1e\x1f";
  for (size_t i = std::strcspn(line.c_str(), kControls); i < line.size();
       i += 1 + std::strcspn(line.c_str() + i + 1, kControls)) {
    if (i != byteField) return true;
  }
  return false;
}

// One line of at most 255 characters as the C library's line reading leaves it in a buffer:
// cut at a NUL byte, without its line feed. The rest of a longer line belongs to that line and
// is dropped rather than read as a row of its own. `raw` is the line as read, before the cut.
// False at the end of the file or on error.
bool ReadLine(platform::File& file, std::string& line, std::string& raw) {
  if (!file.GetLine(line, kLineMax + 1)) return false;
  raw.assign(line, 0, line.back() == '\n' ? line.size() - 1 : line.size());
  if (line.back() != '\n' && line.size() == kLineMax) {
    std::string rest;
    rest.reserve(kLineMax + 1);
    while (file.GetLine(rest, kLineMax + 1) && rest.back() != '\n') {
    }
  }
  const size_t nul = line.find('\0');
  if (nul != std::string::npos) line.resize(nul);
  if (!line.empty() && line.back() == '\n') line.pop_back();
  return true;
}

// Skips empty lines, lines beginning with a blank and comments: a line beginning with "("
// opens one, and the first line (that one or a later one) ending in ")" closes it.
class LineFilter {
 public:
  bool Ignored(const std::string& line) {
    if (!inComment_) {
      if (line.empty() || line[0] == ' ') return true;
      if (line[0] != '(') return false;
      inComment_ = true;
    }
    if (!line.empty() && line.back() == ')') inComment_ = false;
    return true;
  }

 private:
  bool inComment_ = false;
};

// The version: the first blank-delimited token of the version line, at most 9 characters.
std::string VersionToken(const std::string& line) {
  size_t end = 0;
  while (end < line.size() && end < 9 && line[end] != ' ' && line[end] != '\t') ++end;
  return line.substr(0, end);
}

bool PunchMode() {
  int mode = 1;
  suite::SysPath().NstRegistryGetNestingMode(mode);
  return mode == 1;
}

void ShowPartsFull() { ui::CurrentUi().Message(kPartsFull); }

}  // namespace

int ReadMrpFile(std::string_view path, PartsEntry& parts, bool* readWhole) {
  bool unused = true;
  bool& whole = readWhole ? *readWhole : unused;
  whole = true;
  platform::File file = platform::File::Open(path, "r");
  if (!file) {
    suite::disp_error(platform::RtlErrorText(path));
    whole = false;
    return -1;
  }
  const bool punchMode = PunchMode();
  const bool kvlUnloader = config::Configuration().unloaderKind() == kKvlUnloader;

  LineFilter filter;
  // Room for the longest line from the start, rather than growing by the first long ones.
  std::string line;
  std::string raw;
  line.reserve(kLineMax + 1);
  raw.reserve(kLineMax + 1);
  bool haveVersion = false;
  MrpFormat format;
  while (ReadLine(file, line, raw)) {
    if (filter.Ignored(line)) continue;
    if (HasControlBytes(raw, haveVersion ? CommonLineColumn(raw, format) : std::string::npos)) {
      ui::CurrentUi().Message(kMalformedRow);
      whole = false;
      file.Close();
      return 0;
    }
    if (!haveVersion) {
      format = MrpFormatOf(VersionToken(line));
      haveVersion = true;
      continue;
    }
    const bool commaSeparated = format.family == MrpFamily::kCommaSeparated;
    // The fixed-column reader stops once the table is full; a table already full when reading
    // starts must stop it before a row is stored past its end.
    if (parts.count() >= kPartsCapacity) {
      ShowPartsFull();
      whole = false;
      break;
    }
    PartEntry& row = parts.row(parts.count());
    row.Clear();
    if (commaSeparated) {
      if (!ReadCommaSeparatedRow(line, format, punchMode, row)) {
        row.Clear();
        ui::CurrentUi().Message(kMalformedRow);
        whole = false;
        file.Close();
        return 0;
      }
    } else {
      ReadFixedColumnRow(line, format, punchMode, row);
      // Blank name columns (tabs, say) leave no part to load: the line is passed over.
      if (row.filePath.empty()) {
        row.Clear();
        continue;
      }
    }
    if (kvlUnloader) row.set_bin(0);
    parts.CheckCompatibilityWithFirst(parts.count());
    parts.set_count(parts.count() + 1);
    if (!commaSeparated && parts.count() >= kPartsCapacity) {
      ShowPartsFull();
      whole = false;
      break;
    }
  }

  // The fixed-column reader reports a failed read or close; the comma-separated ones only
  // return the failure.
  const bool reportErrors = format.family == MrpFamily::kFixedColumn;
  const bool readFailed = file.Error();
  if (!file.Close() || readFailed) {
    if (reportErrors) suite::disp_error(platform::RtlErrorText(path));
    whole = false;
    return -1;
  }
  return 0;
}

int WriteMrpFile(std::string_view path, const PartsEntry& parts) {
  platform::AtomicFile out;
  if (!out.Begin(path, true)) {
    suite::disp_error(platform::RtlErrorText(path));
    return -1;
  }
  const std::string& machineName = config::Machine().name;
  bool written = out.file().WriteText("5.10\n");
  for (int i = 0; written && i < parts.count(); ++i) {
    written = out.file().WriteText(MrpRowLine(parts.row(i), machineName));
  }
  if (!written) {
    const int error = errno;
    out.Abandon();
    errno = error;
    suite::disp_error(platform::RtlErrorText(path));
    return -1;
  }
  if (!out.Commit()) {
    suite::disp_error(platform::RtlErrorText(path));
    return -1;
  }
  return 0;
}

}  // namespace talmiro::entry
