#include "tools/special_tool_names.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "base/ascii.h"
#include "base/format.h"
#include "config/current_machine.h"
#include "config/folder_paths.h"
#include "config/machine_files.h"
#include "entry/parts_entry.h"
#include "platform/atomic_file.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/finder.h"
#include "records/nest_config.h"
#include "run/extension_set.h"
#include "run/work_names.h"
#include "suite/common_line_calls.h"
#include "suite/err_box_lib.h"
#include "suite/sys_path_lib.h"
#include "tools/special_tool_files.h"
#include "tools/tool_data_file.h"
#include "ui/ui.h"

namespace talmiro::tools {
namespace {

constexpr size_t kLineMax = 512;
constexpr int kMaxCode = 999;
// Special tools of the turret beyond this number are passed over by the restore pass without a
// message.
constexpr size_t kMaxRestored = 100;
constexpr const char* kNoTempFolder = "Cannot find FMS_TEMP in the registry to create file.";

void Show(std::string_view text) { ui::CurrentUi().Message(text); }

// The 8 characters of a special tool name that a tool record's users take.
std::string ShortSpName(const config::_tools& tool) { return tool.specialName().substr(0, 8); }

bool IsSpecial(const config::_tools& tool) { return tool.shape() == "SP"; }

// Registers the full name of a special tool and gives the record its code.
void AssignCode(config::_tools& tool, const std::string& fullName, std::span<const int> stations) {
  const int code = NsRegisterSpToolName(fullName, stations);
  // Code 7 becomes "?007", which fits the 8 characters ShortSpName reads back. On code 0 the
  // record keeps the name it has.
  if (code) tool.set_specialName(Format("?%03d", code));
}

}  // namespace

bool SpToolNameListPath(std::string& out) {
  std::string folder;
  if (!suite::SysPath().NstGetRegistryCharStrValue("File Path", "FMS_TEMP", folder)) return false;
  out = folder + "SpToolNameList.txt";
  return true;
}

int NsResetSpToolNameList() {
  std::string path;
  if (!SpToolNameListPath(path)) {
    suite::disp_error(kNoTempFolder);
    return 0;
  }
  static constexpr char kEmpty[] = "000\n";
  // The size leaves out the terminating zero, so exactly the four characters "000" and the line
  // end are written.
  if (!platform::WriteWholeFile(path, kEmpty, sizeof kEmpty - 1)) {
    suite::disp_error(Format("File Create Error. \n%s", path.c_str()));
    return 0;
  }
  return 1;
}

int NsRegisterSpToolName(std::string_view fullName, std::span<const int> stations) {
  std::string path;
  if (!SpToolNameListPath(path)) {
    suite::disp_error(kNoTempFolder);
    return 0;
  }
  int count = 0;
  int lastCode = 0;
  platform::File in = platform::File::Open(path, "r");
  if (!in) return 0;
  std::string line;
  if (in.GetLine(line, kLineMax)) count = LeadingInt(line);
  // The entries are read twice: for the name, then to be copied.
  const int64_t entries = in.Tell();
  for (int i = 0; i < count && in.GetLine(line, kLineMax); ++i) {
    const size_t star = line.find('*');
    if (star == std::string::npos) continue;
    const int code = LeadingInt(std::string_view(line).substr(1));
    if (EqualsNoCase(WithoutLineEnd(std::string_view(line).substr(star + 1)), fullName))
      return code;
    lastCode = code;
  }
  if (count < 0) count = 0;
  // A last code beyond three digits leaves no new one.
  if (lastCode >= kMaxCode) return 0;
  int code = lastCode + 1;
  while (code < kMaxCode && std::find(stations.begin(), stations.end(), code) != stations.end())
    ++code;
  // The count line and the codes have three digits.
  if (code > kMaxCode || code < 1 || count >= kMaxCode) return 0;

  if (in.Error() || entries < 0 || !in.Seek(entries, SEEK_SET)) return 0;
  platform::AtomicFile out;
  if (!out.Begin(path, true)) return 0;
  bool written = out.file().WriteText(Format("%03d\n", count + 1));
  char last = '\n';
  while (written && in.GetLine(line, kLineMax)) {
    written = out.file().WriteText(line);
    last = line.back();
  }
  if (written && last != '\n') written = out.file().WriteText("\n");
  if (written)
    written = out.file().WriteText(Format("?%03d*%s\n", code, std::string(fullName).c_str()));
  if (!written || in.Error() || !out.Commit()) return 0;
  return code;
}

// Sets fullName on a match and leaves it alone otherwise, so a caller that passes an empty string
// can tell a failure by it.
int NsGetSpToolName(std::string_view code, std::string& fullName) {
  std::string path;
  if (!SpToolNameListPath(path)) {
    suite::disp_error("NsGetSpToolName - Unable to find FMS_TEMP in registry");
    return 0;
  }
  platform::File in = platform::File::Open(path, "r");
  if (!in) {
    suite::wfcermsg("Unable to open", path);
    return 0;
  }
  std::string line;
  if (!in.GetLine(line, kLineMax)) {
    suite::wfcermsg("Unable to read number of data", path);
    return 0;
  }
  const int count = LeadingInt(line);
  // A list shorter than its count is reported here and then once more by the message after the
  // loop.
  for (int i = 0; i < count; ++i) {
    if (!in.GetLine(line, kLineMax)) {
      suite::wfcermsg("Unable to read data record of", path);
      break;
    }
    const size_t star = line.find('*');
    if (star == std::string::npos) continue;
    if (EqualsNoCase(std::string_view(line).substr(0, star), code)) {
      fullName = WithoutLineEnd(std::string_view(line).substr(star + 1));
      return 1;
    }
  }
  suite::wfcermsg("NsGetSpToolName - Unable to find original tool name of", code);
  return 0;
}

int NsAssignSpToolCodes() {
  config::CurrentMachine& machine = config::Machine();
  std::vector<int> stations;
  for (const config::_tools& tool : machine.tools)
    if (tool.station() != 0) stations.push_back(tool.station());

  const std::string sysFolder = run::WorkFolder(run::kSysFolder) + "\\";
  const std::string toolData = run::CurrentExtensions().toolData;
  // The listing is finished before the loop below starts rewriting these files. Its order also
  // decides which name gets the lower code.
  std::vector<std::string> workCopies;
  platform::Finder finder;
  platform::FindData found;
  if (finder.First(sysFolder + "~????." + toolData, found)) {
    do {
      if (!found.folder) workCopies.push_back(sysFolder + found.name);
    } while (finder.Next(found));
  }

  // Has to come before the first registration, or names and codes of an earlier run would stay in
  // the list and be handed out again.
  NsResetSpToolNameList();

  // One shared table: each NsReadGmtUsedTools overwrites it, so a work copy has to be written back
  // before the next one is read.
  UsedToolTable& used = UsedTools();
  for (const std::string& path : workCopies) {
    if (!platform::IsReadable(path) || !platform::IsWritable(path)) {
      Show(Format("Internal Error: \nFile cannot R/W access. \n%s", path.c_str()));
      continue;
    }
    const int count = NsReadGmtUsedTools(path);
    if (count <= 0) continue;
    bool special = false;
    for (int i = 0; i < count; ++i) {
      config::_tools& tool = used.tools[static_cast<size_t>(i)];
      if (!IsSpecial(tool)) continue;
      special = true;
      std::string fullName;
      NsGetSpToolNameByNumber(path, tool.station(), 0, fullName);
      // Without a name in the GSP file, the short name from the record is registered instead, so
      // the tool still gets a code.
      if (fullName.empty()) fullName = ShortSpName(tool);
      AssignCode(tool, fullName, stations);
    }
    // Copies without special tools stay untouched on disk. A failed write returns before the
    // turret is coded.
    if (special && !NsWriteGmtUsedTools(path)) return 0;
  }

  std::string psp;
  const bool havePsp = NsNstPspPath(psp);
  // Goes through the same list as the work copies, so a name that got "?003" there gets "?003"
  // here too, and program and turret still match by code.
  for (config::_tools& tool : machine.tools) {
    if (!IsSpecial(tool)) continue;
    std::string fullName;
    if (havePsp) NsGetSpToolNameByNumber(psp, tool.station(), 1, fullName);
    // A station without an entry in NST.PSP keeps the name its record holds.
    if (fullName.empty()) fullName = ShortSpName(tool);
    AssignCode(tool, fullName, stations);
  }

  if (config::Configuration().machineKind() == 1) {
    const entry::PartsTable& regular = entry::Parts().regularTable();
    const std::string pattern = config::NsTempPath("KlpTmp.gmt");
    for (int r = 0; r < regular.count; ++r) {
      const entry::PartEntry& row = regular.rows[static_cast<size_t>(r)];
      const int index = row.commonLine();
      // Takes rows with a common-line index from 1 to 8 whose .KLP file exists. The extracted
      // pattern goes to one temporary file that each row reuses.
      if (index < 1 || index > 8 || !platform::Exists(row.filePath + ".KLP")) continue;
      if (!suite::CommonLine().ExtractPatternToolData(row.filePath, index, pattern)) continue;
      const int count = NsReadGmtUsedTools(pattern);
      for (int i = 0; i < count; ++i) {
        const config::_tools& tool = used.tools[static_cast<size_t>(i)];
        if (!IsSpecial(tool)) continue;
        std::string fullName;
        NsGetSpToolNameByNumber(row.filePath + ".GSP", tool.station(), 0, fullName);
        if (fullName.empty()) fullName = ShortSpName(tool);
        // Adds the pattern's station once, so that codes registered from here on step over it as
        // well.
        if (std::find(stations.begin(), stations.end(), tool.station()) == stations.end())
          stations.push_back(tool.station());
        // The name just enters the list; neither the pattern file nor the table record is changed.
        NsRegisterSpToolName(fullName, stations);
      }
    }
  }
  return 1;
}

int NsRestoreSpToolNames() {
  config::CurrentMachine& machine = config::Machine();
  // NsReadCurMachine loads into the shared machine, so a full copy is kept to undo that at the
  // end.
  const config::CurrentMachine kept = machine;
  if (config::NsReadCurMachine()) {
    struct Restored {
      int station;
      std::string code;
      std::string fullName;
    };
    std::vector<Restored> restored;
    for (const config::_tools& tool : machine.tools) {
      if (!IsSpecial(tool) || restored.size() >= kMaxRestored) continue;
      Restored entry{tool.station(), ShortSpName(tool), {}};
      if (!entry.code.empty() && entry.code[0] == '?') {
        // A failed lookup leaves fullName empty. The entry is still collected, and the loop below
        // reports it instead of updating NST.PSP.
        if (!NsGetSpToolName(entry.code, entry.fullName))
          Show("Internal Error. \nNot match between NST.PR and SpToolNameList.txt ");
      } else {
        Show("Internal Error. \nNST.PR short name does not have ?00X ");
        // A name without '?' was never coded, so it is taken as the full name.
        entry.fullName = entry.code;
      }
      restored.push_back(std::move(entry));
    }
    std::string psp;
    const bool havePsp = NsNstPspPath(psp);
    for (const Restored& entry : restored) {
      if (entry.fullName.empty()) {
        Show("Internal Error. \nNo sp name on sp_name. ");
      } else if (havePsp) {
        // Uses the station from the machine just reread, not the one held in memory before.
        NsUpdatePspEntry(psp, entry.station, entry.fullName);
      }
    }
  }
  // Runs after a failed reread too, so the caller gets its machine back on both paths.
  machine = kept;
  return 1;
}

}  // namespace talmiro::tools
