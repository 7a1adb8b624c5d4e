/*
 * Loads a machine's binary parameter file, offers its header and stations as editable text and
 * writes it back. Read splits the bytes into the machine record, the used station slots and an
 * untouched remainder; Write puts them together in the same order. The setters check one value at
 * a time, while Check looks for conflicts between rows and with the file name. slots_ carries the
 * length of the station array from Read to Write, because stations_ holds the used slots alone.
 */
#include "common/machine_parameters.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "base/ascii.h"
#include "common/engine_context.h"
#include "config/folder_paths.h"
#include "platform/atomic_file.h"
#include "platform/finder.h"

namespace talmiro::engines {
namespace {

constexpr size_t kMachineSize = config::_machine::kSize;
constexpr size_t kStationSize = config::_tools::kSize;
constexpr size_t kNameMax = 8;
constexpr size_t kSpecialNameMax = 8;
constexpr int32_t kFullTurn = 360'000;  // thousandths of a degree

// Compares four characters of the machine record as text, so "1.50" counts as old and "2.00" does
// not. Blank or zero bytes sort below '2' and count as old too. The answer decides capacity().
bool OldVersion(const config::_machine& m) {
  return std::strncmp(reinterpret_cast<const char*>(m.data() + 408), "2.00", 4) < 0;
}

std::string Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

}  // namespace

std::string MachineParameters::PathOf(std::string_view machine) { return config::NsPermPath(machine) + ".PAR"; }

std::vector<std::string> MachineParameters::Machines() {
  std::vector<std::string> names;
  platform::Finder finder;
  platform::FindData found;
  for (bool more = finder.First(config::NsPermPath("*.PAR"), found); more; more = finder.Next(found)) {
    // A name of four characters or fewer has nothing in front of ".PAR", so it names no machine.
    if (found.folder || found.name.size() <= 4) continue;
    names.push_back(ToUpperAscii(found.name.substr(0, found.name.size() - 4)));
  }
  std::sort(names.begin(), names.end());
  // unique merges neighbours only, so it needs the sort; the upper-casing before it makes "ab.par"
  // and "AB.PAR" one entry.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

MachineParameters::MachineParameters(std::string dosPath) : path_(std::move(dosPath)) {}

std::string MachineParameters::fileMachine() const {
  // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
  // taken as the name. "PERM\ab12.PAR" gives "AB12".
  std::string name = path_.substr(path_.find_last_of("\\/:") + 1);
  if (const size_t dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
  return ToUpperAscii(name);
}

const std::vector<TableColumn>& MachineParameters::fields() const {
  static const std::vector<TableColumn> kFields = {{"Name", false}, {"Unit", false}, {"Type", false}};
  return kFields;
}

std::string MachineParameters::Field(size_t field) const {
  switch (field) {
    case kName: return machine_.name();
    case kUnit: return machine_.unit() ? std::string(1, machine_.unit()) : std::string();
    case kType: return machine_.typeLetter() ? std::string(1, machine_.typeLetter()) : std::string();
    default: return {};
  }
}

const std::vector<TableColumn>& MachineParameters::columns() const {
  static const std::vector<TableColumn> kColumns = {
      {"Station", true}, {"Size", false},          {"Shape", false},      {"Size X", true},        {"Size Y", true},
      {"Angle", true},   {"Die clearance", true}, {"Auto-index", false}, {"Special name", false}};
  return kColumns;
}

std::string MachineParameters::Cell(size_t row, size_t column) const {
  const config::_tools& t = stations_[row];
  switch (column) {
    case kStation: return std::to_string(t.station());
    // A byte outside A to Z shows as empty here; SetField uses the same range to decide whether an
    // empty entry has a letter to clear.
    case kSizeLetter: return t.sizeLetter() >= 'A' && t.sizeLetter() <= 'Z' ? std::string(1, t.sizeLetter()) : "";
    case kShape: return t.shape();
    case kSizeX: return ThousandthsText(t.sizeX());
    case kSizeY: return ThousandthsText(t.sizeY());
    case kAngle: return ThousandthsText(t.angle());
    case kClearance: return ThousandthsText(t.extraValue());
    case kAutoIndex: return t.autoIndex() == 'A' ? "A" : "";
    case kSpecialName: return t.specialName();
    default: return {};
  }
}

size_t MachineParameters::capacity() const {
  return OldVersion(machine_) ? static_cast<size_t>(config::kMinStationRecords) : static_cast<size_t>(config::kMaxStations);
}

// An empty text means that a station may still be added. Check reuses the message once the limit
// is exceeded, where the text cannot be empty.
std::string MachineParameters::AddRefusal() const {
  if (stations_.size() < capacity()) return {};
  return "A machine holds at most " + std::to_string(capacity()) + " stations.";
}

// Input is trimmed and upper-cased first, so "m" is accepted as M. A refused value leaves the
// machine record as it was. A field other than kName and kUnit is handled as the type.
bool MachineParameters::SetHeaderField(size_t field, std::string_view text, std::string& error) {
  const std::string value = ToUpperAscii(Trimmed(text));
  if (field == kName) {
    if (value.empty() || value.size() > kNameMax) return error = "A machine name has 1 to 8 characters.", false;
    // The new name does not change path_; until the two agree, Check reports the mismatch.
    machine_.set_name(value);
    return true;
  }
  if (field == kUnit) {
    if (value != "M" && value != "E") return error = "The unit is M (millimetres) or E (inches).", false;
    machine_.set_unit(value[0]);
    return true;
  }
  // Any single letter passes; P and L in the message are examples, not the full set accepted.
  if (value.size() != 1 || value[0] < 'A' || value[0] > 'Z')
    return error = "The machine type is one letter (P punch, L laser).", false;
  machine_.set_typeLetter(value[0]);
  return true;
}

// Each case validates its value before it calls a setter, so a refused entry leaves the station
// unchanged. The row must exist, as it is used without a check.
bool MachineParameters::SetField(size_t row, size_t column, std::string_view text, std::string& error) {
  config::_tools& t = stations_[row];
  const std::string value = Trimmed(text);
  switch (column) {
    case kStation: {
      int station = 0;
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), station);
      // The whole text must be a number, so "12a" is refused. The limit of 9999 also keeps the
      // value within the int16_t it is cast to below.
      if (ec != std::errc() || end != value.data() + value.size() || station < 1 || station > 9999)
        return error = "A station is a number from 1 to 9999.", false;
      t.set_station(static_cast<int16_t>(station));
      return true;
    }
    case kShape: {
      const std::string shape = ToUpperAscii(value);
      if (shape.size() != 2 || !std::all_of(shape.begin(), shape.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
        return error = "A tool shape is two letters (RO, SQ, RE, OB, ...).", false;
      t.set_shape(shape);
      return true;
    }
    case kSizeX:
    case kSizeY: {
      int32_t size = 0;
      // Both sizes share this branch; the column picks the title in the message and the setter.
      // Zero is refused here, and Check reports it for rows that got it in another way, such as a
      // newly added blank one.
      if (!ParseThousandths(value, size) || size <= 0)
        return error = columns()[column].title + " must be a number greater than 0.", false;
      column == kSizeX ? t.set_sizeX(size) : t.set_sizeY(size);
      return true;
    }
    case kSizeLetter: {
      const std::string letter = ToUpperAscii(value);
      if (letter.size() > 1 || (letter.size() == 1 && (letter[0] < 'A' || letter[0] > 'Z')))
        return error = "The station size is one letter (A, B, C, ...) or empty.", false;
      // An empty size keeps a slot that never had one as it was.
      if (!letter.empty()) t.set_sizeLetter(letter[0]);
      else if (t.sizeLetter() >= 'A' && t.sizeLetter() <= 'Z') t.set_sizeLetter(' ');
      return true;
    }
    case kAngle: {
      int32_t angle = 0;
      // Both ends are allowed: 360 degrees is 360000 in the stored thousandths, and a full turn is
      // not reduced to 0.
      if (!ParseThousandths(value, angle) || angle < -kFullTurn || angle > kFullTurn)
        return error = "The angle is a number of degrees from -360 to 360.", false;
      t.set_angle(angle);
      return true;
    }
    case kClearance: {
      int32_t clearance = 0;
      if (!ParseThousandths(value, clearance) || clearance < 0)
        return error = "The die clearance is a number of 0 or more.", false;
      t.set_extraValue(clearance);
      return true;
    }
    case kSpecialName: {
      // Outer blanks are already trimmed, so the search finds inner ones. An empty name is
      // accepted and clears the field; the case of the letters is kept.
      if (value.size() > kSpecialNameMax || value.find(' ') != std::string::npos)
        return error = "A special tool name has at most 8 characters and no blank.", false;
      t.set_specialName(value);
      return true;
    }
    case kAutoIndex:
    default: {
      const std::string flag = ToUpperAscii(value);
      if (flag != "A" && !flag.empty()) return error = "Auto-index is A (the station turns) or empty.", false;
      t.set_autoIndex(flag.empty() ? ' ' : 'A');
      return true;
    }
  }
}

// The new station takes the number after the highest one in use, also when it copies a row, so the
// copy does not repeat its source's number. Stations 1, 4 and 7 give 8; gaps are not filled, and
// an empty table starts at 1.
void MachineParameters::AddRecord(std::optional<size_t> like) {
  config::_tools t;
  if (like) {
    t = stations_[*like];
  } else {
    t.set_keyLetter('K');
    t.set_ynFlag('N');
    t.set_autoIndex(' ');
  }
  int16_t next = 1;
  for (const config::_tools& s : stations_) next = std::max<int16_t>(next, static_cast<int16_t>(s.station() + 1));
  t.set_station(next);
  stations_.push_back(t);
}

void MachineParameters::RemoveRecord(size_t row) { stations_.erase(stations_.begin() + static_cast<std::ptrdiff_t>(row)); }

void MachineParameters::Reorder(const std::vector<size_t>& order) {
  std::vector<config::_tools> sorted;
  for (size_t i : order) sorted.push_back(stations_[i]);
  stations_ = std::move(sorted);
}

// Collects problems without changing anything, so one call can report several for the same row.
// Row numbers in the messages count from 1.
std::vector<std::string> MachineParameters::Check() const {
  std::vector<std::string> problems;
  if (!EqualsNoCase(machine_.name(), fileMachine()))
    problems.push_back("The machine name " + machine_.name() + " does not match the file name " + fileMachine() + ".");
  if (stations_.size() > capacity()) problems.push_back(AddRefusal());
  for (size_t i = 0; i < stations_.size(); ++i) {
    const config::_tools& t = stations_[i];
    const std::string row = "Row " + std::to_string(i + 1) + ": ";
    if (t.shape().size() != 2) problems.push_back(row + "the tool shape is missing.");
    if (t.sizeX() <= 0 || t.sizeY() <= 0) problems.push_back(row + "the tool size must be greater than 0.");
    // Looking at earlier rows only and stopping at the first match gives one message per repeated
    // row: if rows 1 to 3 share a station, rows 2 and 3 both point to row 1.
    for (size_t j = 0; j < i; ++j) {
      if (stations_[j].station() == t.station()) {
        problems.push_back(row + "station " + std::to_string(t.station()) + " is also in row " + std::to_string(j + 1) + ".");
        break;
      }
    }
  }
  return problems;
}

// The members are emptied first and filled again after the last check, so a failed read leaves a
// blank machine without stations, not a half-loaded one.
bool MachineParameters::Read(std::string& error) {
  machine_ = config::_machine();
  stations_.clear();
  rest_.clear();
  slots_ = 0;
  std::string bytes;
  if (!ReadWholeFile(path_, bytes)) return error = FileErrorText(path_), false;
  if (bytes.size() < kMachineSize) return error = path_ + ": the file is too short to hold its machine record", false;
  config::_machine machine;
  machine.Assign(bytes.data());
  // The length of the array comes from the machine record, so that record has to be decoded before
  // the rest of the file can be located.
  const auto slots = static_cast<size_t>(config::StationArrayLength(machine));
  if (bytes.size() < kMachineSize + slots * kStationSize + config::kOffsetDataSize) {
    error = path_ + ": the file is damaged (its " + std::to_string(slots) + " stations and offset data do not fit in " +
            std::to_string(bytes.size()) + " bytes)";
    return false;
  }
  std::vector<config::_tools> stations;
  for (size_t i = 0; i < slots; ++i) {
    config::_tools t;
    t.Assign(bytes.data() + kMachineSize + i * kStationSize);
    // Slots with station 0 are dropped and the others close up. With 60 slots of which 12 are
    // used, stations_ gets 12 entries and slots_ stays 60; Write then puts the 12 first, whatever
    // gaps lay between them.
    if (t.station() != 0) stations.push_back(t);
  }
  if (stations.size() > static_cast<size_t>(config::kMaxStations)) {
    error = path_ + ": the file holds " + std::to_string(stations.size()) + " stations, more than 99";
    return false;
  }
  machine_ = machine;
  stations_ = std::move(stations);
  slots_ = slots;
  // The remainder starts right behind the last slot and includes the offset data and whatever
  // follows it; it is kept as raw bytes.
  rest_ = bytes.substr(kMachineSize + slots * kStationSize);
  return true;
}

bool MachineParameters::Write(std::string& error) {
  // Changes go to a copy, so a failed write leaves machine_ and slots_ as they were and the save
  // can be tried again.
  config::_machine machine = machine_;
  // The station array keeps its length; it grows with the stations (the count tells its length).
  size_t slots = std::max(slots_, static_cast<size_t>(config::StationArrayLength(machine)));
  if (stations_.size() > slots) {
    // With 60 slots and 62 stations the array grows to 62 and the count in the record follows;
    // otherwise the next Read would look for the remainder at the wrong place.
    slots = stations_.size();
    machine.set_stationCount(static_cast<int16_t>(slots));
  }
  std::string bytes(reinterpret_cast<const char*>(machine.data()), kMachineSize);
  const config::_tools empty;
  // Slots past the last station are filled with a default record, so the bytes of a removed
  // station do not stay in the file.
  for (size_t i = 0; i < slots; ++i)
    bytes.append(reinterpret_cast<const char*>((i < stations_.size() ? stations_[i] : empty).data()), kStationSize);
  bytes += rest_;
  if (!platform::WriteWholeFile(path_, bytes.data(), bytes.size())) return error = FileErrorText(path_), false;
  machine_ = machine;
  slots_ = slots;
  return true;
}

}  // namespace talmiro::engines
