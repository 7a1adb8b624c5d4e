/*
 * Loads the parts still to nest from the regular and filler engine parts files and writes the
 * nested counts back. SaveRunBaseline copies both files at the start of a run; ReadTable later
 * prefers a copy when it differs from the current file in nothing but the nested counts. Repeating
 * a step therefore counts from the run's start and not from its own last result. Each RunPart
 * keeps its table (0 regular, 1 filler) and row, by which WriteNestedCounts finds its record
 * again, so the loaded tables and the parts belong together.
 */
#include "common/run_parts.h"

#include <algorithm>
#include <cstring>

#include "base/ascii.h"
#include "platform/counted_file.h"
#include "config/folder_paths.h"
#include "records/nest_config.h"
#include "config/nesting_mode.h"
#include "config/system_folders.h"
#include "run/engine_parts_file.h"
#include "run/file_name_list.h"
#include "run/work_names.h"
#include "tools/tool_data_file.h"

namespace talmiro::engines {
namespace {

using Record = entry::PartEntry::Record;

// Byte offset of the nested count in a record. Its four bytes, 96 to 99, are what SameButNested
// leaves out.
constexpr size_t kNestedOffset = 96;

const std::string& PartsFile(int filler) {
  return filler ? config::Folders().dataFiles.nstStand : config::Folders().dataFiles.nstParts;
}
std::string BaselineFile(int filler) {
  return config::NsTempPath(filler ? "NSTSTAND.RUN" : "NSTPARTS.RUN");
}

// Records are compared in order, so a row added, removed or moved since the copy was made also
// counts as a difference.
bool SameButNested(const std::vector<Record>& a, const std::vector<Record>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::memcmp(a[i].data(), b[i].data(), kNestedOffset) != 0 ||
        std::memcmp(a[i].data() + kNestedOffset + 4, b[i].data() + kNestedOffset + 4,
                    Record::kSize - kNestedOffset - 4) != 0) {
      return false;
    }
  }
  return true;
}

// The records of one engine parts file, or of its kept starting point when that is the same
// run's.
bool ReadTable(int filler, entry::PartsTable& table, std::string& error) {
  std::vector<Record> current;
  if (!platform::ReadCountedFile(PartsFile(filler), current)) {
    error = platform::RtlErrorText(PartsFile(filler));
    error.pop_back();
    return false;
  }
  std::vector<Record> baseline;
  // With a nested count of 2 in the copy and 7 in the current file, the table gets 2. A copy that
  // cannot be read is no error; the current records are used then.
  const bool useBaseline = platform::ReadCountedFile(BaselineFile(filler), baseline) && SameButNested(baseline, current);
  const std::vector<Record>& records = useBaseline ? baseline : current;
  table.Clear();
  // Records beyond the table's capacity are not loaded.
  table.count = static_cast<int>(std::min(records.size(), static_cast<size_t>(entry::kPartsCapacity)));
  for (int i = 0; i < table.count; ++i) table.rows[static_cast<size_t>(i)].record() = records[static_cast<size_t>(i)];
  return true;
}

RunPart MakePart(const entry::PartEntry& row, int table, int index, bool blank) {
  RunPart p;
  p.table = table;
  p.row = index;
  p.workName = row.workName();
  // A part without a long name is shown, and for blanks also looked up, under its work name.
  if (!run::GetLongFileName(p.workName, p.longName, table)) p.longName = p.workName;
  // Blanks use the files beside the part's long name, the other runs the work copies.
  const std::string base = blank ? p.longName : run::ResolveDriveRelative(p.workName);
  p.program = base + config::Extensions().codeDot;
  p.toolData = base + config::Extensions().geometryDot;
  p.partsNo = row.partsNo();
  p.bin = row.bin();
  p.rotation = row.rotation();
  p.priority = row.priority();
  p.quantity = row.quantity();
  const int commonLine = row.commonLine();
  const config::NestConfig& nc = config::Configuration();
  // The part's common-line value counts only with machine kind 1, the lowest bit of hwtOff clear
  // and a value from 1 to 8; otherwise p.commonLine stays as RunPart sets it.
  if (nc.machineKind() == 1 && (nc.hwtOff() & 1) == 0 && commonLine >= 1 && commonLine <= 8) p.commonLine = commonLine;
  p.baseNested = row.nested();
  tools::ToolDataHeader header;
  // A header that cannot be read is not reported here; the sizes keep their initial values, and
  // RunPreprocessor refuses sizes of 0 or less.
  if (tools::ReadToolDataHeader(p.toolData, header)) {
    p.sizeX = header.partSizeX();
    p.sizeY = header.partSizeY();
  }
  return p;
}

}  // namespace

