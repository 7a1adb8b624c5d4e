#include "run/engine_parts_file.h"

#include <cerrno>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/ascii.h"
#include "base/format.h"
#include "config/mode_predicates.h"
#include "config/system_folders.h"
#include "platform/atomic_file.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "records/nest_config.h"
#include "run/extension_set.h"
#include "run/file_name_list.h"
#include "run/work_copy_list.h"
#include "run/work_names.h"
#include "suite/err_box_lib.h"
#include "suite/error_latch.h"
#include "suite/unloader_calls.h"
#include "ui/ui.h"

namespace talmiro::run {
namespace {

using entry::PartEntry;
using entry::PartsTable;

constexpr size_t kRecordSize = entry::kPartRecordSize;

// The one engine parts file open for writing and the one open for reading.
struct OpenFiles {
  std::unique_ptr<platform::AtomicFile> writing;
  platform::File reading;
};

OpenFiles& Open() {
  static OpenFiles files;
  return files;
}

const std::string& EnginePartsPath(int filler) {
  const config::DataFilePaths& paths = config::Folders().dataFiles;
  return filler ? paths.nstStand : paths.nstParts;
}

void Show(std::string_view text) { ui::CurrentUi().Message(text); }

// The run-time library's error text after a short read or write that left errno clear.
std::string RtlText(const char* routine) {
  // The callers clear errno before the transfer, so a zero here means the transfer fell short
  // without a system error, and EIO stands in as something to report.
  if (errno == 0) errno = EIO;
  return platform::RtlErrorText(routine);
}

// What each work name stood for before a table's records were read over it: the path of the
// first row (in table order, so rows in use before stale ones) that carried that work name.
using PathsByWorkName = std::vector<std::pair<std::string, std::string>>;

PathsByWorkName PathsOf(const PartsTable& table) {
  PathsByWorkName paths;
  for (const PartEntry& row : table.rows) {
    if (row.filePath.empty()) continue;
    std::string workName = row.workName();
    if (!workName.empty()) paths.emplace_back(std::move(workName), row.filePath);
  }
  return paths;
}

// The paths of the table the last ReadEngineParts read over, for RestoreFilePaths.
struct ReadOver {
  const PartsTable* table = nullptr;
  PathsByWorkName paths;
};

ReadOver& LastReadOver() {
  static ReadOver last;
  return last;
}

bool WriteCount(platform::File& file, int32_t count) {
  uint8_t bytes[4];
  // Lowest byte first whatever the host's own order: 300 is written as 44, 1, 0, 0, which
  // NsOpen_r_NSTPARTS puts together again.
  for (size_t i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(static_cast<uint32_t>(count) >> (8 * i));
  return file.WriteExact(bytes, sizeof bytes);
}

}  // namespace

int NsOpen_w_NSTPARTS(int filler) {
  OpenFiles& files = Open();
  files.writing = std::make_unique<platform::AtomicFile>();
  // The count is not known yet, so a zero holds its four bytes; NsClose_w_NSTPARTS seeks back and
  // writes the real one.
  if (!files.writing->Begin(EnginePartsPath(filler)) || !WriteCount(files.writing->file(), 0)) {
    files.writing.reset();
    suite::Latch().Raise(suite::kErrEnginePartsOpenWrite);
    return 0;
  }
  return 1;
}

int NsWrite_NSTPARTS(const PartEntry::Record& record) {
  OpenFiles& files = Open();
  errno = 0;
  if (!files.writing || !files.writing->file().WriteExact(record.data(), kRecordSize)) {
    suite::disp_error(RtlText("NsWrite_NSTPARTS"));
    return 0;
  }
  return 1;
}

int NsClose_w_NSTPARTS(int count) {
  // Moving the file out of Open() ends the write session on success and failure alike, so a later
  // record write needs a new open.
  std::unique_ptr<platform::AtomicFile> file = std::move(Open().writing);
  if (!file || !file->file().Seek(0, SEEK_SET) || !WriteCount(file->file(), count) ||
      !file->Commit()) {
    if (file) file->Abandon();
    suite::Latch().Raise(suite::kErrEnginePartsCloseWrite);
    return 0;
  }
  return 1;
}

int NsOpen_r_NSTPARTS(int filler, int& count) {
  OpenFiles& files = Open();
  count = 0;
  files.reading = platform::File::Open(EnginePartsPath(filler), "rb");
  uint8_t bytes[4];
  if (!files.reading || !files.reading.ReadExact(bytes, sizeof bytes)) {
    files.reading = platform::File();
    suite::Latch().Raise(suite::kErrEnginePartsOpenRead);
    return 0;
  }
  const int32_t value = static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) |
                                             (static_cast<uint32_t>(bytes[1]) << 8) |
                                             (static_cast<uint32_t>(bytes[2]) << 16) |
                                             (static_cast<uint32_t>(bytes[3]) << 24));
  if (value < 0) {
    files.reading = platform::File();
    suite::Latch().Raise(suite::kErrEnginePartsOpenRead);
    return 0;
  }
  count = value;
  return 1;
}

