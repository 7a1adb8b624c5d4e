/*
 * Turns the loaded results of a run into the schedule line file and the batch files, and reads a
 * line file back. Both writers work from the selected patterns and take the output names from
 * PatternOutput and the piece counts from PerSheet. The batch writer collects the texts of the
 * result and error files in memory and writes each pattern's schedule file on the way, so the two
 * texts reach the disk last. ReadLineFile depends on the field order WriteLineFile uses, so the
 * two must change together.
 */
#include "common/schedule_files.h"

#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "base/fixed_record.h"
#include "base/format.h"
#include "common/record_table.h"
#include "batch/batch_messages.h"
#include "platform/counted_file.h"
#include "config/file_utils.h"
#include "config/folder_paths.h"
#include "records/nest_config.h"
#include "config/system_folders.h"
#include "records/part_entry.h"
#include "platform/atomic_file.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "run/file_name_list.h"

namespace talmiro::engines {
namespace {

// The header at the start of a .SCH file. The offsets are the file's layout and must stay as they
// are for its readers; lengths and the usage are in thousandths.
class SchHeader : public FixedRecord<80> {
 public:
  void set_version(int32_t v) { SetI32(0, v); }
  void set_material(std::string_view v) { SetTextUnterminated(8, 6, v); }
  void set_thickness(int32_t v) { SetI32(16, v); }
  void set_sheets(int32_t v) { SetI32(20, v); }
  void set_sizeX(int32_t v) { SetI32(24, v); }
  void set_sizeY(int32_t v) { SetI32(28, v); }
  void set_ratio(int32_t v) { SetI32(36, v); }
  void set_partCount(int16_t v) { SetI16(46, v); }
};

// One part record after the header. The path takes bytes 0 to 300 and the part number follows
// directly at 301, so a longer path field would run into it.
class SchPart : public FixedRecord<400> {
 public:
  void set_path(std::string_view v) { SetText(0, 301, v); }
  void set_partNumber(std::string_view v) { SetTextUnterminated(301, 20, v); }
  void set_quantity(int32_t v) { SetI32(322, v); }
  void set_sizeX(int32_t v) { SetI32(352, v); }
  void set_sizeY(int32_t v) { SetI32(356, v); }
};

std::string ErrorText(std::string_view path) {
  std::string text = platform::RtlErrorText(path);
  text.pop_back();
  return text;
}

// Commit is reached only when the whole text was written; a failure at any of the three steps ends
// in the same error text.
bool WriteText(const std::string& path, const std::string& text, std::string& error) {
  platform::AtomicFile file;
  if (file.Begin(path, true) && file.file().WriteText(text) && file.Commit()) return true;
  error = ErrorText(path);
  return false;
}

// A count of a line: digits only, at most a table's worth.
bool ParseCount(std::string_view text, size_t& value) {
  // The length test lets through seven digits, enough for 1,000,000, and keeps the sum far from
  // overflow. 9999999 passes that test and is refused by the final comparison.
  constexpr size_t kMaxCount = 1'000'000;
  if (text.empty() || text.size() > 7) return false;
  value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<size_t>(c - '0');
  }
  return value <= kMaxCount;
}

std::string Mm(int32_t thousandths) { return Format("%.3f", thousandths / 1000.0); }

struct Row {
  std::string folder;
  std::string name;
  std::string partsNo;
  int required = 0;
  int nested = 0;
};

// The rows keep the order of the parts file, which WriteBatchResults relies on for its row
// numbers. A file that cannot be read gives an empty list, not an error, and so does the filler
// table when fillers are not in use.
std::vector<Row> Rows(int filler) {
  std::vector<Row> rows;
  if (filler && !config::Configuration().fillerInUse()) return rows;
  std::vector<entry::PartEntry::Record> records;
  const config::DataFilePaths& files = config::Folders().dataFiles;
  if (!platform::ReadCountedFile(filler ? files.nstStand : files.nstParts, records)) return rows;
  for (const auto& record : records) {
    entry::PartEntry part;
    part.record() = record;
    std::string longName;
    run::GetLongFileName(part.workName(), longName, filler);
    Row row;
    config::NsSplitPath(longName, row.folder, row.name);
    row.partsNo = part.partsNo();
    row.required = part.quantity();
    row.nested = part.nested();
    rows.push_back(std::move(row));
  }
  return rows;
}

// Returns positions rather than records, because PerSheet finds a pattern's quantities by its
// position in the results.
std::vector<size_t> Selected(const RunResults& results) {
  std::vector<size_t> selected;
  for (size_t i = 0; i < results.patterns.size(); ++i)
    if (results.patterns[i].selected() == 1) selected.push_back(i);
  return selected;
}

}  // namespace