int RunParts::RegularRemaining() const {
  // Summed in 64 bits and then cut to the largest int, so large quantities cannot overflow the
  // result.
  int64_t n = 0;
  for (const RunPart& p : parts)
    if (p.table == 0) n += p.remaining();
  return static_cast<int>(std::min<int64_t>(n, std::numeric_limits<int>::max()));
}

bool SaveRunBaseline(std::string& error) {
  for (int filler = 0; filler < 2; ++filler) {
    if (!platform::Exists(PartsFile(filler))) {
      // Without a current file the old copy goes too, so no later load can take it for this run's
      // start. That is an error for the regular file, while a run may do without a filler file.
      platform::DeleteFile(BaselineFile(filler));
      if (filler == 0) {
        error = platform::RtlErrorText(PartsFile(filler));
        error.pop_back();
        return false;
      }
      continue;
    }
    if (!platform::CopyFile(PartsFile(filler), BaselineFile(filler))) {
      error = platform::RtlErrorText(BaselineFile(filler));
      error.pop_back();
      return false;
    }
  }
  return true;
}

bool LoadRunParts(RunParts& out, bool blank, std::string& error) {
  out.parts.clear();
  if (!ReadTable(0, *out.regular, error)) return false;
  std::string ignored;
  // Trouble with the filler file does not fail the load; fillerRead tells the callers, and the
  // table is cleared so that no rows of an earlier load remain.
  out.fillerRead = config::Configuration().fillerInUse() != 0 && ReadTable(1, *out.filler, ignored);
  if (!out.fillerRead) out.filler->Clear();

  if (out.regular->count > 0) {
    // The first regular row sets material and thickness for the run; filler rows that differ from
    // it are passed over below.
    out.material = out.regular->rows[0].material();
    out.thickness = out.regular->rows[0].thickness();
  }
  for (int i = 0; i < out.regular->count; ++i) {
    RunPart p = MakePart(out.regular->rows[static_cast<size_t>(i)], 0, i, blank);
    // Finished parts are left out, so an index in out.parts is not a row number; p.row keeps that.
    if (p.remaining() > 0) out.parts.push_back(std::move(p));
  }
  for (int i = 0; out.fillerRead && i < out.filler->count; ++i) {
    const entry::PartEntry& row = out.filler->rows[static_cast<size_t>(i)];
    if (!EqualsNoCase(row.material(), out.material) || row.thickness() != out.thickness) continue;
    RunPart p = MakePart(row, 1, i, blank);
    if (p.remaining() > 0) out.parts.push_back(std::move(p));
  }
  return true;
}

bool WriteNestedCounts(const RunParts& run, const std::vector<int>& placed, std::string& error) {
  for (int filler = 0; filler < 2; ++filler) {
    if (filler == 1 && !run.fillerRead) continue;
    // Works on a copy, so the loaded table keeps its starting counts. It is made on the heap
    // rather than the stack.
    auto table = std::make_unique<entry::PartsTable>(filler ? *run.filler : *run.regular);
    // placed runs parallel to run.parts. Parts past its end keep the count they were loaded with.
    for (size_t i = 0; i < run.parts.size() && i < placed.size(); ++i) {
      const RunPart& p = run.parts[i];
      if (p.table != filler) continue;
      // Sets start plus placed instead of adding to the current count, so a second call does not
      // count twice: 2 at the start and 5 placed give 7 each time.
      table->rows[static_cast<size_t>(p.row)].set_nested(p.baseNested + placed[i]);
    }
    if (!run::RewriteEngineParts(*table, filler)) {
      error = platform::RtlErrorText(PartsFile(filler));
      error.pop_back();
      return false;
    }
  }
  return true;
}

// Ranks follow the first appearance of a priority, not its size: 5, 2, 5, 9 give 0, 1, 0, 2.
std::vector<int> PriorityRanks(const std::vector<RunPart>& parts) {
  std::vector<int> seen;
  std::vector<int> ranks;
  for (const RunPart& p : parts) {
    auto it = std::find(seen.begin(), seen.end(), p.priority);
    if (it == seen.end()) {
      seen.push_back(p.priority);
      it = seen.end() - 1;
    }
    ranks.push_back(static_cast<int>(it - seen.begin()));
  }
  return ranks;
}

}  // namespace talmiro::engines
