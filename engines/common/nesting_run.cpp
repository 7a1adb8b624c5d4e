/*
 * Runs one nesting from the run's parts and sheets to the result files. RunNestingEngine loads the
 * parts, then the sheets, turns the parts into rectangles, has Nest place them, and converts the
 * outcome into records. The rectangles and their pieces are two vectors with the same index, which
 * is how a placement finds its way back to a run part. Result files are written only after all
 * records are built, and the nested counts only after those files. The helpers supply settings,
 * sheets, pattern names and the split of a part into common-line groups and single parts.
 */
#include "common/nesting_run.h"

#include <algorithm>
#include <cstdio>

#include "base/ascii.h"
#include "base/format.h"
#include "platform/counted_file.h"
#include "common/engine_records.h"
#include "common/exit_codes.h"
#include "common/nc_program.h"
#include "config/current_machine.h"
#include "config/file_utils.h"
#include "config/folder_paths.h"
#include "records/nest_config.h"
#include "config/system_folders.h"
#include "entry/thickness.h"
#include "patterns/nesting_results.h"
#include "patterns/real_output.h"
#include "platform/finder.h"
#include "standins/sheet_selection_dialog.h"
#include "suite/klp_file.h"
#include "suite/sys_path_lib.h"

namespace talmiro::engines {
namespace {

constexpr const char* kSettingsSection = "Nesting Engine";

// Falls back when the key is missing, its text is empty or the value read is negative. Zero is
// accepted, so a gap or margin can be set to nothing.
int32_t SettingOr(const char* key, int32_t fallback) {
  std::string text;
  if (!suite::SysPath().NstGetRegistryCharStrValue(kSettingsSection, key, text) || text.empty()) return fallback;
  const int32_t value = entry::ThicknessFromFileText(text);
  return value >= 0 ? value : fallback;
}

// The highest number n of a NEST<n> program in the folder.
int HighestNestNumber(const std::string& folder) {
  platform::Finder finder;
  platform::FindData data;
  int highest = 0;
  for (bool found = finder.First(config::NsJoinPath(folder, std::string("NEST????") + kNcExtension), data);
       found; found = finder.Next(data)) {
    int n = 0;
    // The four characters after NEST must all be digits: NEST0041 gives 41, while NEST12 with its
    // extension fails at the dot. Without a match the result stays 0, and numbering starts at 1.
    bool digits = data.name.size() >= 8;
    for (size_t i = 4; digits && i < 8; ++i) {
      digits = data.name[i] >= '0' && data.name[i] <= '9';
      n = n * 10 + (data.name[i] - '0');
    }
    if (digits) highest = std::max(highest, n);
  }
  return highest;
}

// Interactive runs nest on the sheets the operator chose; batch runs, where nobody chooses, on
// every sheet of the run's material and thickness.
bool LoadSheets(const EngineContext& context, const RunParts& run, std::vector<NestSheet>& out) {
  out.clear();
  if (context.batchRun()) {
    for (const config::MaterialRecord& r : suite::SheetsOf(run.material, run.thickness))
      out.push_back({r.sheetX(), r.sheetY(), r.stockCount()});
    if (out.empty()) {
      context.Report(Format("No sheet of %s %.3f in the material file", run.material.c_str(),
                            run.thickness / 1000.0));
    }
    return !out.empty();
  }
  std::vector<suite::SheetRecord> chosen;
  const std::string path = suite::SheetFilePath();
  if (!suite::ReadSheetFile(path, chosen)) {
    context.Report(platform::RtlErrorText(path));
    return false;
  }
  for (const suite::SheetRecord& s : chosen) {
    // The chosen sheets may belong to other materials or thicknesses; only those that match this
    // run are kept, the material compared without regard to case.
    if (!EqualsNoCase(s.material(), run.material) || s.thickness() != run.thickness) continue;
    if (s.sizeX() > 0 && s.sizeY() > 0) out.push_back({s.sizeX(), s.sizeY(), s.count()});
  }
  if (out.empty()) {
    context.Report(Format("No sheet of %s %.3f was chosen", run.material.c_str(), run.thickness / 1000.0));
  }
  return !out.empty();
}

}  // namespace

// Splits a quantity into full groups and single parts. For a shape of 2 by 2 and a quantity of 11,
// it returns 2 groups and 3 single parts; for 8, it returns 2 groups alone. A quantity of 0 still
// gives one single piece with nothing to place, so the result is never empty.
std::vector<NestPiece> PiecesOf(const RunPart& part, size_t index, int quantity) {
  std::vector<NestPiece> pieces;
  if (part.commonLine < 1 || part.commonLine > 8) {
    pieces.push_back({index, 1, 1, 0, quantity});
    return pieces;
  }
  const suite::GroupShape shape = suite::GroupShapeOf(part.commonLine);
  const int per = shape.xCount * shape.yCount;
  if (quantity / per > 0) pieces.push_back({index, shape.xCount, shape.yCount, part.commonLine, quantity / per});
  if (quantity % per > 0 || quantity == 0) pieces.push_back({index, 1, 1, 0, quantity % per});
  return pieces;
}

NestSettings ReadNestSettings() {
  NestSettings s;
  s.gap = SettingOr("Part gap", s.gap);
  s.margin = SettingOr("Edge margin", s.margin);
  return s;
}

std::vector<std::string> PatternNames(int count) {
  std::vector<std::string> names;
  const config::NstPrHeader& header = config::Machine().header;
  const bool schedule = config::Configuration().scheduleMode() != 0;
  // Schedule mode is asked first and so wins over a batch run. Its numbers start at 1 and have at
  // least two digits: ~TEMP01, ~TEMP02.
  if (schedule) {
    std::string base = header.scheduleWorkName();
    if (base.empty()) base = "~TEMP";
    for (int i = 1; i <= count; ++i) names.push_back(Format("%s%02d", base.c_str(), i));
    return names;
  }
  if (header.batchRun() != 0) {
    std::string base;
    patterns::NsGetScheduleName(base);
    // A schedule called bracket7 gives BRACKE01, BRACKE02 and so on.
    base = ToUpperAscii(base.substr(0, 6));
    if (base.empty()) base = "BATCH";
    for (int i = 1; i <= count; ++i) names.push_back(Format("%s%02d", base.c_str(), i));
    return names;
  }
  std::string folder;
  suite::SysPath().NstRegistryGetOutputDir(folder);
  const int first = folder.empty() ? 1 : HighestNestNumber(folder) + 1;
  for (int i = 0; i < count; ++i) names.push_back(Format("NEST%04d", (first + i) % 10000));
  return names;
}

int RunNestingEngine(std::string_view program) {
  const auto context = EngineContext::Open(program);
  if (!context) return kNestFailed;
  const bool batch = context->batchRun();
  // A batch run has its own exit code for having nothing to nest; an interactive run reports that
  // as a failure.
  const int nothing = batch ? kNestBatchNothing : kNestFailed;

  RunParts run;
  std::string error;
  if (!LoadRunParts(run, context->blankNesting(), error)) {
    context->Report(error);
    return kNestFailed;
  }
  // Only regular parts justify a run; fillers alone do not start one.
  if (run.RegularRemaining() == 0) {
    context->Report("No parts to nest");
    return nothing;
  }
  std::vector<NestSheet> sheets;
  if (!LoadSheets(*context, run, sheets)) return kNestFailed;

  // The parts as rectangles; a part without a size cannot be placed. A common-line part is
  // placed in groups that share their cutting lines, and what does not fill a group alone.
  const std::vector<int> ranks = PriorityRanks(run.parts);
  std::vector<NestPart> parts;
  std::vector<NestPiece> pieces;
  const NestSettings settings = ReadNestSettings();
  for (size_t i = 0; i < run.parts.size(); ++i) {
    const RunPart& p = run.parts[i];
    const int quantity = p.sizeX > 0 && p.sizeY > 0 ? p.remaining() : 0;
    if (quantity == 0) context->Report(Format("%s has no part size in %s", p.longName.c_str(), p.toolData.c_str()));
    // Each piece adds one element to parts and one to pieces. This must stay so, because
    // outcome.placed and PlacedPart::part are used below as indexes into pieces.
    for (const NestPiece& piece : PiecesOf(p, i, quantity)) {
      NestPart n;
      // A group is nested as one rectangle without a gap between its copies: 3 copies of a width
      // of 100000 take 300000.
      n.w = p.sizeX * piece.xCount;
      n.h = p.sizeY * piece.yCount;
      // Groups are given rotation 0 whatever the part allows; single parts keep the part's own
      // setting.
      n.rotation = piece.commonLine ? 0 : p.rotation;
      n.rank = ranks[i];
      n.quantity = piece.quantity;
      n.filler = p.table == 1;
      parts.push_back(n);
      pieces.push_back(piece);
    }
  }

  const NestOutcome outcome = Nest(parts, sheets, settings);
  // This return comes before the result files are written, so those of an earlier run stay as they
  // are.
  if (outcome.patterns.empty()) {
    context->Report("No part fits on the chosen sheets");
    return nothing;
  }
  std::vector<int> placed(run.parts.size(), 0);
  // Placements of a group are converted to parts: 3 groups of 4 and 2 single parts make 14.
  for (size_t k = 0; k < pieces.size(); ++k) placed[pieces[k].part] += outcome.placed[k] * pieces[k].Count();
  for (size_t i = 0; i < run.parts.size(); ++i) {
    const RunPart& p = run.parts[i];
    // Fillers are left out here, since they only use up free space and need not all be placed.
    if (p.table == 0 && placed[i] < p.remaining()) {
      context->Report(Format("%s: %d of %d nested", p.longName.c_str(), placed[i], p.remaining()));
    }
  }

  // The nested part entries: the parts placed at least once, then the same turned.
  std::vector<int> entryOf(run.parts.size(), 0);
  std::vector<size_t> placedParts;
  for (size_t i = 0; i < run.parts.size(); ++i) {
    if (placed[i] > 0) {
      placedParts.push_back(i);
      entryOf[i] = static_cast<int>(placedParts.size());
    }
  }
  const int n = static_cast<int>(placedParts.size());
  std::vector<EngineNestedPart> nested;
  // The list holds all placed parts upright, then all of them again turned, whether or not a
  // turned one was placed. With n = 3, the second part is entry 2 upright and entry 5 turned. The
  // sizes are the unturned ones in both halves; only the rotation mark differs.
  for (int half = 0; half < 2; ++half) {
    for (const size_t i : placedParts) {
      const RunPart& p = run.parts[i];
      EngineNestedPart r;
      r.set_path(p.workName);
      r.set_partsNo(p.partsNo);
      r.set_bin(p.bin);
      r.set_table(static_cast<int16_t>(p.table));
      r.set_row(static_cast<int16_t>(p.row));
      r.set_baseNested(p.baseNested);
      r.set_sizeX(p.sizeX);
      r.set_sizeY(p.sizeY);
      r.set_rotationMark(static_cast<int16_t>(half ? 90 : 0));
      nested.push_back(r);
    }
  }

  const std::vector<std::string> names = PatternNames(static_cast<int>(outcome.patterns.size()));
  std::vector<patterns::PatternRecord> patternRecords;
  std::vector<patterns::QuantityRecord> quantities;
  std::vector<LocationRecord> locations;
  int totalSheets = 0;
  double usageSum = 0;
  for (size_t k = 0; k < outcome.patterns.size(); ++k) {
    const NestPattern& pattern = outcome.patterns[k];
    const NestSheet& sheet = sheets[static_cast<size_t>(pattern.sheet)];
    // The area is multiplied as double, because sizes in thousandths overflow 32 bits: 3000000 by
    // 1500000 is 4.5 million million.
    const double usage = static_cast<double>(pattern.netArea) / (static_cast<double>(sheet.w) * sheet.h);
    patterns::PatternRecord r;
    r.set_patternName(names[k]);
    r.set_material(run.material.substr(0, 6));
    r.set_thickness(run.thickness);
    r.set_sheets(pattern.sheets);
    r.set_sizeX(sheet.w);
    r.set_sizeY(sheet.h);
    r.set_trim(settings.margin);
    // The ratio is stored in thousandths of a percent, rounded: a usage of 0.7543 becomes 75430.
    r.set_ratio(static_cast<int32_t>(usage * 100000.0 + 0.5));
    r.set_selected(1);
    patternRecords.push_back(r);
    totalSheets += pattern.sheets;
    // Usage is weighted by sheets, so 2 sheets at 0.8 and 1 at 0.5 average 0.7 in the closing
    // line.
    usageSum += usage * pattern.sheets;

    const auto patternNumber = static_cast<int16_t>(k + 1);
    // One slot more than there are entries, because entry numbers start at 1 and slot 0 stays
    // unused.
    std::vector<int> perEntry(static_cast<size_t>(2 * n) + 1, 0);
    for (const PlacedPart& place : pattern.parts) {
      const NestPiece& piece = pieces[static_cast<size_t>(place.part)];
      const RunPart& p = run.parts[piece.part];
      const int entry = entryOf[piece.part] + (place.rotation != 0 ? n : 0);
      // A group adds all its copies to the quantity but gets a single location record, whose
      // xCount and yCount tell how many parts it stands for.
      perEntry[static_cast<size_t>(entry)] += piece.Count();
      LocationRecord loc;
      loc.set_pattern(patternNumber);
      loc.set_part(static_cast<int16_t>(entry));
      loc.set_xCount(static_cast<int16_t>(piece.xCount));
      loc.set_yCount(static_cast<int16_t>(piece.yCount));
      loc.set_commonLine(static_cast<int16_t>(piece.commonLine));
      if (piece.commonLine) {
        loc.set_value44(p.sizeX);  // the pitch of the group's copies
        loc.set_value48(p.sizeY);
      }
      loc.set_x(place.x);
      loc.set_y(place.y);
      loc.set_rotation(static_cast<int16_t>(place.rotation));
      locations.push_back(loc);
    }
    for (int e = 1; e <= 2 * n; ++e) {
      if (perEntry[static_cast<size_t>(e)] == 0) continue;
      patterns::QuantityRecord q;
      q.set_pattern(patternNumber);
      q.set_part(static_cast<int16_t>(e));
      q.set_perSheet(perEntry[static_cast<size_t>(e)]);
      quantities.push_back(q);
    }
  }

  const config::DataFilePaths& files = config::Folders().dataFiles;
  const std::string locPath = config::NsDataPath("NSTLOC.DAT");
  // Building the array performs all four writes in the order listed, so a failed one does not keep
  // the later ones from being tried. The loop then ends the run if one of them failed.
  const std::pair<const std::string*, bool> written[] = {
      {&files.nstTmp, platform::WriteCountedFile(files.nstTmp, nested)},
      {&files.nstQnty, platform::WriteCountedFile(files.nstQnty, quantities)},
      {&locPath, platform::WriteCountedFile(locPath, locations)},
      {&files.nstPtrn, platform::WriteCountedFile(files.nstPtrn, patternRecords)},
  };
  for (const auto& [path, ok] : written) {
    if (!ok) {
      context->Report(platform::RtlErrorText(*path));
      return kNestFailed;
    }
  }
  // The counts follow the result files, so a run that could not write its results leaves the
  // nested counts untouched.
  if (!WriteNestedCounts(run, placed, error)) {
    context->Report(error);
    return kNestFailed;
  }

  int placedPieces = 0;
  for (const int count : placed) placedPieces += count;
  std::printf("%s: %d pieces on %d sheets in %d patterns, usage %.1f%%\n", context->program().c_str(),
              placedPieces, totalSheets, static_cast<int>(outcome.patterns.size()),
              totalSheets > 0 ? 100.0 * usageSum / totalSheets : 0.0);
  // Standard output is buffered when it goes to a pipe or file; flushing hands the line over at
  // once.
  std::fflush(stdout);
  return batch ? kNestBatchOk : kNestOk;
}

}  // namespace talmiro::engines
