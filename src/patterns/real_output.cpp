/*
 * Keeps a comma-separated list that maps temporary pattern names to the folder and name of their
 * output, and passes the schedule name to and from the settings. Writing is one session over a
 * single shared state: NsOpenCreateRealOutput, then one NsWriteRealOutputRecord per pattern, then
 * NsCloseRealOutput. A failure inside an open session sticks, so the close drops the file. Reading
 * takes no part in that state: it opens the finished file by its path on each call.
 */
#include "patterns/real_output.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "base/ascii.h"
#include "base/format.h"
#include "platform/atomic_file.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "suite/err_box_lib.h"
#include "suite/sys_path_lib.h"

namespace talmiro::patterns {
namespace {

constexpr const char* kFileName = "RealOutput.dat";
constexpr size_t kLineMax = 512;  // 511 characters and the terminator

// The file being written: it replaces the old one only when NsCloseRealOutput succeeds.
struct Writer {
  platform::AtomicFile file;
  bool open = false;
  // Set by a failed header or record and cleared only by the next open, so later records are
  // refused too.
  bool failed = false;
  int lines = 0;
};

// One writer for the whole process, built at the first call, so two sessions must not be
// interleaved.
Writer& CurrentWriter() {
  static Writer writer;
  return writer;
}

bool TempFolder(std::string& folder) {
  return suite::SysPath().NstGetRegistryCharStrValue("File Path", "FMS_TEMP", folder) != 0;
}

// The fields of a line cut at every comma (empty fields kept).
std::vector<std::string_view> Fields(std::string_view line) {
  // The views point into the caller's line and go stale when it changes. "3,T1,,OUT" gives four
  // fields, the third empty; an empty line gives one empty field.
  std::vector<std::string_view> fields;
  size_t start = 0;
  for (size_t comma; (comma = line.find(',', start)) != std::string_view::npos; start = comma + 1)
    fields.push_back(line.substr(start, comma - start));
  fields.push_back(line.substr(start));
  return fields;
}

}  // namespace

int NsOpenCreateRealOutput() {
  Writer& w = CurrentWriter();
  if (w.open) w.file.Abandon();
  w.open = false;
  w.failed = false;
  w.lines = 0;
  std::string folder;
  if (!TempFolder(folder)) {
    suite::wfcermsg("Cannot find FMS_TEMP in registry to create file", kFileName);
    return 0;
  }
  // No separator is added, so the folder text must already end in one.
  const std::string path = folder + kFileName;
  // The previous names go first: a file that cannot be written anew must not leave old names
  // that could map this run's patterns.
  if (!platform::DeleteFile(path) && errno != ENOENT) {
    suite::wfcermsg("Unable to open", path);
    return 0;
  }
  if (!w.file.Begin(path, true)) {
    suite::wfcermsg("Unable to open", path);
    return 0;
  }
  // Set before the header is written, so that after a failed header NsCloseRealOutput still
  // abandons the file.
  w.open = true;
  if (!w.file.file().WriteText("000\n")) {
    suite::wfcermsg("Unable to write", path);
    w.failed = true;
    return 0;
  }
  return 1;
}

int NsWriteRealOutputRecord(std::string_view tempName, const std::optional<std::string>& folder,
                            const std::optional<std::string>& subFolder, std::string_view outputName) {
  Writer& w = CurrentWriter();
  std::string out;
  if (folder) {
    out = *folder;
  } else {
    if (!suite::SysPath().NstGetRegistryCharStrValue("File Path", "FMS_OUT", out)) {
      suite::wfcermsg("Cannot find FMS_OUT in registry to write path in", kFileName);
      w.failed = w.open;
      return 0;
    }
    if (!subFolder) {
      suite::wfcermsg("out_dir is NULL. Cannot write path in", kFileName);
      w.failed = w.open;
      return 0;
    }
    if (!subFolder->empty()) out += "\\" + *subFolder;
  }
  // Numbers run from 1, which leaves index 0 free to mean a search by name in NsReadRealOutput.
  const std::string line = Format("%d,%s,%s,%s\n", w.lines + 1, std::string(tempName).c_str(),
                                  out.c_str(), std::string(outputName).c_str());
  if (!w.open || w.failed || !w.file.file().WriteText(line)) {
    suite::wfcermsg("Unable to write pattern record to", kFileName);
    w.failed = w.open;
    return 0;
  }
  ++w.lines;
  return 1;
}

int NsCloseRealOutput() {
  Writer& w = CurrentWriter();
  if (!w.open) return 0;
  // Cleared first, so each return below leaves the session closed and a second close gives 0.
  w.open = false;
  if (w.failed) {
    // A line is missing: no file is left rather than one that lacks a pattern.
    w.file.Abandon();
    return 0;
  }
  // The count goes over the provisional header: 12 lines turn 000 into 012, the same length, so
  // the first record behind it keeps its bytes.
  if (!w.file.file().Seek(0, SEEK_SET)) {
    suite::wfcermsg("Unable to seek", kFileName);
    w.file.Abandon();
    return 0;
  }
  if (!w.file.file().WriteText(Format("%03d\n", w.lines)) || !w.file.Commit()) {
    suite::wfcermsg("Unable to write", kFileName);
    w.file.Abandon();
    return 0;
  }
  return 1;
}

int NsReadRealOutput(std::string_view tempName, int index, std::string& folder, std::string& outputName) {
  std::string temp;
  if (!TempFolder(temp)) {
    suite::wfcermsg("Cannot find FMS_TEMP in registry to create file path of", kFileName);
    return 0;
  }
  const std::string path = temp + kFileName;
  platform::File file = platform::File::Open(path, "r");
  if (!file) {
    suite::wfcermsg("Unable to open", path);
    return 0;
  }
  std::string line;
  if (!file.GetLine(line, kLineMax)) {
    suite::wfcermsg("Unable to read header of", path);
    return 0;
  }
  // The header bounds the loop; a provisional 000, or text without a leading number, means no
  // records.
  const int lines = std::atoi(line.c_str());
  for (int i = 0; i < lines; ++i) {
    if (!file.GetLine(line, kLineMax)) {
      suite::wfcermsg("Unable to read pattern record of", path);
      return 0;
    }
    const std::vector<std::string_view> fields = Fields(line);
    if (fields.size() < 4) continue;
    const bool byIndex = index != 0;
    // The index is compared with the number written in the line, not with the line's position.
    const bool match = byIndex ? std::atoi(std::string(fields[0]).c_str()) == index
                               : EqualsNoCase(fields[1], tempName);
    if (!match) continue;
    std::string_view name = fields[3];
    if (!name.empty() && name.back() == '\n') name.remove_suffix(1);
    // Set on a match only; every other return leaves the caller's strings as they were.
    folder = std::string(fields[2]);
    outputName = std::string(name);
    return 1;
  }
  return 0;
}

int NsGetOutputNameByTempName(std::string_view tempName, std::string& folder, std::string& outputName) {
  return NsReadRealOutput(tempName, 0, folder, outputName);
}

int NsGetScheduleName(std::string& buffer) {
  return suite::SysPath().NstGetRegistryCharStrValue("System data", "Schedule name", buffer) ? 1 : 0;
}

int NsSetScheduleName(std::string_view name) {
  if (!suite::SysPath().NstSetRegistryCharStrValue("System data", "Schedule name", name)) {
    suite::disp_error("Cannot set schedule name in registry");
    return 0;
  }
  return 1;
}

}  // namespace talmiro::patterns
