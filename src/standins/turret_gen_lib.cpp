/*
 * Finds out which parts can be made with one turret and loads the tools they lack into it.
 * Turret_Expander reads the machine file and each part's used tools, has PlanTurret place them,
 * and shows the outcome in two grids; the output file is written only after OK. PlanTurret changes
 * the stations in place and takes a part's changes back when one of its tools finds no station.
 * The lists of tools, names, readability and fits run parallel to `parts`, so one index means the
 * same part in each.
 */
#include "standins/turret_gen_lib.h"

#include <algorithm>
#include <array>

#include "base/ascii.h"
#include "base/format.h"
#include "config/machine_files.h"
#include "config/nesting_mode.h"
#include "platform/file_system.h"
#include "suite/err_box_lib.h"
#include "tools/tool_data_file.h"
#include "ui/dialog.h"
#include "ui/ui.h"

namespace talmiro::suite {
namespace {

// A station number with a blank shape is an empty station; a record without a station number is
// neither loaded nor free.
bool Loaded(const config::_tools& t) { return t.station() > 0 && !t.shape().empty(); }

// The same punch: shape, special name and sizes, a non-round tool also turned by 90 degrees.
bool SameTool(const config::_tools& a, const config::_tools& b) {
  if (!EqualsNoCase(a.shape(), b.shape()) || !EqualsNoCase(a.specialName(), b.specialName())) return false;
  if (a.sizeX() == b.sizeX() && a.sizeY() == b.sizeY()) return true;
  // A 50 x 10 tool also matches one of 10 x 50, unless the shape is "RO".
  return !EqualsNoCase(a.shape(), "RO") && a.sizeX() == b.sizeY() && a.sizeY() == b.sizeX();
}

// A station takes a tool of its own size; a blank size on either side takes any.
bool SizeFits(const config::_tools& station, const config::_tools& tool) {
  const char s = station.sizeLetter();
  const char t = tool.sizeLetter();
  return s == 0 || s == ' ' || t == 0 || t == ' ' || s == t;
}

std::string ToolText(const config::_tools& t) {
  return Format("%s %.3f x %.3f", t.shape().c_str(), t.sizeX() / 1000.0, t.sizeY() / 1000.0);
}

// The punch fields of `tool` go into the station; what belongs to the station stays.
void LoadTool(config::_tools& station, const config::_tools& tool) {
  station.set_shape(tool.shape());
  station.set_sizeX(tool.sizeX());
  station.set_sizeY(tool.sizeY());
  station.set_angle(tool.angle());
  station.set_radius(tool.radius());
  station.set_extraValue(tool.extraValue());
  station.set_specialName(tool.specialName());
  // The station keeps its own key letter when the tool brings none. Its size letter is filled in
  // only when blank, so a sized station never changes size.
  if (tool.keyLetter() > ' ') station.set_keyLetter(tool.keyLetter());
  if (station.sizeLetter() == 0 || station.sizeLetter() == ' ') station.set_sizeLetter(tool.sizeLetter());
}

constexpr int kIdMachine = 1000;
constexpr int kIdParts = 1001;
constexpr int kIdTurret = 1002;

}  // namespace

std::vector<TurretFit> PlanTurret(std::span<config::_tools> turret, const std::vector<std::vector<config::_tools>>& parts,
                                  const std::vector<std::string>& partNames, int toolLimit,
                                  std::vector<std::string>& loadedFor) {
  loadedFor.assign(turret.size(), std::string());
  // Looks through all parts, later ones included, so a tool that the third part needs is not given
  // up for the first.
  auto neededByAny = [&parts](const config::_tools& station) {
    return std::any_of(parts.begin(), parts.end(), [&station](const std::vector<config::_tools>& tools) {
      return std::any_of(tools.begin(), tools.end(), [&station](const config::_tools& t) { return SameTool(station, t); });
    });
  };
  // Stations that may take a tool: empty ones first, then those whose tool no part needs.
  std::vector<size_t> free;
  // The searches below take the first match in `free`, so the order of these two passes is what
  // prefers empty stations. With station 1 holding an unneeded tool and station 2 empty, `free`
  // becomes {1, 0}.
  for (size_t i = 0; i < turret.size(); ++i)
    if (turret[i].station() > 0 && !Loaded(turret[i])) free.push_back(i);
  for (size_t i = 0; i < turret.size(); ++i)
    if (Loaded(turret[i]) && !neededByAny(turret[i])) free.push_back(i);
  // Counts the tools no part needs as well, since they take up places until they are replaced.
  int loadedCount = static_cast<int>(std::count_if(turret.begin(), turret.end(), Loaded));

  std::vector<TurretFit> fits;
  for (size_t p = 0; p < parts.size(); ++p) {
    // LoadTool writes straight into the turret, so the state before each part is kept for putting
    // back.
    const std::vector<config::_tools> turretBefore(turret.begin(), turret.end());
    const std::vector<std::string> loadedForBefore = loadedFor;
    const std::vector<size_t> freeBefore = free;
    const int countBefore = loadedCount;
    const std::string name = p < partNames.size() ? partNames[p] : std::string();
    TurretFit fit;
    for (const config::_tools& tool : parts[p]) {
      if (!Loaded(tool)) continue;
      // Sees the tools loaded earlier in this plan too, so a tool shared by several parts, or
      // listed twice in one, takes a single station.
      if (std::any_of(turret.begin(), turret.end(), [&tool](const config::_tools& s) { return Loaded(s) && SameTool(s, tool); }))
        continue;
      // At the limit only a station that holds a tool already can take another.
      const bool atLimit = loadedCount >= toolLimit;
      auto usable = [&](size_t i, bool ignoreLimit) {
        return SizeFits(turret[i], tool) && (ignoreLimit || !atLimit || Loaded(turret[i]));
      };
      // First choice is the station number the part itself used; failing that, the first usable
      // one in `free`.
      auto take = std::find_if(free.begin(), free.end(),
                               [&](size_t i) { return turret[i].station() == tool.station() && usable(i, false); });
      if (take == free.end()) take = std::find_if(free.begin(), free.end(), [&](size_t i) { return usable(i, false); });
      if (take == free.end()) {
        // Searches again without the limit to pick the message: a match means that only the limit
        // stood in the way, otherwise no free station has the right size.
        const bool limited = std::any_of(free.begin(), free.end(), [&](size_t i) { return usable(i, true); });
        const char size = tool.sizeLetter() > ' ' ? tool.sizeLetter() : '-';
        fit = {false, limited ? Format("The turret holds %d tools at most; %s does not fit", toolLimit, ToolText(tool).c_str())
                              : Format("No free station of size %c for %s", size, ToolText(tool).c_str())};
        break;
      }
      // Must be read before LoadTool, after which the station counts as loaded. Replacing a tool
      // leaves the count as it was.
      const bool grows = !Loaded(turret[*take]);
      LoadTool(turret[*take], tool);
      loadedFor[*take] = name;
      if (grows) ++loadedCount;
      // A station filled for one tool is no longer free for the next, unless the part is taken
      // back. `take` is invalid from here on.
      free.erase(take);
    }
    if (!fit.fits) {
      // Turret, names, free list and count go back together; the next part is then tried against
      // the turret as it was.
      std::copy(turretBefore.begin(), turretBefore.end(), turret.begin());
      loadedFor = loadedForBefore;
      free = freeBefore;
      loadedCount = countBefore;
    }
    fits.push_back(fit);
  }
  return fits;
}

int StandInTurretGenLib::Turret_Expander(std::span<TePartsEntry> parts, std::string_view inputPath,
                                         std::string_view outputPath, const TurretGenArguments& arguments) {
  config::_machine machine;
  std::array<config::_tools, config::kMaxStations> stations{};
  std::array<uint8_t, config::kOffsetDataSize> offsets{};
  if (config::NsReadParFile(inputPath, &machine, stations, &offsets) != 0) {
    disp_error(platform::RtlErrorText(inputPath));
    return 0;
  }
  // Keeps a count from the file within the array that the span below covers.
  const size_t count = static_cast<size_t>(std::clamp<int>(machine.stationCount(), 0, config::kMaxStations));
  std::vector<std::vector<config::_tools>> partTools;
  std::vector<std::string> names;
  std::vector<std::string> partNames;  // as the tool data header names them
  std::vector<bool> readable;
  for (const TePartsEntry& part : parts) {
    std::string path = part.workPath();
    const size_t dot = path.rfind('.');
    // A dot counts as the start of an extension only when no backslash follows it: "C:\W\P1.NC" is
    // cut to "C:\W\P1", while "C:\JOB.1\P1" stays whole.
    if (dot != std::string::npos && path.find('\\', dot) == std::string::npos) path.resize(dot);
    path += config::Extensions().geometryDot;
    std::string model, version;
    std::vector<config::_tools> tools;
    readable.push_back(platform::IsReadable(path));
    if (readable.back()) {
      tools::NsReadUsedTools(path, model, version);
      const tools::UsedToolTable& used = tools::UsedTools();
      // Copied out because the next part's read goes through the same table; the count is clamped
      // to the table's size first.
      tools.assign(used.tools.begin(), used.tools.begin() + std::clamp(used.count, 0, tools::kMaxUsedTools));
    }
    partTools.push_back(std::move(tools));
    names.push_back(Format("%d", part.row()));
    tools::ToolDataHeader header;
    partNames.push_back(readable.back() && tools::ReadToolDataHeader(path, header) ? header.partName() : std::string());
  }
  std::vector<std::string> loadedFor;
  std::vector<TurretFit> fits =
      PlanTurret(std::span<config::_tools>(stations.data(), count), partTools, names, arguments.toolLimit, loadedFor);

  ui::Dialog dialog("Turret Expander");
  dialog.AddLabel(kIdMachine, Format("%s: %zu stations, at most %d tools", machine.name().c_str(), count,
                                     arguments.toolLimit));
  ui::Control& partGrid = dialog.AddGrid(kIdParts, {"Row", "Part", "Work copy", "Turret"});
  partGrid.readOnly = true;
  for (size_t i = 0; i < parts.size(); ++i) {
    // An unreadable part went into the plan with no tools and so came out as fitting; that is
    // corrected here.
    if (!readable[i]) fits[i] = {false, "The part's tool data file cannot be read"};
    TePartsEntry& part = parts[i];
    // 0 for a part that fits, 2 for one that does not and has filler 1, and 1 for the others that
    // do not. Results are set before the dialog runs, so the caller finds them after a cancel too.
    part.set_result(fits[i].fits ? 0 : part.filler() == 1 ? 2 : 1);
    part.set_detail(fits[i].detail);
    partGrid.cells.push_back({names[i], partNames[i], part.workPath(), fits[i].fits ? "fits" : fits[i].detail});
  }
  ui::Control& turretGrid = dialog.AddGrid(kIdTurret, {"Station", "Size", "Tool", "Loaded for row"});
  turretGrid.readOnly = true;
  for (size_t i = 0; i < count; ++i) {
    const config::_tools& t = stations[i];
    if (t.station() <= 0) continue;
    const char size = t.sizeLetter() > ' ' ? t.sizeLetter() : '-';
    turretGrid.cells.push_back({Format("%d", t.station()), std::string(1, size), Loaded(t) ? ToolText(t) : "",
                                loadedFor[i]});
  }
  dialog.AddButton(ui::kIdOk, "OK", true);
  dialog.AddButton(ui::kIdCancel, "Cancel");
  // A cancel returns 2, apart from 0 for a file that could not be read or written.
  if (ui::CurrentUi().RunModal(dialog) != ui::kIdOk) return 2;
  // `stations` already holds the planned tools, as PlanTurret worked on this array; the offsets
  // pass through as read.
  if (!config::NsWriteParFile(outputPath, machine, stations, offsets)) {
    disp_error(platform::RtlErrorText(outputPath));
    return 0;
  }
  return 1;
}

}  // namespace talmiro::suite
