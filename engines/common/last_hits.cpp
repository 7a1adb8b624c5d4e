/*
 * Loads, edits and saves a small text table that gives turret stations an order number. The
 * constructor lists the stations with order 0, Read puts the orders from the file on them,
 * SetField changes them and Write stores the result. Orders of stations outside the turret travel
 * from Read to Write through others_. Saving therefore relies on an earlier Read; without it those
 * lines would drop out of the file.
 */
#include "common/last_hits.h"

#include <cerrno>
#include <charconv>
#include <sstream>

#include "common/engine_context.h"
#include "config/folder_paths.h"
#include "platform/atomic_file.h"
#include "platform/file_system.h"

namespace talmiro::engines {
namespace {

constexpr std::string_view kFirstLine = "LASTHIT 1";

// The text must be one whole number: an empty text, "12x", " 3" or a value too large for int
// fails.
bool ParseInt(std::string_view text, int& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string LastHits::PathOf(std::string_view machine) { return config::NsPermPath(machine) + ".LHT"; }

LastHits::LastHits(std::string dosPath, const std::vector<config::_tools>& turret) : path_(std::move(dosPath)) {
  for (const config::_tools& t : turret)
    if (t.station() != 0) stations_.push_back({t, 0});
}

const std::vector<TableColumn>& LastHits::columns() const {
  static const std::vector<TableColumn> kColumns = {
      {"Station", true}, {"Shape", false}, {"Size X", true}, {"Size Y", true}, {"Last hit", true}};
  return kColumns;
}

std::string LastHits::Cell(size_t row, size_t column) const {
  const Row& r = stations_[row];
  switch (column) {
    case kStation: return std::to_string(r.tool.station());
    case kShape: return r.tool.shape();
    case kSizeX: return ThousandthsText(r.tool.sizeX());
    case kSizeY: return ThousandthsText(r.tool.sizeY());
    case kOrder: return r.order ? std::to_string(r.order) : std::string();
    default: return {};
  }
}

std::string LastHits::AddRefusal() const {
  return "The stations are the machine's turret; change them with the Machine Parameter Manager.";
}

int LastHits::OrderOf(int station) const {
  for (const Row& r : stations_)
    if (r.tool.station() == station) return r.order;
  return 0;
}

// The column is ignored because Editable admits kOrder alone. An empty text stores 0, the mark for
// no last hit, while a typed 0 is refused.
bool LastHits::SetField(size_t row, size_t, std::string_view text, std::string& error) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  int order = 0;
  if (!text.empty() && (!ParseInt(text, order) || order < 1 || order > kMaxOrder))
    return error = "The last hit is an order from 1 to 99, or empty for none.", false;
  stations_[row].order = order;
  return true;
}

void LastHits::Reorder(const std::vector<size_t>& order) {
  std::vector<Row> sorted;
  for (size_t i : order) sorted.push_back(stations_[i]);
  stations_ = std::move(sorted);
}

std::vector<std::string> LastHits::Check() const {
  std::vector<std::string> problems;
  for (size_t i = 0; i < stations_.size(); ++i) {
    if (!stations_[i].order) continue;
    // A row is compared with earlier ones up to the first match, so three stations sharing order 5
    // give two messages, both naming the first of them.
    for (size_t j = 0; j < i; ++j) {
      if (stations_[j].order == stations_[i].order) {
        problems.push_back("Stations " + std::to_string(stations_[j].tool.station()) + " and " +
                           std::to_string(stations_[i].tool.station()) + " have the same last hit " +
                           std::to_string(stations_[i].order) + ".");
        break;
      }
    }
  }
  return problems;
}

// Orders are cleared first, so a failed read leaves the stations without orders. Lines go into a
// local map and reach the rows once the whole file has been accepted.
bool LastHits::Read(std::string& error) {
  for (Row& r : stations_) r.order = 0;
  others_.clear();
  if (!platform::Exists(path_)) return true;  // no station has a last hit yet
  std::string bytes;
  if (!ReadWholeFile(path_, bytes)) return error = FileErrorText(path_), false;
  std::istringstream in(bytes);
  std::string line;
  std::map<int, int> orders;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (number == 1) {
      if (line != kFirstLine) return error = path_ + ": this is not a last hit file (line 1)", false;
      continue;
    }
    if (line.empty()) continue;
    const size_t blank = line.find(' ');
    int station = 0, order = 0;
    // A single blank separates the numbers: "5 2" is station 5 with order 2, but a second blank
    // would start the order text and make it fail.
    if (blank == std::string::npos || !ParseInt(std::string_view(line).substr(0, blank), station) ||
        !ParseInt(std::string_view(line).substr(blank + 1), order) || station < 1 || order < 1 || order > kMaxOrder)
      return error = path_ + ": line " + std::to_string(number) + " is not \"STATION ORDER\"", false;
    orders[station] = order;
  }
  // An empty file gives the loop no line to look at, so its missing heading is caught here.
  if (bytes.empty()) return error = path_ + ": this is not a last hit file (line 1)", false;
  for (Row& r : stations_) {
    const auto found = orders.find(r.tool.station());
    if (found == orders.end()) continue;
    r.order = found->second;
    // Orders placed on a row leave the map, so what remains for others_ belongs to stations
    // outside the turret.
    orders.erase(found);
  }
  others_ = std::move(orders);
  return true;
}

bool LastHits::Write(std::string& error) {
  // After Read others_ holds no turret station, so a station whose order was cleared gets no line.
  // With station 3 at order 2 and station 7 at order 1 in others_, the lines are "3 2" and "7 1",
  // sorted by the map.
  std::map<int, int> all = others_;
  for (const Row& r : stations_)
    if (r.order) all[r.tool.station()] = r.order;
  std::string text = std::string(kFirstLine) + "\n";
  for (const auto& [station, order] : all) text += std::to_string(station) + " " + std::to_string(order) + "\n";
  if (!platform::WriteWholeFile(path_, text.data(), text.size())) return error = FileErrorText(path_), false;
  return true;
}

}  // namespace talmiro::engines
