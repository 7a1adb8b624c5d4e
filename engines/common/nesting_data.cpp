/*
 * Gathers the files that nesting runs leave in the schedule and batch folders into jobs, and
 * shows, draws or deletes them. ListNestingJobs builds the jobs in a fixed order: line files
 * first, then result and error files, then schedule files, and last the machine named by the
 * pattern programs; each step relies on what the earlier ones found. The other functions work from
 * the finished job or its parts, so they see the file list as it was when the jobs were listed.
 * Problems met while listing are stored in the job and do not stop the listing.
 */
#include "common/nesting_data.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <map>
#include <optional>
#include <utility>

#include "base/ascii.h"
#include "base/format.h"
#include "batch/batch_tables.h"
#include "batch/res_file.h"
#include "batch/sch_file.h"
#include "common/nc_program.h"
#include "common/post_processor.h"
#include "common/record_table.h"
#include "common/schedule_files.h"
#include "config/file_utils.h"
#include "config/folder_paths.h"
#include "platform/file_system.h"
#include "platform/finder.h"
#include "ui/recording_ui.h"

namespace talmiro::engines {
namespace {

// Drops the last character of the run-time error text, so RtlErrorText must return at least one.
std::string ErrorText(std::string_view path) {
  std::string text = platform::RtlErrorText(path);
  text.pop_back();
  return text;
}

// The folder of a folder setting's path builder ("C:\ZELTA\FMS\BATCH\*" gives its folder).
std::string FolderOf(const std::string& pattern) {
  std::string folder;
  std::string ignored;
  config::NsSplitPath(pattern, folder, ignored);
  return folder;
}

struct BatchFolder {
  std::string folder;
  std::string machine;  // the machine whose own batch folder it is
};

struct Found {
  std::string base;  // the name without its extension
  JobFile file;
};

// The files of a folder with one extension.
std::vector<Found> FilesOf(const std::string& folder, const std::string& kind) {
  // The kind stored is the caller's spelling, not the extension found on disk, so later
  // comparisons with "LIN" or "SCH" can be exact.
  std::vector<Found> found;
  if (folder.empty()) return found;
  platform::Finder finder;
  platform::FindData data;
  for (bool more = finder.First(config::NsJoinPath(folder, "*." + kind), data); more; more = finder.Next(data)) {
    if (data.folder) continue;
    const size_t dot = data.name.rfind('.');
    found.push_back({data.name.substr(0, dot), {config::NsJoinPath(folder, data.name), kind, data.size, data.modified}});
  }
  return found;
}

// Runs a reader of the system whose problems are shown in boxes, and keeps what it showed.
template <typename Read>
auto Collecting(std::vector<std::string>& problems, Read read) {
  // The recorder stands in for the user interface only while this scope lasts. The reader must
  // return a value, which is why a caller with nothing to report returns 0.
  ui::RecordingUi recorder;
  ui::ScopedUi scope(recorder);
  auto result = read();
  for (std::string text : recorder.Texts()) {
    while (!text.empty() && text.back() == '\n') text.pop_back();
    problems.push_back(std::move(text));
  }
  return result;
}

// The sheet data of a schedule file's header.
bool ReadScheduleHeader(const std::string& path, JobPattern& pattern, std::vector<std::string>& problems) {
  batch::BatchTables tables;
  batch::ResultPattern sch;
  config::NsSplitPath(path, sch.folder, sch.patternName);
  sch.patternName = sch.patternName.substr(0, sch.patternName.rfind('.'));
  // The batch reader works on a table of patterns, so the file is entered as its only row; if the
  // row is gone afterwards, the header was not usable and `pattern` stays as it was.
  tables.resultPatterns.push_back(sch);
  Collecting(problems, [&] {
    batch::ReadSchHeaders(1, tables);
    return 0;
  });
  if (tables.resultPatterns.empty()) return false;
  const batch::ResultPattern& read = tables.resultPatterns.front();
  pattern.material = read.sheetMaterial;
  // Sizes go from the reader's decimals to whole thousandths, rounded to the nearest: 1.5 becomes
  // 1500.
  pattern.thickness = static_cast<int32_t>(std::lround(read.sheetThickness * 1000));
  pattern.sizeX = static_cast<int32_t>(std::lround(read.sheetX * 1000));
  pattern.sizeY = static_cast<int32_t>(std::lround(read.sheetY * 1000));
  pattern.usage = read.ratio;
  pattern.sheets = read.sheetCount;
  return true;
}

const JobFile* FileOfKind(const NestingJob& job, std::string_view kind) {
  for (const JobFile& f : job.files)
    if (f.kind == kind) return &f;
  return nullptr;
}

std::string BaseName(const std::string& path) {
  std::string folder;
  std::string name;
  config::NsSplitPath(path, folder, name);
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

std::string JobPattern::ProgramPath() const {
  // Patterns taken from a result file or from a lone schedule file get no folder in
  // ListNestingJobs, so they have no program path and no picture.
  return folder.empty() ? std::string() : config::NsJoinPath(folder, name) + kNcExtension;
}

int NestingJob::Sheets() const {
  int sheets = 0;
  // A negative sheet count adds nothing, so it cannot lower the total of the other patterns.
  for (const JobPattern& p : patterns) sheets += std::max(p.sheets, 0);
  return sheets;
}

std::string NestingJob::Date() const {
  int64_t latest = 0;
  for (const JobFile& f : files) latest = std::max(latest, f.modified);
  const std::time_t time = static_cast<std::time_t>(latest);
  const std::tm* local = std::localtime(&time);
  // Starts empty, so a time that cannot be converted gives an empty date.
  char text[32] = "";
  if (local) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", local);
  return text;
}

// Jobs are keyed by upper-case name, so files whose names differ only in case fall into one job,
// which shows the first spelling met. The map also gives the result its name order.
std::vector<NestingJob> ListNestingJobs() {
  std::map<std::string, NestingJob> byName;
  const auto job = [&](const std::string& name) -> NestingJob& {
    NestingJob& j = byName[ToUpperAscii(name)];
    if (j.name.empty()) j.name = name;
    return j;
  };
  const std::string scheduleFolder = FolderOf(config::NsSchedulePath("*"));

  for (const Found& f : FilesOf(scheduleFolder, "LIN")) {
    NestingJob& j = job(f.base);
    // The file is listed before it is read, so a damaged one still appears in the job and can be
    // deleted with it.
    j.files.push_back(f.file);
    LineFile lines;
    std::string error;
    if (!ReadLineFile(f.file.path, lines, error)) {
      j.problems.push_back(error);
      continue;
    }
    for (const LinePattern& l : lines.patterns) j.patterns.push_back({l, {}});
  }

  // The batch folder, and each machine's own batch folder, which batch runs on that machine use.
  std::vector<BatchFolder> folders;
  // A folder is searched once, under the first entry that names it. The common batch folder is
  // added first and without a machine, so a machine that shares it gives no name to the jobs
  // there.
  const auto addFolder = [&](const std::string& folder, const std::string& machine) {
    if (folder.empty()) return;
    for (const BatchFolder& known : folders)
      if (EqualsNoCase(known.folder, folder)) return;
    folders.push_back({folder, machine});
  };
  addFolder(FolderOf(config::NsBatchPath("*")), {});
  for (const Found& f : FilesOf(FolderOf(config::NsPermPath("*")), "Pcnf"))
    if (const std::optional<std::string> folder = config::MachineBatchFolder(f.base)) addFolder(*folder, f.base);

  std::map<std::string, JobFile> schedules;
  for (const BatchFolder& folder : folders) {
    for (const char* kind : {"RES", "BER"}) {
      for (const Found& f : FilesOf(folder.folder, kind)) {
        NestingJob& j = job(f.base);
        j.files.push_back(f.file);
        // The first folder with a machine decides; a name found in a pattern program replaces it
        // later.
        if (j.machine.empty()) j.machine = folder.machine;
      }
    }
    // A batch entry without its schedule line file: its patterns as its result file names them.
    for (const Found& f : FilesOf(folder.folder, "RES")) {
      NestingJob& j = job(f.base);
      // A line file takes precedence even if it could not be read, since it is in the file list
      // either way. This works because the schedule folder was searched first.
      if (FileOfKind(j, "LIN")) continue;
      // ReadResPatterns is given only the entry name, so the folder has to be set around the call.
      config::BatchFolderOverride in(folder.folder);
      batch::BatchTables tables;
      Collecting(j.problems, [&] { return batch::ReadResPatterns(f.base, tables); });
      for (const batch::ResultPattern& r : tables.resultPatterns) {
        JobPattern p;
        p.name = r.patternName;
        j.patterns.push_back(std::move(p));
      }
    }
    // emplace keeps the first file of a name, so the common batch folder wins over a machine's
    // own.
    for (const Found& f : FilesOf(folder.folder, "SCH")) schedules.emplace(ToUpperAscii(f.base), f.file);
  }

  // Each pattern's schedule file belongs to its job; the others are jobs of their own.
  for (auto& [key, j] : byName) {
    for (JobPattern& p : j.patterns) {
      const auto sch = schedules.find(ToUpperAscii(p.name));
      if (sch == schedules.end()) continue;
      p.schedule = sch->second.path;
      j.files.push_back(sch->second);
      // Every schedule file is read, so that a damaged one is named; its sheet serves a pattern
      // that the result file named without one.
      JobPattern sheet = p;
      if (ReadScheduleHeader(p.schedule, sheet, j.problems) && p.material.empty() && p.sizeX == 0) p = sheet;
      // A matched file leaves the map, so it belongs to one job only and is not taken for a lone
      // schedule file below. If two patterns have the same name, the first in job order gets the
      // file.
      schedules.erase(sch);
    }
  }
  for (const auto& [key, file] : schedules) {
    // The name comes from the path because the map key is upper case. If a job of that name exists
    // already, the file joins it as one more pattern.
    NestingJob& j = job(BaseName(file.path));
    j.files.push_back(file);
    JobPattern p;
    p.name = j.name;
    p.schedule = file.path;
    // The result is not needed: an unreadable file still gives a pattern, without sheet data, and
    // its messages go to the job's problems.
    ReadScheduleHeader(file.path, p, j.problems);
    j.patterns.push_back(std::move(p));
  }

  std::vector<NestingJob> jobs;
  for (auto& [key, j] : byName) {
    // The machine the pattern programs name wins over the batch folder's.
    for (const JobPattern& p : j.patterns) {
      SheetProgramHeader header;
      const std::string program = p.ProgramPath();
      // A pattern may name a program that no longer exists or names no machine; the search then
      // goes on to the next pattern.
      if (!program.empty() && platform::Exists(program) && ReadSheetProgramHeader(program, header) &&
          !header.machine.empty()) {
        j.machine = header.machine;
        break;
      }
    }
    jobs.push_back(std::move(j));
  }
  return jobs;
}

std::string NestingJobsText(const std::vector<NestingJob>& jobs) {
  std::string text = "Job\tDate\tMachine\tPatterns\tSheets\tFiles\n";
  for (const NestingJob& j : jobs) {
    std::string files;
    for (const JobFile& f : j.files) files += (files.empty() ? "" : " ") + f.path;
    // One tab-separated line per job, with the paths in the last column joined by blanks; the
    // indented problem lines follow their job.
    text += Format("%s\t%s\t%s\t%zu\t%d\t%s\n", j.name.c_str(), j.Date().c_str(), j.machine.c_str(), j.patterns.size(),
                   j.Sheets(), files.c_str());
    for (const std::string& problem : j.problems) text += "  " + problem + "\n";
  }
  return text;
}

bool JobFileText(const JobFile& file, std::string& text, std::string& error) {
  text.clear();
  if (file.kind != "SCH") {
    if (ReadWholeFile(file.path, text)) return true;
    error = ErrorText(file.path);
    return false;
  }
  std::vector<std::string> problems;
  JobPattern sheet;
  batch::BatchTables tables;
  // The parts are read only after the header succeeded, and a negative result from ReadSchParts
  // counts as failure.
  const bool read = ReadScheduleHeader(file.path, sheet, problems) &&
                    Collecting(problems, [&] { return batch::ReadSchParts(file.path, tables); }) >= 0;
  // A message from a reader is an error even when both readers returned normally. If they failed
  // without a message, the file is reported as being of an old version.
  if (!read || !problems.empty()) {
    error = problems.empty() ? file.path + ": the schedule file is of an old version" : problems.front();
    return false;
  }
  text = Format("Sheet %s %s  %s x %s  %d %s  usage %.3f%%\n\n", sheet.material.c_str(),
                ThousandthsText(sheet.thickness).c_str(), ThousandthsText(sheet.sizeX).c_str(),
                ThousandthsText(sheet.sizeY).c_str(), sheet.sheets, sheet.sheets == 1 ? "sheet" : "sheets", sheet.usage);
  // Starts at the length of the heading "Part" and grows to the longest path, so that the columns
  // line up.
  size_t width = 4;
  for (const batch::PatternPart& part : tables.patternParts) width = std::max(width, part.partPath.size());
  const int w = static_cast<int>(width);
  text += Format("%-*s  %-20s  %9s  %s\n", w, "Part", "Parts number", "Per sheet", "Size");
  for (const batch::PatternPart& part : tables.patternParts)
    text += Format("%-*s  %-20s  %9d  %.3f x %.3f\n", w, part.partPath.c_str(), part.partNumber.c_str(),
                   part.partQuantity, part.partX, part.partY);
  return true;
}

bool JobPatternPicture(const JobPattern& pattern, drawing::PartLibrary& parts, drawing::Picture& picture,
                       std::string& error) {
  picture = drawing::Picture();
  const std::string program = pattern.ProgramPath();
  SheetProgramHeader header;
  if (program.empty()) {
    error = "The pattern " + pattern.name + " has no NC program";
    return false;
  }
  if (!ReadSheetProgramHeader(program, header)) {
    error = ErrorText(program);
    return false;
  }
  // The program's own sheet size is preferred; without one the pattern's thousandths are used, so
  // 2500000 gives 2500.
  const double w = header.sizeX > 0 ? header.sizeX : pattern.sizeX / 1000.0;
  const double h = header.sizeY > 0 ? header.sizeY : pattern.sizeY / 1000.0;
  picture.title = pattern.name;
  const drawing::Box sheet{0, 0, w, h, false};
  picture.frame = sheet;
  picture.shapes.push_back(drawing::Shape::Rectangle(drawing::Ink::kSheet, sheet));
  std::map<std::string, int> symbolOf;
  for (const SheetProgramHeader::Placed& placed : header.parts) {
    // The number offered is the index the next symbol will get; for a path already entered,
    // emplace leaves the old one. Parts A, B, A thus get 0, 1, 0, and each program is loaded, and
    // its warnings noted, once.
    auto [it, added] = symbolOf.emplace(ToUpperAscii(placed.path), static_cast<int>(picture.symbols.size()));
    const std::string label = BaseName(placed.path);
    if (added) {
      picture.symbols.push_back(parts.SymbolOf(placed.path));
      for (const std::string& warning : picture.symbols.back().warnings) picture.warnings.push_back(label + ": " + warning);
    }
    // Fetched anew for each part, since adding a symbol can move the whole vector.
    const drawing::Symbol& symbol = picture.symbols[static_cast<size_t>(it->second)];
    drawing::Piece piece;
    piece.symbol = it->second;
    piece.placement = drawing::Placement(placed.x, placed.y, placed.rotation, symbol.width, symbol.height);
    piece.label = label;
    // One piece is added per placed part, so this is also the part's index in the program header.
    piece.source = picture.pieces.size();
    // The frame starts as the sheet and grows with each piece, so a part reaching over the edge
    // stays in view. The piece's symbol must already be in the picture here.
    picture.frame.Add(drawing::PieceBounds(picture, piece));
    picture.pieces.push_back(std::move(piece));
  }
  return true;
}

std::string DeleteJobQuestion(const NestingJob& job) {
  std::string text = "Delete the nesting data of " + job.name + "?\n";
  // Lists the same stored files that DeleteJob goes through, so what is confirmed is what gets
  // deleted.
  for (const JobFile& f : job.files) text += "\n" + f.path;
  return text;
}

bool DeleteJob(const NestingJob& job, std::vector<std::string>& failures) {
  failures.clear();
  // The folders are not searched again: a file that appeared after the jobs were listed is left
  // alone.
  for (const JobFile& f : job.files)
    if (!platform::DeleteFile(f.path)) failures.push_back(ErrorText(f.path));
  return failures.empty();
}

}  // namespace talmiro::engines
