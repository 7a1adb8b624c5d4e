/*
 * Turns the selected patterns of a nesting run into NC program files and reads the comment lines
 * of such a program back. RunPostProcessor loads the results, has SheetProgram build the whole
 * text of one sheet in memory, writes it, and after the last pattern updates the nested counts and
 * the report. Part code comes from the parts' own programs and is moved, turned or mirrored to
 * each placement. ReadSheetProgramHeader finds words by the positions SheetProgram prints them at,
 * so the format of the MACHINE, SHEET and PART lines must change in both together.
 */
#include "common/post_processor.h"

#include <cstdio>
#include <algorithm>
#include <map>

#include "base/format.h"
#include "common/bin_notes.h"
#include "common/engine_context.h"
#include "common/exit_codes.h"
#include "common/nc_program.h"
#include "common/nesting_report_file.h"
#include "common/record_table.h"
#include "config/current_machine.h"
#include "config/file_utils.h"
#include "config/nesting_mode.h"
#include "platform/atomic_file.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "run/work_names.h"

namespace talmiro::engines {
namespace {

// Record lengths are whole thousandths of a millimetre: 120500 is passed on as 120.5.
std::string Mm(int32_t thousandths) { return NcNumber(thousandths / 1000.0); }

// Runs from the lower left corner to the right, up, left and down again. Each line after the first
// names just the axis that moves, which relies on G01 staying in force and on the absolute
// coordinates set by G90 in SheetProgram.
void Outline(double x, double y, double w, double h, std::string& out) {
  out += "G00X" + NcNumber(x) + "Y" + NcNumber(y) + "\n";
  out += "G01X" + NcNumber(x + w) + "\n";
  out += "Y" + NcNumber(y + h) + "\n";
  out += "X" + NcNumber(x) + "\n";
  out += "Y" + NcNumber(y) + "\n";
}

// The blank-separated words of a comment line's inside, "(" and ")" taken off.
std::vector<std::string_view> CommentWords(std::string_view line) {
  // The words are views into the caller's line, so they hold only until that line changes;
  // ReadSheetProgramHeader copies what it keeps before it reads on.
  std::vector<std::string_view> words;
  if (line.size() < 2 || line.front() != '(' || line.back() != ')') return words;
  line = line.substr(1, line.size() - 2);
  for (size_t at = 0; at < line.size();) {
    // Without a further blank, find gives npos and min cuts it to the end of the text, so the last
    // word is taken too. Two blanks in a row give an empty stretch, which is not stored.
    const size_t end = std::min(line.find(' ', at), line.size());
    if (end > at) words.push_back(line.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

// A number after its letter ("X120.5"); false when the word is not that.
bool Lettered(std::string_view word, char letter, double& value) {
  if (word.size() < 2 || word.front() != letter) return false;
  return ParseTableNumber(word.substr(1), value);
}

}  // namespace

bool ReadSheetProgramHeader(const std::string& dosPath, SheetProgramHeader& header) {
  // Cleared before the open, so a program that cannot be read leaves no values of an earlier one.
  header = SheetProgramHeader();
  platform::File file = platform::File::Open(dosPath, "r");
  if (!file) return false;
  constexpr size_t kLineMax = 4096;
  std::string line;
  while (file.GetLine(line, kLineMax)) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    const std::vector<std::string_view> w = CommentWords(line);
    if (w.size() == 2 && w[0] == "MACHINE") header.machine = std::string(w[1]);
    double x = 0;
    double y = 0;
    double r = 0;
    // Word 2 is the thickness ("T..."), which is not kept; the sizes are words 3 and 4. Both must
    // parse before a field is set, so a half-readable line changes nothing.
    if (w.size() >= 5 && w[0] == "SHEET" && Lettered(w[3], 'X', x) && Lettered(w[4], 'Y', y)) {
      header.material = std::string(w[1]);
      header.sizeX = x;
      header.sizeY = y;
    }
    const size_t n = w.size();
    // The placement is counted from the end of the line because the path may hold blanks. "(PART 3
    // C:\MY PARTS\A X10 Y20 R90)" has n = 7: words 4 to 6 are the placement, and words 2 and 3 are
    // joined again to the path.
    if (n >= 6 && w[0] == "PART" && Lettered(w[n - 3], 'X', x) && Lettered(w[n - 2], 'Y', y) &&
        Lettered(w[n - 1], 'R', r)) {
      SheetProgramHeader::Placed placed{std::string(w[2]), x, y, static_cast<int>(r)};
      for (size_t i = 3; i + 3 < n; ++i) placed.path += " " + std::string(w[i]);
      header.parts.push_back(std::move(placed));
    }
  }
  // The loop also ends on a read error; this tells that from the end of the file.
  return !file.Error();
}

bool SheetProgram(const RunResults& results, size_t index, std::string_view outputName, bool blanks,
                  std::string& program, std::string& error) {
  const BinNotes bins = BinNotes::Load();
  const patterns::PatternRecord& pattern = results.patterns[index];
  const int n = results.PartCount();
  program = "%\n";
  program += Format("(PATTERN %s %.*s)\n", pattern.patternName().c_str(), static_cast<int>(outputName.size()),
                    outputName.data());
  program += Format("(MACHINE %s)\n", config::Machine().name.c_str());
  program += Format("(SHEET %s T%s X%s Y%s SHEETS %d USAGE %.1f%%)\n", pattern.material().c_str(),
                    Mm(pattern.thickness()).c_str(), Mm(pattern.sizeX()).c_str(), Mm(pattern.sizeY()).c_str(),
                    pattern.sheets(), pattern.ratio() / 1000.0);
  program += "G90\n";

  // Part code already read for this sheet, by index in results.nested, so a part placed many times
  // is read from disk once.
  std::map<int, PartCode> codes;
  int placedNumber = 0;
  for (const LocationRecord* loc : results.LocationsOf(index)) {
    // Part numbers run from 1 to 2n, and the upper half means the same parts again: with n = 5,
    // parts 2 and 7 both give entry 1. With no parts the test skips every location, so the modulo
    // never divides by zero.
    if (loc->part() < 1 || loc->part() > 2 * n) continue;
    const int entry = (loc->part() - 1) % n;
    const EngineNestedPart& part = results.nested[static_cast<size_t>(entry)];
    const double x = loc->x() / 1000.0;
    const double y = loc->y() / 1000.0;
    const int rotation = loc->rotation();
    program += Format("(PART %d %s X%s Y%s R%d)\n", ++placedNumber, LongNameOf(part).c_str(),
                      NcNumber(x).c_str(), NcNumber(y).c_str(), rotation);
    program += bins.NoteFor(part);
    const double w = part.sizeX() / 1000.0;
    const double h = part.sizeY() / 1000.0;
    if (blanks) {
      // A group of copies is outlined as one rectangle, with a count of 0 taken as 1. Two copies
      // of 300 x 100 side by side make 600 x 100, drawn as 100 wide and 600 high at 90 degrees.
      const double gw = w * std::max<int>(loc->xCount(), 1);
      const double gh = h * std::max<int>(loc->yCount(), 1);
      Outline(x, y, rotation == 90 ? gh : gw, rotation == 90 ? gw : gh, program);
      continue;
    }
    auto code = codes.find(entry);
    if (code == codes.end()) {
      const std::string path = run::ResolveDriveRelative(part.path()) + config::Extensions().codeDot;
      PartCode read;
      if (!ReadPartCode(path, read)) {
        error = platform::RtlErrorText(path);
        error.pop_back();
        return false;
      }
      code = codes.emplace(entry, std::move(read)).first;
    }
    // Zero means a single copy, which needs no removal of repeated hits.
    if (loc->commonLine() == 0) {
      AppendPlacedCode(code->second, x, y, rotation, h, program);
      continue;
    }
    // A common-line group: the copies side by side at the part's pitch (shifted or mirrored by
    // the pattern), every shared line punched once.
    const int commonLine = loc->commonLine();
    // Values 4, 5 and 8 mirror along X, and 6, 7 and 8 along Y; the others just shift the copies.
    // With 8 and 2 x 2 copies, the last one is mirrored along both.
    const bool mirrorsX = commonLine == 4 || commonLine == 5 || commonLine == 8;
    const bool mirrorsY = commonLine == 6 || commonLine == 7 || commonLine == 8;
    // Gathered apart from the program so that WithoutRepeatedHits compares the hits of this group
    // alone and leaves other placements as they are.
    std::string group;
    for (int j = 0; j < loc->yCount(); ++j) {
      for (int i = 0; i < loc->xCount(); ++i) {
        // Every second copy of a mirror pattern is mirrored along its axis.
        const Mirror mirror{mirrorsX && i % 2 == 1, mirrorsY && j % 2 == 1, w, h};
        // The pitch is exactly the part size, so neighbours share an edge: at x = 50 and w = 100
        // the second copy starts at 150, where the first one ends.
        AppendMirroredCode(code->second, x + i * w, y + j * h, mirror, group);
      }
    }
    program += Format("(COMMON LINE %d %dX%d)\n", loc->commonLine(), loc->xCount(), loc->yCount());
    program += WithoutRepeatedHits(group);
  }
  program += "M30\n%\n";
  return true;
}

int RunPostProcessor(std::string_view name, bool blanks) {
  const auto context = EngineContext::Open(name);
  if (!context) return kStop;
  RunResults results;
  std::string error;
  if (!LoadRunResults(results, error)) {
    context->Report(error);
    return kStop;
  }
  int written = 0;
  for (size_t i = 0; i < results.patterns.size(); ++i) {
    const patterns::PatternRecord& pattern = results.patterns[i];
    if (pattern.selected() != 1) continue;
    std::string folder;
    std::string outputName;
    PatternOutput(pattern, folder, outputName);
    if (folder.empty()) {
      context->Report("No output folder for " + pattern.patternName());
      return kStop;
    }
    std::string program;
    // The text is complete before the output file is begun, so a part program that cannot be read
    // leaves an existing sheet program untouched.
    if (!SheetProgram(results, i, outputName, blanks, program, error)) {
      context->Report(error);
      return kStop;
    }
    const std::string path = config::NsJoinPath(folder, outputName + kNcExtension);
    if (!platform::IsFolder(folder)) platform::MakeFolders(folder);
    platform::AtomicFile file;
    // Commit is reached only when the whole text was written.
    if (!file.Begin(path, true) || !file.file().WriteText(program) || !file.Commit()) {
      context->Report(platform::RtlErrorText(path));
      return kStop;
    }
    std::printf("%s: %s (%d sheets)\n", context->program().c_str(), path.c_str(), pattern.sheets());
    ++written;
  }
  // Comes after the loop, so a run stopped at a pattern leaves the counts alone, though the
  // programs written before it stay. It is also done when no pattern was selected.
  if (!WriteSelectedNestedCounts(results, error)) {
    context->Report(error);
    return kStop;
  }
  std::string report;
  if (written > 0 && !WriteNestingReport(results, report, error)) {
    // The sheet programs are there; a report that cannot be written does not stop the run.
    context->Report(error);
  } else if (written > 0) {
    std::printf("%s: report %s\n", context->program().c_str(), report.c_str());
  }
  if (written == 0) std::printf("%s: no pattern selected\n", context->program().c_str());
  std::fflush(stdout);
  return kDone;
}

}  // namespace talmiro::engines
