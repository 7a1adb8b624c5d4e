/*
 * Builds a complete starter set of machine, configuration, parts, material and bin files in memory
 * and writes it to fixed folders. DefaultMachines and DefaultConfiguration supply the records, and
 * the helpers turn them into byte strings laid out as the files store them.
 * WriteDefaultConfigFiles gathers every path with its content first and only then starts writing,
 * stopping at the first failure.
 */
#include "config/default_files.h"

#include <cstdint>

#include "config/config_files.h"
#include "config/material_file.h"
#include "platform/atomic_file.h"
#include "platform/file_system.h"

namespace talmiro::config {
namespace {

constexpr const char* kPerm = "c:\\zelta\\perm\\";
constexpr const char* kData = "c:\\zelta\\fms\\data\\";
constexpr const char* kBin = "c:\\zelta\\fms\\bin\\";

// One row of the turret table; {"RO", 'B', 12700, 12700, 0} is a 12.7 mm tool at angle 0.
struct TurretTool {
  const char* shape;
  char sizeLetter;
  int32_t sizeX;  // thousandths of a millimetre
  int32_t sizeY;
  int32_t angle;  // thousandths of a degree
};

// A realistic turret: rounds, squares, rectangles and obrounds in the A to D station sizes,
// cycled over the stations.
constexpr TurretTool kTurret[] = {
    {"RO", 'A', 3000, 3000, 0},     {"RO", 'A', 5000, 5000, 0},     {"RO", 'A', 6500, 6500, 0},
    {"RO", 'A', 8000, 8000, 0},     {"RO", 'A', 10000, 10000, 0},   {"RO", 'B', 12700, 12700, 0},
    {"RO", 'B', 16000, 16000, 0},   {"RO", 'B', 20000, 20000, 0},   {"RO", 'C', 25400, 25400, 0},
    {"RO", 'C', 32000, 32000, 0},   {"RO", 'D', 50800, 50800, 0},   {"SQ", 'A', 5000, 5000, 0},
    {"SQ", 'A', 10000, 10000, 0},   {"SQ", 'B', 15000, 15000, 0},   {"SQ", 'B', 20000, 20000, 0},
    {"SQ", 'C', 30000, 30000, 45000}, {"SQ", 'D', 50000, 50000, 0}, {"RE", 'A', 5000, 20000, 0},
    {"RE", 'A', 3000, 30000, 90000}, {"RE", 'B', 5000, 30000, 0},   {"RE", 'B', 10000, 30000, 0},
    {"RE", 'C', 5000, 50000, 0},    {"RE", 'C', 10000, 50000, 90000}, {"RE", 'D', 20000, 80000, 0},
    {"OB", 'A', 5000, 10000, 0},    {"OB", 'B', 6000, 20000, 0},    {"OB", 'B', 8000, 25000, 90000},
    {"OB", 'C', 10000, 40000, 0},
};

// Numbers the stations from 1 to count and repeats the 28 table rows as needed, so station 29
// holds the same tool as station 1. The two auto-index arguments are station numbers, not
// positions in the vector.
std::vector<_tools> Turret(int count, int16_t autoIndex1, int16_t autoIndex2) {
  std::vector<_tools> stations;
  for (int i = 0; i < count; ++i) {
    const TurretTool& tool = kTurret[static_cast<size_t>(i) % std::size(kTurret)];
    _tools t;
    const auto station = static_cast<int16_t>(i + 1);
    t.set_station(station);
    t.set_keyLetter('K');
    t.set_sizeLetter(tool.sizeLetter);
    t.set_shape(tool.shape);
    t.set_sizeX(tool.sizeX);
    t.set_sizeY(tool.sizeY);
    t.set_angle(tool.angle);
    t.set_extraValue(200);  // die clearance
    t.set_ynFlag('N');
    t.set_autoIndex(station == autoIndex1 || station == autoIndex2 ? 'A' : ' ');
    stations.push_back(t);
  }
  return stations;
}

_machine MachineRecord(const char* name, const char* model, char typeLetter, int16_t stationCount) {
  _machine m;
  m.set_name(name);
  m.set_model(model);
  m.set_unit('M');
  m.set_typeLetter(typeLetter);
  m.set_version("2.50");
  m.set_stationCount(stationCount);
  return m;
}

void Append(std::string& bytes, const uint8_t* data, size_t size) {
  bytes.append(reinterpret_cast<const char*>(data), size);
}

// The machine record, its station array and the offset data, as a parameter file holds them.
std::string ParameterFile(const DefaultMachine& m) {
  std::string bytes;
  Append(bytes, m.machine.data(), m.machine.size());
  // The length comes from the machine record, not from the tools supplied. Missing stations are
  // written as empty records and surplus ones are dropped, so the offset data stays where the
  // record says it begins.
  const size_t n = static_cast<size_t>(StationArrayLength(m.machine));
  for (size_t i = 0; i < n; ++i) {
    const _tools empty;
    Append(bytes, (i < m.stations.size() ? m.stations[i] : empty).data(), _tools::kSize);
  }
  bytes.append(kOffsetDataSize, '\0');
  return bytes;
}

// The same bytes as the parameter file with a header in front, so the two forms of a machine
// cannot drift apart.
std::string MachineFile(const DefaultMachine& m) {
  const NstPrHeader header;
  std::string bytes;
  Append(bytes, header.data(), header.size());
  return bytes + ParameterFile(m);
}

// Goes by the record's fixed size, so zero bytes inside it are kept rather than ending the string.
template <typename Record>
std::string Bytes(const Record& record) {
  return std::string(reinterpret_cast<const char*>(record.data()), Record::kSize);
}

// Lowest byte first whatever the host's byte order: 14 becomes 0E 00 00 00. The unsigned cast
// keeps the shifts free of sign extension.
std::string Int32(int32_t v) {
  std::string bytes(4, '\0');
  for (size_t i = 0; i < 4; ++i) bytes[i] = static_cast<char>(static_cast<uint32_t>(v) >> (8 * i));
  return bytes;
}

std::string MaterialFile() {
  struct Sheet {
    const char* material;
    int32_t thickness;
    int32_t x;
    int32_t y;
    int32_t stock;
  };
  // A material may come in several sheet sizes; the material list shows each pair once.
  constexpr Sheet kSheets[] = {
      {"SPCC", 1000, 2438000, 1219000, 40},  {"SPCC", 1200, 2438000, 1219000, 40},
      {"SPCC", 1200, 3048000, 1524000, 20},  {"SPCC", 1600, 2438000, 1219000, 30},
      {"SPCC", 2000, 2438000, 1219000, 30},  {"SPCC", 3200, 3048000, 1524000, 10},
      {"SECC", 1000, 2438000, 1219000, 25},  {"SECC", 1600, 2438000, 1219000, 25},
      {"SUS304", 1000, 2438000, 1219000, 15}, {"SUS304", 1500, 2438000, 1219000, 15},
      {"SUS304", 2000, 3048000, 1524000, 8}, {"AL5052", 1000, 2438000, 1219000, 20},
      {"AL5052", 2000, 2438000, 1219000, 20}, {"AL5052", 3000, 3048000, 1524000, 10},
  };
  // The record count leads the file and is taken from the table, 14 here, so an added row is
  // counted by itself.
  std::string bytes = Int32(static_cast<int32_t>(std::size(kSheets)));
  for (const Sheet& s : kSheets) {
    MaterialRecord r;
    r.set_material(s.material);
    r.set_thickness(s.thickness);
    r.set_sheetX(s.x);
    r.set_sheetY(s.y);
    r.set_stockCount(s.stock);
    bytes += Bytes(r);
  }
  return bytes;
}

// Bin number at column 0, the X range from column 3, the Y range from column 28.
constexpr const char* kBinSizes =
    "* Sorting bin sizes: bin number, X range, Y range\n"
    "*BIN NO INCH\n"
    "1  0.000 - 4.000           0.000 - 4.000\n"
    "2  4.000 - 12.000          0.000 - 12.000\n"
    "3  12.000 - 24.000         0.000 - 24.000\n"
    "4  24.000 - 48.000         0.000 - 48.000\n"
    "*BIN NO MM\n"
    "1  0.00 - 100.00           0.00 - 100.00\n"
    "2  100.00 - 300.00         0.00 - 300.00\n"
    "3  300.00 - 600.00         0.00 - 600.00\n"
    "4  600.00 - 1200.00        0.00 - 1200.00\n"
    "*END\n";

}  // namespace

// The order matters: WriteDefaultConfigFiles takes the first entry as the punch machine and the
// last as the laser. A new machine therefore belongs between them.
std::vector<DefaultMachine> DefaultMachines() {
  std::vector<DefaultMachine> machines;
  machines.push_back({MachineRecord("QZ2510", "QZ2510", 'P', 80), Turret(80, 20, 40)});
  machines.push_back({MachineRecord("PX2520", "FENPX25", 'P', 90), Turret(90, 24, 48)});
  // No tools are given, so whatever station array this machine's file has consists of empty
  // records.
  machines.push_back({MachineRecord("LZ3015", "ZW3015", 'L', 72), {}});
  return machines;
}

// The two modes differ only in tool priority, 0 for laser and 1 for punch.
NestConfig DefaultConfiguration(bool laser) {
  NestConfig c;
  c.set_inputDrive('C');
  c.set_outputDrive('C');
  c.set_fillerInUse(1);
  c.set_defaultRotation(1);
  c.set_machineKind(0);
  c.set_toolPriority(laser ? 0 : 1);
  return c;
}

bool WriteDefaultConfigFiles(std::string& error) {
  struct File {
    std::string path;
    std::string bytes;
  };
  const std::vector<DefaultMachine> machines = DefaultMachines();
  const DefaultMachine& punch = machines.front();
  const DefaultMachine& laser = machines.back();
  const std::string punchConfig = Bytes(DefaultConfiguration(false));
  const std::string laserConfig = Bytes(DefaultConfiguration(true));
  const std::string fnConfig = Bytes(FnConfig());
  // Four zero bytes, a record count of none, shared by both parts files.
  const std::string noParts = Int32(0);
  const std::string noNames = "000\n";

  std::vector<File> files;
  for (const DefaultMachine& m : machines) {
    const std::string name = m.machine.name();
    files.push_back({kPerm + name + ".PAR", ParameterFile(m)});
    // Compares addresses, which works because the loop variable refers to the element inside
    // machines. Looping by value would make the test fail each time and give the laser machine the
    // punch configuration.
    files.push_back({kPerm + name + ".CNF", &m == &laser ? laserConfig : punchConfig});
  }
  // The working set is the punch mode's; each mode keeps its own copies.
  const std::pair<const char*, std::string> working[] = {
      {"NST.PR", MachineFile(punch)},   {"NSTCONF.DAT", punchConfig},
      {"FNCONF.DAT", fnConfig},         {"NSTPARTS.DAT", noParts},
      {"NSTSTAND.DAT", noParts},        {"FileNameList.txt", noNames},
      {"FileNameListFiller.txt", noNames},
  };
  // The explicit std::string is required, since two character pointers cannot be added.
  for (const auto& [name, bytes] : working) files.push_back({kData + std::string(name), bytes});
  files.push_back({std::string(kData) + "PUNCH.PR", MachineFile(punch)});
  files.push_back({std::string(kData) + "LASER.PR", MachineFile(laser)});
  for (const auto& [name, bytes] : working) {
    // PUNCH.PR and LASER.PR above already are the per-mode copies of this file.
    if (std::string(name) == "NST.PR") continue;
    const bool config = std::string(name) == "NSTCONF.DAT";
    // NSTCONF.DAT becomes PNSTCONF.DAT and LNSTCONF.DAT. Only the configuration differs between
    // the modes; the other copies carry the working set's bytes.
    files.push_back({kData + std::string("P") + name, bytes});
    files.push_back({kData + std::string("L") + name, config ? laserConfig : bytes});
  }
  // The material and bin files exist once, with no copy per mode.
  files.push_back({std::string(kData) + "NSTMATER.DAT", MaterialFile()});
  files.push_back({std::string(kBin) + "NSTBLANK.CHC", kBinSizes});

  // Three machines give 29 files in all. Files written before a failure stay on disk, so a false
  // result can leave a partial set.
  for (const File& f : files) {
    if (!platform::WriteWholeFile(f.path, f.bytes.data(), f.bytes.size())) {
      error = platform::RtlErrorText(f.path);
      error.pop_back();
      return false;
    }
  }
  return true;
}

}  // namespace talmiro::config
