#include "app/demo_installation.h"

#include <map>

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "app/demo_parts_database.h"
#include "base/format.h"
#include "config/current_machine.h"
#include "config/default_files.h"
#include "config/nesting_mode.h"
#include "entry/mrp_file.h"
#include "entry/parts_entry.h"
#include "exchange/nc_file_conversion.h"
#include "platform/atomic_file.h"
#include "platform/file_system.h"
#include "tools/spo_outline.h"
#include "records/machine_records.h"
#include "records/nest_config.h"
#include "records/tool_data_header.h"
#include "suite/klp_file.h"
#include "tools/hwt_growth_file.h"
#include "tools/tool_data_file.h"
#include "unload/storage_database.h"

namespace talmiro::app {
namespace {

constexpr const char* kPerm = "c:\\zelta\\perm\\";
constexpr const char* kData = "c:\\zelta\\fms\\data\\";
constexpr const char* kDemoNcFolder = "c:\\zelta\\inp\\demo\\nc";

// The special tool every demo punch carries, and its full name in the special tool files.
constexpr int16_t kLouverStation = 30;
constexpr const char* kLouverName = "LOUVER";
constexpr const char* kLouverFullName = "LOUVER 60X8 UP";
// The louver's outline as the special tool import reads it, a sample for the operator.
constexpr const char* kLouverOutlinePath = "c:\\zelta\\inp\\LOUVER.TXT";
constexpr const char* kLouverOutline =
    "# The louver punch LOUVER 60X8 UP: 60 x 8 mm with round ends, in millimetres.\n"
    "LINE -26 -4 26 -4\n"
    "ARC 26 0 4 270 90\n"
    "LINE 26 4 -26 4\n"
    "ARC -26 0 4 90 270\n";

// The growth compensation values of the HWT punch and the part cut in common-line patterns.
constexpr int32_t kHwtGrowth = 290;  // thousandths of a millimetre
constexpr const char* kCommonLinePart = "BRACKET";

// Turret stations the demo part programs use (the default turret's layout).
constexpr int kRound10 = 5;
constexpr int kRound20 = 8;
constexpr int kRect10x30 = 21;
constexpr int kRect10x50At90 = 23;
constexpr int kObround6x20 = 26;

struct DemoPart {
  const char* name;
  int width;  // mm
  int height;
  int quantity;
  uint8_t rotation;  // 0 none, 1 any, 2 only 180
  uint8_t priority;
  bool louvers;
};

constexpr DemoPart kRegularParts[] = {
    {"BRACKET", 240, 120, 20, 1, 5, false}, {"COVER", 620, 410, 6, 1, 5, false},
    {"PANEL", 900, 600, 4, 1, 1, false},    {"BASEPLT", 480, 480, 6, 1, 5, false},
    {"FLANGE", 300, 300, 10, 1, 5, false},  {"RAIL", 1100, 80, 8, 1, 5, false},
    {"STRIP", 800, 60, 12, 1, 5, false},    {"GUSSET", 150, 150, 30, 1, 5, false},
    {"LID", 520, 340, 8, 2, 5, false},      {"DOOR", 760, 540, 4, 1, 1, false},
    {"SHELF", 1000, 300, 5, 1, 5, false},   {"BOXSIDE", 400, 250, 12, 1, 5, false},
    {"CLIP", 90, 60, 40, 1, 5, false},      {"HINGE", 180, 70, 24, 1, 5, false},
    {"MOUNT", 260, 180, 16, 1, 5, false},   {"FRAME", 700, 700, 2, 0, 5, false},
    {"ENDCAP", 210, 210, 14, 1, 5, false},  {"TRAY", 640, 280, 6, 1, 5, false},
    {"SPACER", 120, 40, 36, 1, 5, false},   {"VENTPNL", 580, 380, 6, 1, 5, true},
    {"BACKPLT", 840, 420, 4, 1, 5, true},   {"TAB", 70, 50, 30, 1, 5, false},
};
constexpr DemoPart kFillerParts[] = {
    {"WASHER", 50, 50, 200, 1, 5, false},
    {"SHIM", 80, 40, 150, 1, 5, false},
    {"TAG", 60, 30, 150, 1, 5, false},
};

std::string Folder(const std::string& path) { return path.substr(0, path.rfind('\\')); }

bool Write(const std::string& path, const std::string& bytes, std::string& error) {
  const std::string folder = Folder(path);
  if (!platform::IsFolder(folder)) platform::MakeFolders(folder);
  if (platform::WriteWholeFile(path, bytes.data(), bytes.size())) return true;
  error = platform::RtlErrorText(path);
  error.pop_back();
  return false;
}

template <typename Record>
void Append(std::string& bytes, const Record& record) {
  bytes.append(reinterpret_cast<const char*>(record.data()), Record::kSize);
}

std::string Int32(int32_t v) {
  std::string bytes(4, '\0');
  for (size_t i = 0; i < 4; ++i) bytes[i] = static_cast<char>(static_cast<uint32_t>(v) >> (8 * i));
  return bytes;
}

// The machine record, its station array and the offset data, as a parameter file holds them.
std::string ParameterFile(const config::DefaultMachine& m) {
  std::string bytes;
  Append(bytes, m.machine);
  const size_t n = static_cast<size_t>(config::StationArrayLength(m.machine));
  for (size_t i = 0; i < n; ++i) Append(bytes, i < m.stations.size() ? m.stations[i] : config::_tools());
  bytes.append(config::kOffsetDataSize, '\0');
  return bytes;
}

// More punches like the first, each with a configuration template that brings a production
// mode into use when the machine is chosen: the KVL unloader with its bins, the MZR unloader
// (whose nesting mode needs schedule mode), HWT common-line cutting, batch nesting (schedule
// mode on) and the QTC tool storage with the group manager (tool storage and schedule mode on).
struct TemplateMachine {
  const char* name;
  uint8_t machineKind;
  uint8_t unloaderKind;
  uint8_t scheduleMode;
  uint8_t qtcMode = 0;
};
constexpr TemplateMachine kTemplateMachines[] = {{kDemoKvlMachine, 2, 2, 0},
                                                  {kDemoMzrMachine, 0, 3, 1},
                                                  {kDemoHwtMachine, 1, 0, 0},
                                                  {kDemoBatchMachine, 0, 0, 1},
                                                  {kDemoQtcMachine, 0, 0, 1, 1}};

std::string TemplateBytes(const TemplateMachine& m) {
  config::NestConfig c = config::DefaultConfiguration(false);
  c.set_machineKind(m.machineKind);
  c.set_unloaderKind(m.unloaderKind);
  c.set_scheduleMode(m.scheduleMode);
  c.set_qtcMode(m.qtcMode);
  return std::string(reinterpret_cast<const char*>(c.data()), c.size());
}

// The default machines and the template machines, the punches with the louver tool in one
// station.
std::vector<config::DefaultMachine> DemoMachines() {
  std::vector<config::DefaultMachine> machines = config::DefaultMachines();
  const config::DefaultMachine first = machines.front();
  for (const TemplateMachine& u : kTemplateMachines) {
    config::DefaultMachine m = first;
    m.machine.set_name(u.name);
    if (u.qtcMode) {
      // The tool changer's turret lacks a tool the demo parts use: the turret generation takes
      // it from the storage into an empty station for the run.
      const config::_tools missing = m.stations[static_cast<size_t>(kObround6x20 - 1)];
      for (config::_tools& t : m.stations) {
        if (t.shape() != missing.shape() || t.sizeX() != missing.sizeX() || t.sizeY() != missing.sizeY()) continue;
        const config::_tools station = t;
        t.Clear();
        t.set_station(station.station());
        t.set_sizeLetter(station.sizeLetter());
      }
    }
    machines.insert(machines.end() - 1, m);
  }
  for (config::DefaultMachine& m : machines) {
    if (m.machine.typeLetter() != 'P' || m.stations.size() < static_cast<size_t>(kLouverStation)) continue;
    config::_tools& t = m.stations[static_cast<size_t>(kLouverStation - 1)];
    t.set_shape("SP");
    t.set_sizeLetter('C');
    t.set_sizeX(60000);
    t.set_sizeY(8000);
    t.set_angle(0);
    t.set_specialName(kLouverName);
  }
  return machines;
}

// A part program as the CAD/CAM application writes it: the outline nibbled along its edges
// (which spans exactly width x height), holes, a slot and, for some parts, louvers.
std::string NcProgram(const DemoPart& part) {
  const double w = part.width;
  const double h = part.height;
  std::string nc = Format("(MATERIAL SPCC 1.2)\n(PART %s %dX%d)\nG90\n", part.name, part.width, part.height);
  int n = 10;
  auto hit = [&](int tool, double x, double y) {
    nc += tool ? Format("N%d T%d X%.3f Y%.3f\n", n, tool, x, y) : Format("N%d X%.3f Y%.3f\n", n, x, y);
    n += 10;
  };
  auto edge = [&](int tool, double x0, double y0, double x1, double y1, double step) {
    const double length = x1 - x0 + y1 - y0;
    const int hits = static_cast<int>(length / step) + 1;
    for (int i = 0; i <= hits; ++i) {
      const double f = static_cast<double>(i) / hits;
      hit(i == 0 ? tool : 0, x0 + (x1 - x0) * f, y0 + (y1 - y0) * f);
    }
  };
  // The rectangle turned to 50 x 10 nibbles the edges along X, the upright 10 x 30 those along Y.
  edge(kRect10x50At90, 0, 0, w, 0, 48);
  edge(0, 0, h, w, h, 48);
  edge(kRect10x30, 0, 0, 0, h, 28);
  edge(0, w, 0, w, h, 28);
  hit(kRound10, 20, 20);
  hit(0, w - 20, 20);
  hit(0, w - 20, h - 20);
  hit(0, 20, h - 20);
  if (w >= 200 && h >= 200) hit(kRound20, w / 2, h / 2);
  if (w >= 150 && h >= 100) hit(kObround6x20, w / 2, h / 4);
  if (part.louvers) {
    int tool = kLouverStation;
    for (double y = h * 0.25; y < h * 0.8; y += 40, tool = 0) hit(tool, w / 2, y);
  }
  nc += "M30\n";
  return nc;
}

// The louver's outline: a 60 x 8 slot of two lines and two half circles, in 0.0001 mm.
std::vector<tools::OutlineElement> LouverOutline() {
  return {{tools::kOutlineLine, {-260000, -40000, 260000, -40000}},
          {tools::kOutlineArc, {260000, 0, 0, -40000, 0, 40000, 40000}},
          {tools::kOutlineLine, {260000, 40000, -260000, 40000}},
          {tools::kOutlineArc, {-260000, 0, 0, 40000, 0, -40000, 40000}}};
}

std::string PartPath(const DemoPart& part) { return std::string(kDemoPartsFolder) + "\\" + part.name; }

void FillTable(entry::PartsTable& table, std::span<const DemoPart> parts, bool filler,
               const char* machine = "QZ2510") {
  table.Clear();
  for (const DemoPart& p : parts) {
    entry::PartEntry& row = table.rows[static_cast<size_t>(table.count)];
    row.filePath = PartPath(p);
    row.set_workName(Format("C:~SYS\\~%c%03d", filler ? 'F' : 'N', table.count + 1));
    row.set_partsNo(Format("%s-%d", p.name, p.width));
    row.set_material("SPCC");
    row.set_thickness(1200);
    row.set_machine(machine);
    row.set_quantity(p.quantity);
    row.set_rotation(p.rotation);
    row.set_priority(p.priority);
    row.set_commonLine('N');
    row.SetUnloading(false, false);
    ++table.count;
  }
}

bool WriteList(const char* path, std::span<const DemoPart> parts, std::string& error,
               const char* machine = "QZ2510") {
  entry::PartsEntry list;
  FillTable(list.active(), parts, false, machine);
  if (!platform::IsFolder(Folder(path))) platform::MakeFolders(Folder(path));
  // The writer names the current machine on every line.
  std::string& current = config::Machine().name;
  const std::string saved = std::exchange(current, machine);
  const int written = entry::WriteMrpFile(path, list);
  current = saved;
  if (written == 0) return true;
  error = platform::RtlErrorText(path);
  error.pop_back();
  return false;
}

// The filler table the program finds at its start: the engine parts file of the fillers and
// its file name list, in the working set and in the punch mode's copies.
bool WriteFillerTable(std::string& error) {
  auto table = std::make_unique<entry::PartsTable>();
  FillTable(*table, kFillerParts, true);
  std::string records = Int32(table->count);
  std::string names = Format("%03d\n", table->count);
  for (int i = 0; i < table->count; ++i) {
    const entry::PartEntry& row = table->rows[static_cast<size_t>(i)];
    Append(records, row.record());
    names += Format("~F%03d\t%s\n", i + 1, row.filePath.c_str());
  }
  for (const char* prefix : {"", "P"}) {
    if (!Write(kData + std::string(prefix) + "NSTSTAND.DAT", records, error) ||
        !Write(kData + std::string(prefix) + "FileNameListFiller.txt", names, error)) {
      return false;
    }
  }
  return true;
}

// The current machine and mode extensions the NC conversion works with, for its duration.
class ConversionMachine {
 public:
  explicit ConversionMachine(const config::DefaultMachine& m)
      : savedMachine_(config::Machine()), savedExtensions_(config::Extensions()) {
    config::CurrentMachine& current = config::Machine();
    current.machine = m.machine;
    current.ClearTools();
    for (size_t i = 0; i < m.stations.size() && i < current.tools.size(); ++i) current.tools[i] = m.stations[i];
    current.name = m.machine.name();
    config::Extensions() = config::ModeExtensions();
  }
  ~ConversionMachine() {
    config::Machine() = savedMachine_;
    config::Extensions() = savedExtensions_;
  }
  ConversionMachine(const ConversionMachine&) = delete;
  ConversionMachine& operator=(const ConversionMachine&) = delete;

