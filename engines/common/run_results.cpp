/*
 * Joins the nesting engine's four result files into one structure and derives from it what the
 * later programs need. LoadRunResults has to fill the structure first; LocationsOf and PerSheet
 * then link records by stored numbers that start at 1, while the vectors start at 0.
 * WriteSelectedNestedCounts multiplies the PerSheet counts by the sheets of the selected patterns
 * and writes the sums back to the engine parts files.
 */
#include "common/run_results.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

#include "platform/counted_file.h"
#include "config/folder_paths.h"
#include "config/system_folders.h"
#include "entry/parts_entry.h"
#include "patterns/real_output.h"
#include "run/engine_parts_file.h"
#include "run/file_name_list.h"
#include "suite/sys_path_lib.h"

namespace talmiro::engines {
namespace {

std::string ErrorText(const std::string& path) {
  std::string text = platform::RtlErrorText(path);
  text.pop_back();
  return text;
}

}  // namespace

// The pointers lead into `locations`, so they hold until that vector is changed or destroyed.
std::vector<const LocationRecord*> RunResults::LocationsOf(size_t index) const {
  std::vector<const LocationRecord*> out;
  for (const LocationRecord& l : locations)
    if (l.pattern() == static_cast<int>(index) + 1) out.push_back(&l);
  return out;
}

// With n parts, numbers 1 to n are the entries as placed and n + 1 to 2n the same turned: for n =
// 3, parts 2 and 5 both count at index 1. With no parts the range check skips each record before
// the remainder by n is taken.
std::vector<int> RunResults::PerSheet(size_t index) const {
  const int n = PartCount();
  std::vector<int> counts(static_cast<size_t>(n), 0);
  for (const patterns::QuantityRecord& q : quantities) {
    if (q.pattern() != static_cast<int>(index) + 1 || q.part() < 1 || q.part() > 2 * n) continue;
    // A result file's counts can be anything: the sum stops at the largest count there is.
    int& count = counts[static_cast<size_t>((q.part() - 1) % n)];
    const int64_t sum = int64_t{count} + q.perSheet();
    count = static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  }
  return counts;
}

bool LoadRunResults(RunResults& results, std::string& error) {
  const config::DataFilePaths& files = config::Folders().dataFiles;
  const std::string locPath = config::NsDataPath("NSTLOC.DAT");
  if (!platform::ReadCountedFile(files.nstPtrn, results.patterns)) return error = ErrorText(files.nstPtrn), false;
  if (!platform::ReadCountedFile(files.nstTmp, results.nested)) return error = ErrorText(files.nstTmp), false;
  if (!platform::ReadCountedFile(files.nstQnty, results.quantities)) return error = ErrorText(files.nstQnty), false;
  if (!platform::ReadCountedFile(locPath, results.locations)) return error = ErrorText(locPath), false;
  return true;
}

// A lookup that succeeds but gives an empty name also takes the fallback. The folder is cleared
// first so that nothing from the lookup stays in it.
void PatternOutput(const patterns::PatternRecord& pattern, std::string& folder, std::string& name) {
  if (patterns::NsGetOutputNameByTempName(pattern.patternName(), folder, name) && !name.empty()) return;
  folder.clear();
  suite::SysPath().NstRegistryGetOutputDir(folder);
  name = pattern.patternName();
}

std::string LongNameOf(const EngineNestedPart& entry) {
  std::string name;
  if (!run::GetLongFileName(entry.path(), name, entry.table())) name = entry.path();
  return name;
}

// The new count starts from baseNested, not from the count now in the file, so a second call with
// the same results and selection writes the same counts.
bool WriteSelectedNestedCounts(const RunResults& results, std::string& error) {
  const int n = results.PartCount();
  for (int filler = 0; filler < 2; ++filler) {
    bool touched = false;
    // A parts file that no nested entry belongs to is neither read nor rewritten.
    for (int e = 0; e < n; ++e) touched = touched || results.nested[static_cast<size_t>(e)].table() == filler;
    if (!touched) continue;
    const std::string path = filler ? config::Folders().dataFiles.nstStand : config::Folders().dataFiles.nstParts;
    std::vector<entry::PartEntry::Record> records;
    if (!platform::ReadCountedFile(path, records)) return error = ErrorText(path), false;
    auto table = std::make_unique<entry::PartsTable>();
    table->count = static_cast<int>(std::min(records.size(), static_cast<size_t>(entry::kPartsCapacity)));
    for (int i = 0; i < table->count; ++i) table->rows[static_cast<size_t>(i)].record() = records[static_cast<size_t>(i)];

    std::vector<int> selected(static_cast<size_t>(n), 0);
    for (size_t p = 0; p < results.patterns.size(); ++p) {
      if (results.patterns[p].selected() != 1) continue;
      const std::vector<int> perSheet = results.PerSheet(p);
      for (int e = 0; e < n; ++e) selected[static_cast<size_t>(e)] += perSheet[static_cast<size_t>(e)] * results.patterns[p].sheets();
    }
    for (int e = 0; e < n; ++e) {
      const EngineNestedPart& entry = results.nested[static_cast<size_t>(e)];
      if (entry.table() != filler || entry.row() < 0 || entry.row() >= table->count) continue;
      // With 5 nested before the run, 3 pieces on each of 4 sheets and 2 on a single sheet of
      // another selected pattern, the row gets 5 + 12 + 2 = 19.
      table->rows[static_cast<size_t>(entry.row())].set_nested(entry.baseNested() + selected[static_cast<size_t>(e)]);
    }
    if (!run::RewriteEngineParts(*table, filler)) return error = ErrorText(path), false;
  }
  return true;
}

}  // namespace talmiro::engines