bool WriteLineFile(const RunResults& results, std::string_view schedule, std::string& error) {
  const std::string path = config::NsSchedulePath(schedule);
  if (path.empty()) {
    error = "No schedule folder in the settings";
    return false;
  }
  const std::vector<size_t> selected = Selected(results);
  // The schedule is a string_view, which need not end in a zero, so its length is passed along
  // with the pointer.
  std::string text = Format("LIN 1.00,%.*s,%d\n", static_cast<int>(schedule.size()), schedule.data(),
                            static_cast<int>(selected.size()));
  int n = 0;
  for (const size_t i : selected) {
    const patterns::PatternRecord& p = results.patterns[i];
    std::string folder;
    std::string name;
    PatternOutput(p, folder, name);
    // The sheet count stays a plain number, while thickness, sizes and usage are thousandths
    // written with three decimals: a ratio of 83250 becomes 83.250.
    text += Format("%d,%s,%s,%d,%s,%s,%s,%s,%.3f\n", ++n, folder.c_str(), name.c_str(), p.sheets(),
                   p.material().c_str(), Mm(p.thickness()).c_str(), Mm(p.sizeX()).c_str(),
                   Mm(p.sizeY()).c_str(), p.ratio() / 1000.0);
  }
  std::string folder;
  std::string name;
  config::NsSplitPath(path, folder, name);
  if (!folder.empty() && !platform::IsFolder(folder)) platform::MakeFolders(folder);
  return WriteText(path + ".LIN", text, error);
}