 private:
  config::CurrentMachine savedMachine_;
  config::ModeExtensions savedExtensions_;
};

// The growth compensation of the demo material and the KLP file of the common-line part, made
// from its tool data.
bool WriteHwtFiles(std::string& error) {
  std::vector<tools::HwtGrowthRecord> growths;
  for (const int32_t thickness : {1200, 2000}) {
    tools::HwtGrowthRecord r;
    r.set_material("SPCC");
    r.set_thickness(thickness);
    r.set_growthX(kHwtGrowth);
    r.set_growthY(kHwtGrowth);
    growths.push_back(r);
  }
  const std::string hwtFile = std::string(kData) + "NSTHWT.DAT";
  if (!tools::NsWrite_NSTHWT(hwtFile, growths)) {
    error = platform::RtlErrorText(hwtFile);
    error.pop_back();
    return false;
  }

  const std::string part = std::string(kDemoPartsFolder) + "\\" + kCommonLinePart;
  tools::ToolDataHeader header;
  if (!tools::ReadToolDataHeader(part + ".GMT", header)) {
    error = platform::RtlErrorText(part + ".GMT");
    error.pop_back();
    return false;
  }
  suite::PatternPart pattern;
  pattern.sizeX = header.partSizeX();
  pattern.sizeY = header.partSizeY();
  pattern.growthX = kHwtGrowth;
  pattern.growthY = kHwtGrowth;
  const int used = tools::NsReadGmtUsedTools(part + ".GMT");
  for (int i = 0; i < used; ++i) pattern.tools.push_back(tools::UsedTools().tools[static_cast<size_t>(i)].station());
  if (!suite::WriteKlpFile(part + ".KLP", suite::PatternFile(pattern, 0, 0))) {
    error = platform::RtlErrorText(part + ".KLP");
    error.pop_back();
    return false;
  }
  return true;
}

}  // namespace

bool WriteDemoInstallation(std::string& error) {
  const std::vector<config::DefaultMachine> machines = DemoMachines();
  const std::string psp = Format("1.00\n001\n%03d*%s\n", kLouverStation, kLouverFullName);
  for (const config::DefaultMachine& m : machines) {
    const std::string name = m.machine.name();
    if (!Write(kPerm + name + ".PAR", ParameterFile(m), error)) return false;
    if (m.machine.typeLetter() == 'P' && !Write(kPerm + name + ".PSP", psp, error)) return false;
  }
  for (const TemplateMachine& u : kTemplateMachines) {
    if (!Write(kPerm + std::string(u.name) + ".CNF", TemplateBytes(u), error)) return false;
  }
  // The tool storage of the QTC changer: every tool of the demo turrets once.
  std::vector<unload::StorageTool> storage;
  for (const config::DefaultMachine& m : machines) {
    if (m.machine.typeLetter() != 'P') continue;
    for (const config::_tools& t : m.stations) {
      if (t.station() <= 0 || t.shape().empty() || unload::StorageHolds(storage, t.shape(), t.sizeX(), t.sizeY())) continue;
      storage.push_back({t.shape(), t.sizeX(), t.sizeY(), static_cast<int>(storage.size()) + 1});
    }
  }
  if (!Write(kDemoStorageDatabase, unload::FormatStorageDatabase(storage), error)) return false;
  for (const config::DefaultMachine& m : machines) {
    const std::string name = m.machine.name();
    const std::string pcnf = "Batch settings of " + name + "\n\n" + kDemoBatchFolder + "\\" + name + "\n";
    if (!Write(kPerm + name + ".Pcnf", pcnf, error)) return false;
  }
  const std::string louver = kPerm + std::string(kLouverName) + ".SPO";
  if (!tools::WriteSpoFile(louver, LouverOutline())) {
    error = platform::RtlErrorText(louver);
    error.pop_back();
    return false;
  }
  // The current machine is the first punch, in the working set and the punch mode's copy.
  const config::DefaultMachine& current = machines.front();
  std::string machineFile;
  Append(machineFile, config::NstPrHeader());
  machineFile += ParameterFile(current);
  if (!Write(std::string(kData) + "NST.PR", machineFile, error) ||
      !Write(std::string(kData) + "PUNCH.PR", machineFile, error) ||
      !Write(std::string(kData) + "NST.PSP", psp, error)) {
    return false;
  }

  std::map<std::string, std::string> programs;
  {
    ConversionMachine conversion(current);
    for (const std::span<const DemoPart> list : {std::span<const DemoPart>(kRegularParts), std::span<const DemoPart>(kFillerParts)}) {
      for (const DemoPart& part : list) {
        // The NC files stay apart from the programs made of them, so that each part has one
        // source.
        const std::string nc = std::string(kDemoNcFolder) + "\\" + part.name + ".NC";
        programs[part.name] = NcProgram(part);
        if (!Write(nc, programs[part.name], error)) return false;
        if (exchange::ConvertNcFile(current.machine.name(), kDemoPartsFolder, nc) != 1) {
          error = "The NC conversion of " + nc + " failed";
          return false;
        }
        // The special tool's full name, which the tool data file holds only in part.
        if (part.louvers && !Write(PartPath(part) + ".GSP", psp, error)) return false;
      }
    }
    if (!WriteList(kDemoList, kRegularParts, error) || !WriteList(kDemoFillerList, kFillerParts, error)) return false;
    const std::span<const DemoPart> parts(kRegularParts);
    if (!WriteList(kDemoBatchList1, parts.first(8), error) ||
        !WriteList(kDemoBatchList2, parts.subspan(8, 8), error, kDemoBatchMachine)) {
      return false;
    }
    // The common-line part first: the growth check looks up the first row's material.
    // The list names the machine it was made for: the HWT punch.
    const DemoPart hwtParts[] = {kRegularParts[0], kRegularParts[4], kRegularParts[7], kRegularParts[12]};
    config::Machine().name = kDemoHwtMachine;
    if (!WriteList(kHwtDemoList, hwtParts, error, kDemoHwtMachine)) return false;
  }
  if (!WriteFillerTable(error)) return false;
  if (!WriteDemoPartsDatabase(current, programs, error)) return false;
  if (!WriteHwtFiles(error)) return false;
  return Write(kLouverOutlinePath, kLouverOutline, error);
}

}  // namespace talmiro::app