int NsRead_NSTPARTS(PartEntry::Record& record) {
  OpenFiles& files = Open();
  errno = 0;
  if (!files.reading || !files.reading.ReadExact(record.data(), kRecordSize)) {
    suite::disp_error(RtlText("NsRead_NSTPARTS"));
    return 0;
  }
  return 1;
}

int NsClose_NSTPARTS() {
  OpenFiles& files = Open();
  if (!files.reading.Close()) {
    suite::Latch().Raise(suite::kErrEnginePartsCloseRead);
    return 0;
  }
  return 1;
}

int WriteEngineParts(int filler) {
  const PartsTable& table = entry::Parts().active();
  if (!NsOpen_w_NSTPARTS(filler)) return -1;

  const bool mzr = suite::Unloader().mzrMode();
  const bool unloaderKind2 = config::Configuration().unloaderKind() == 2;
  int written = 0;
  int toNest = 0;
  bool writeFailed = false;
  static constexpr uint8_t kPriorityOrder[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
  for (const uint8_t priority : kPriorityOrder) {
    for (int i = 0; i < table.count && !writeFailed; ++i) {
      const PartEntry& row = table.rows[static_cast<size_t>(i)];
      // A priority beyond 9 goes with the lowest, so that no row with a path is left out.
      const uint8_t rowPriority = row.priority() > 9 ? 9 : row.priority();
      if (row.filePath.empty() || rowPriority != priority) continue;
      PartEntry copy;
      copy.record() = row.record();
      if (mzr || (unloaderKind2 && row.bin() != 0)) copy.set_rotation(0);
      if (!NsWrite_NSTPARTS(copy.record())) {
        Show("Internal Error\nNsWrite_NSTPARTS");
        writeFailed = true;
        break;
      }
      ++written;
      if (row.quantity() - row.nested() > 0) ++toNest;
    }
    if (writeFailed) break;
  }
  // After a failed record write the close refuses to put the partial file in place of the
  // last complete one.
  if (!NsClose_w_NSTPARTS(written) || writeFailed) return -1;

  if (!filler && config::IsKvlMode()) {
    suite::UnloaderCalls& unloader = suite::Unloader();
    unloader.NsBinUpdateAll();
    unloader.NsBinMakeData();
    const PartsTable& regular = entry::Parts().regularTable();
    int multi = 0;
    for (int i = 0; i < regular.count; ++i) {
      const int16_t bin = regular.rows[static_cast<size_t>(i)].bin();
      if (bin == 98 || bin == 99) multi = 1;
    }
    unloader.NsBinWriteMulti(multi);
  }
  return toNest;
}

int ReadEnginePartsInto(PartsTable& table, int filler, const char* openFailText) {
  int count = 0;
  if (!NsOpen_r_NSTPARTS(filler, count)) {
    table.count = 0;
    if (openFailText) Show(Format("%s \nmode = %d", openFailText, filler));
    return 0;
  }
  // The count comes from the file, so it is cut to what the table holds; surplus records stay
  // unread and the result can still be 1.
  if (count > entry::kPartsCapacity) {
    Show("Parts Entry Full !");
    count = entry::kPartsCapacity;
  }
  int result = 1;
  int read = 0;
  // The counter lives beyond the loop because it becomes the row count: with a failure at the
  // fourth record it is 3, and the first three rows stay counted.
  for (; read < count; ++read) {
    PartEntry& row = table.rows[static_cast<size_t>(read)];
    if (!NsRead_NSTPARTS(row.record())) {
      Show("Internal Error\nNsRead_NSTPARTS");
      result = 0;
      break;
    }
  }
  // Rows past a truncated end hold nothing of this file; they are not counted.
  table.count = read;
  if (!NsClose_NSTPARTS()) {
    Show("Internal ErrorNsClose_NSTPARTS");
    result = 0;
  }
  return result;
}

int ReadEngineParts(int filler) {
  PartsTable& table = entry::Parts().active();
  LastReadOver() = ReadOver{&table, PathsOf(table)};
  return ReadEnginePartsInto(table, filler, nullptr);
}

// Unlike WriteEngineParts this keeps rows without a path and leaves rotation and order alone, so
// record i is row i.
int RewriteEngineParts(const PartsTable& table, int filler) {
  if (!NsOpen_w_NSTPARTS(filler)) return 0;
  for (int i = 0; i < table.count; ++i) {
    if (!NsWrite_NSTPARTS(table.rows[static_cast<size_t>(i)].record())) {
      Show("Internal Error\nNsWrite_NSTPARTS");
      NsClose_w_NSTPARTS(i);
      return 0;
    }
  }
  return NsClose_w_NSTPARTS(table.count);
}

namespace {

std::string PreviousPath(const PathsByWorkName& previous, const std::string& workName) {
  for (const auto& [name, path] : previous)
    if (EqualsNoCase(name, workName)) return path;
  return {};
}

// A row whose lookup fails keeps the path its work name stood for, or, with none, is taken out
// of the table (the lookup has named it), so that no counted row is without a path.
int RestoreFilePathsOf(PartsTable& table, int filler, const PathsByWorkName& previous) {
  LongNameLookup lookup;
  int result = 1;
  int kept = 0;
  for (int i = 0; i < table.count; ++i) {
    PartEntry& row = table.rows[static_cast<size_t>(i)];
    std::string path;
    if (!lookup.GetLongFileName(row.workName(), path, filler)) {
      result = 0;
      path = PreviousPath(previous, row.workName());
      if (path.empty()) continue;
    }
    row.filePath = std::move(path);
    if (kept != i) table.rows[static_cast<size_t>(kept)] = std::move(row);
    ++kept;
  }
  for (int i = kept; i < table.count; ++i) table.rows[static_cast<size_t>(i)].Clear();
  table.count = kept;
  return result;
}

}  // namespace

int RestoreFilePaths(int filler) {
  PartsTable& table = entry::Parts().active();
  ReadOver& last = LastReadOver();
  const PathsByWorkName previous = last.table == &table ? std::move(last.paths) : PathsByWorkName();
  last = ReadOver();
  return RestoreFilePathsOf(table, filler, previous);
}

int ReloadFillerParts() {
  entry::PartsEntry& parts = entry::Parts();
  const PathsByWorkName previous = PathsOf(parts.fillerTableAnywhere());
  parts.ResetFillerTable();
  entry::PartsEntry::FillerSwap swap(parts);
  ReadEngineParts(1);
  LastReadOver() = ReadOver();
  // Rows whose paths could not be restored are gone from the table; the file and the list are
  // written again so that they hold the rows that remain, and match each other.
  if (!RestoreFilePathsOf(parts.active(), 1, previous) && PrepareShortFileName(1)) WriteEngineParts(1);
  return 1;
}

int PrepareShortFileName(int filler) {
  PartsTable& table = entry::Parts().active();
  const std::string workRoot = WorkRoot();
  const std::string toolData = CurrentExtensions().toolData;
  std::vector<std::pair<std::string, std::string>> entries;
  entries.reserve(static_cast<size_t>(table.count));
  for (int i = 0; i < table.count; ++i) {
    PartEntry& row = table.rows[static_cast<size_t>(i)];
    // Numbers start at 1 and each row takes one, with or without a path, so row 0 gets ~N001 and
    // entry i of the list stays with row i.
    const std::string shortName = ShortName(i + 1, filler);
    entries.emplace_back(shortName, row.filePath);
    row.set_workName(SysWorkName(i + 1, filler));
    CollectedWorkCopies().Append(workRoot + "~SYS\\" + shortName + "." + toolData);
  }
  if (!OpenCreateFileNameList(filler)) {
    Show("Error \nOpenCreateFileNameList");
    return 0;
  }
  return WriteFileNameListEntries(entries, filler);
}

// The work names must be set first, since WriteEngineParts copies them out with the records. Its
// own result is not passed on.
int WriteRegularParts() {
  if (!PrepareShortFileName(0)) {
    Show("Internal Error !\nPrepareShortFileName in WriteRegularParts");
    return 0;
  }
  WriteEngineParts(0);
  return 1;
}

int WriteFillerParts() {
  entry::PartsEntry::FillerSwap swap(entry::Parts());
  if (!PrepareShortFileName(1)) {
    Show("Internal Error !\nPrepareShortFileName in WriteFillerParts");
    return 0;
  }
  WriteEngineParts(1);
  return 1;
}

}  // namespace talmiro::run