// The order of the lines in the result file is fixed: version, totals, part rows, sheet sizes,
// then each pattern followed by its parts. The totals line announces how many lines of each kind
// follow, so a change to one of the loops must keep its count in step.
bool WriteBatchResults(const RunResults& results, bool nested, std::string_view baseName, std::string& error) {
  const std::string base(baseName);
  const std::string resPath = config::NsBatchPath(base);
  if (resPath.empty()) {
    error = "No batch folder in the settings";
    return false;
  }
  std::string batchFolder;
  std::string ignored;
  config::NsSplitPath(resPath, batchFolder, ignored);
  if (!batchFolder.empty() && !platform::IsFolder(batchFolder)) platform::MakeFolders(batchFolder);

  const std::vector<Row> regular = Rows(0);
  const std::vector<Row> filler = Rows(1);
  // An empty selection is enough for an entry without patterns: the sheet and pattern loops then
  // do nothing, and the parts are still listed.
  const std::vector<size_t> selected = nested ? Selected(results) : std::vector<size_t>{};

  // The sheets used, by size.
  std::map<std::pair<int32_t, int32_t>, int> used;
  double usage = 0;
  int sheets = 0;
  for (const size_t i : selected) {
    const patterns::PatternRecord& p = results.patterns[i];
    // Patterns on the same sheet size share one entry, and the map puts the sizes in order of X,
    // then Y.
    used[{p.sizeX(), p.sizeY()}] += p.sheets();
    // Usage is weighted by sheets: 80% on 3 sheets and 60% on 1 sheet give (240 + 60) / 4 = 75%,
    // not the plain mean of 70%. The division is skipped when there are no sheets.
    usage += p.ratio() / 1000.0 * p.sheets();
    sheets += p.sheets();
  }

  std::string res = "6.00\n";
  res += Format("%s,%s.MRP,%.3f,%d,%d,%d,%d\n", config::Folders().inputFolder.c_str(), base.c_str(),
                sheets > 0 ? usage / sheets : 0.0, static_cast<int>(regular.size()),
                static_cast<int>(filler.size()), static_cast<int>(used.size()), static_cast<int>(selected.size()));
  for (const auto* rows : {&regular, &filler}) {
    for (const Row& r : *rows) {
      res += Format("%s,%s,%s,%d,%d,%c,0\n", r.folder.c_str(), r.name.c_str(), r.partsNo.c_str(), r.required,
                    r.nested, rows == &regular ? 'R' : 'F');
    }
  }
  for (const auto& [size, count] : used) {
    // A size in `used` comes from a selected pattern, so front() exists here. Material and
    // thickness are taken from the first selected pattern for each size line.
    const patterns::PatternRecord& p = results.patterns[selected.front()];
    res += Format("%s,%s,%s,%s,%d\n", p.material().c_str(), Mm(p.thickness()).c_str(), Mm(size.first).c_str(),
                  Mm(size.second).c_str(), count);
  }

  // Folder, name and material usage of each pattern, for the batch error file.
  std::vector<std::tuple<std::string, std::string, double>> warnings;
  int sheetIndex = 0;
  for (const size_t i : selected) {
    const patterns::PatternRecord& p = results.patterns[i];
    std::string folder;
    std::string name;
    PatternOutput(p, folder, name);
    const std::vector<int> perSheet = results.PerSheet(i);
    // The pointers lead into results.nested, which stays unchanged here. PerSheet has one value
    // per first-half entry, so its index is also the entry's index.
    std::vector<std::pair<const EngineNestedPart*, int>> parts;
    for (size_t e = 0; e < perSheet.size(); ++e)
      if (perSheet[e] > 0) parts.emplace_back(&results.nested[e], perSheet[e]);

    // The pattern's schedule file beside it, as the result file names it: in the batch folder.
    const std::string schBase = config::NsBatchPath(name);
    std::string schFolder;
    config::NsSplitPath(schBase, schFolder, ignored);
    res += Format("%s,%s,%.3f,0,0,%d,%d,%d\n", schFolder.c_str(), name.c_str(), p.ratio() / 1000.0, ++sheetIndex,
                  p.sheets(), static_cast<int>(parts.size()));
    warnings.emplace_back(schFolder, name, p.ratio() / 1000.0);

    std::string sch;
    SchHeader header;
    header.set_version(kScheduleFileVersion);
    header.set_material(p.material());
    header.set_thickness(p.thickness());
    header.set_sheets(p.sheets());
    header.set_sizeX(p.sizeX());
    header.set_sizeY(p.sizeY());
    header.set_ratio(p.ratio());
    header.set_partCount(static_cast<int16_t>(parts.size()));
    // The header goes in first, with the number of part records that follow; each record is then
    // appended whole, in the same order as the part lines of the result file.
    sch.append(reinterpret_cast<const char*>(header.data()), header.size());
    for (const auto& [entry, count] : parts) {
      const std::string longName = LongNameOf(*entry);
      res += Format("%s,%s,%d\n", longName.c_str(), entry->partsNo().c_str(), count);
      SchPart record;
      record.set_path(longName);
      record.set_partNumber(entry->partsNo());
      // The quantity is the pieces on one sheet; the number of sheets stands in the header.
      record.set_quantity(count);
      record.set_sizeX(entry->sizeX());
      record.set_sizeY(entry->sizeY());
      sch.append(reinterpret_cast<const char*>(record.data()), record.size());
    }
    const std::string schPath = config::NsJoinPath(schFolder, name) + ".SCH";
    // A failure here returns before the result and error files are written, though schedule files
    // of earlier patterns are already in place.
    if (!platform::WriteWholeFile(schPath, sch.data(), sch.size())) {
      error = ErrorText(schPath);
      return false;
    }
  }

  // The batch error file lists the parts that were not nested completely and the patterns that
  // use their sheet poorly.
  std::string partLines;
  int shortParts = 0;
  for (size_t r = 0; r < regular.size(); ++r) {
    // Only regular parts are checked. With 10 required, a nested count of 10 or more gives no
    // line, 4 gives the code for a partly nested part, and 0 or less the code for one not nested.
    if (regular[r].nested >= regular[r].required) continue;
    const int code = regular[r].nested <= 0 ? batch::kPartNotNested : batch::kPartNestedInPart;
    // The number is the part's row in the regular parts file, counted from 1, not its place among
    // the reported parts.
    partLines += Format("%d,%d\n", static_cast<int>(r) + 1, code);
    ++shortParts;
  }
  std::string patternLines;
  int warned = 0;
  for (const auto& [folder, name, ratio] : warnings) {
    if (ratio >= batch::kLowUsagePercent) continue;
    patternLines += Format("%s,%s,%d,0,0\n", folder.c_str(), name.c_str(), batch::kPatternLowUsage);
    ++warned;
  }
  std::string ber = "5.00\n";
  // This line holds the counts of both lists, which is why their lines were collected before it.
  ber += Format("%s,%s.MRP,%d,0,%d\n", config::Folders().inputFolder.c_str(), base.c_str(), shortParts, warned);
  ber += partLines + patternLines;

  // The error file is written only after the result file succeeded.
  return WriteText(resPath + ".RES", res, error) && WriteText(resPath + ".BER", ber, error);
}

// The target is emptied first. When a later line fails, the patterns read before it remain in
// `file`, so a caller must go by the return value.
bool ReadLineFile(const std::string& dosPath, LineFile& file, std::string& error) {
  file = LineFile();
  std::string text;
  if (!ReadWholeFile(dosPath, text)) return error = ErrorText(dosPath), false;
  const auto damaged = [&](size_t line) {
    error = Format("%s: line %zu is not a schedule line", dosPath.c_str(), line);
    return false;
  };
  size_t number = 0;
  size_t count = 0;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + at, end - at);
    // After a last line without a line break this goes past the end of the text, which ends the
    // loop.
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++number;
    std::vector<std::string_view> fields;
    // A line with k commas gives k + 1 fields, so even an empty line has one empty field.
    for (size_t from = 0;;) {
      const size_t comma = line.find(',', from);
      fields.push_back(line.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
      if (comma == std::string_view::npos) break;
      from = comma + 1;
    }
    if (number == 1) {
      // Exactly three fields are accepted, so a schedule name holding a comma is refused.
      if (fields.size() != 3 || fields[0] != "LIN 1.00" || !ParseCount(fields[2], count)) return damaged(number);
      file.schedule = std::string(fields[1]);
      continue;
    }
    // An empty line is accepted only at the very end of the file; elsewhere it fails the field
    // count below.
    if (line.empty() && at >= text.size()) break;
    // The folder may hold commas; every other field is plain.
    constexpr size_t kFields = 9;
    LinePattern p;
    size_t ignored = 0;
    double usage = 0;
    if (fields.size() < kFields || !ParseCount(fields[0], ignored)) return damaged(number);
    // Fields are counted from the end because commas in the folder shift those after it. A folder
    // with one comma gives 10 fields, so last is 9: fields 1 and 2 are joined again as the folder,
    // the name is field 3 and the sheets field 4.
    const size_t last = fields.size() - 1;
    size_t sheets = 0;
    if (!ParseCount(fields[last - 5], sheets) || !ParseThousandths(fields[last - 3], p.thickness) ||
        !ParseThousandths(fields[last - 2], p.sizeX) || !ParseThousandths(fields[last - 1], p.sizeY) ||
        !ParseTableNumber(fields[last], usage))
      return damaged(number);
    for (size_t f = 1; f + 7 <= last; ++f) p.folder += (f > 1 ? "," : "") + std::string(fields[f]);
    p.name = std::string(fields[last - 6]);
    p.sheets = static_cast<int>(sheets);
    p.material = std::string(fields[last - 4]);
    p.usage = usage;
    file.patterns.push_back(std::move(p));
  }
  if (number == 0) return damaged(1);
  // The count in the header shows up a file that was cut off between two lines.
  if (file.patterns.size() != count) {
    error = Format("%s: the file announces %zu patterns and holds %zu", dosPath.c_str(), count, file.patterns.size());
    return false;
  }
  return true;
}

}  // namespace talmiro::engines
