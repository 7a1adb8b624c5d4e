/*
 * Builds the demo's parts database in one pass, returning false with an error text at the first
 * step that fails. A fixed table of parts is joined by name to the NC programs the caller
 * supplies; each match becomes one database row holding the program and a tool list derived from
 * the stations that program calls. The outline of the one special tool goes in last, by way of an
 * SPO file written to disk and read back.
 */
#include "app/demo_parts_database.h"

#include <set>
#include <vector>

#include "base/format.h"
#include "suite/qdb_database.h"
#include "tools/outline_text.h"
#include "tools/spo_outline.h"
#include "platform/file.h"
#include "tools/utl_file.h"

namespace talmiro::app {
namespace {

// A special tool the demo turret does not carry and PERM lacks: its outline is in the database.
constexpr const char* kStarName = "STAR8";
// Four lines, each starting where the one before ends, so the outline closes. It spans -8 to 8 in
// X and Y, which is why UtlOf gives the tool a size of 16000 thousandths of a millimetre.
constexpr const char* kStarOutline =
    "LINE -8 0 0 8\nLINE 0 8 8 0\nLINE 8 0 0 -8\nLINE 0 -8 -8 0\n";
// The demo programs call stations 5, 8, 21, 23, 26 and 30, so 31 here and 32 and 33 in UtlOf add
// tools without repeating a station.
constexpr int16_t kStarStation = 31;

// The name must equal a key of the caller's program map, or the row is skipped. The two flags add
// tool lines to the UTL text for tools the NC program itself does not call.
struct DemoDatabasePart {
  const char* name;
  const char* folder;
  int family;
  const char* sheetSize;
  const char* comment;
  bool star;
  bool tapAndBurring;
};

constexpr DemoDatabasePart kParts[] = {
    {"BRACKET", "BRACKETS", suite::kQdbPunch, "2438-1219", "Bracket, 240 x 120", false, false},
    {"GUSSET", "BRACKETS", suite::kQdbPunch, "2438-1219", "Gusset plate", false, false},
    {"VENTPNL", "PANELS", suite::kQdbPunch, "2438-1219", "Vent panel with louvers", false, false},
    {"COVER", "PANELS", suite::kQdbPunch, "2500x1250", "Cover; sheet size written without '-'", false, false},
    {"FLANGE", "FITTINGS", suite::kQdbPunch, "2438-1219", "Flange with the star tool from the database", true, false},
    {"MOUNT", "FITTINGS", suite::kQdbPunch, "2438-1219", "Mount plate, tapped and burred", false, true},
    {"PANEL", "PANELS", suite::kQdbLaser, "3000-1500", "Panel for the laser", false, false},
};

// The stations an NC program calls ("T<n>").
std::set<int> StationsOf(const std::string& nc) {
  std::set<int> stations;
  // Every 'T' is tried, also those in comments: "(PART BRACKET" yields nothing because no digit
  // follows, while "N10 T23 X0.000" yields 23. The set drops repeated calls and puts the stations
  // in ascending order.
  for (size_t at = nc.find('T'); at != std::string::npos; at = nc.find('T', at + 1)) {
    int station = 0;
    size_t i = at + 1;
    for (; i < nc.size() && nc[i] >= '0' && nc[i] <= '9'; ++i) station = station * 10 + (nc[i] - '0');
    if (i > at + 1 && station > 0 && station <= config::kMaxStations) stations.insert(station);
  }
  return stations;
}

std::string UtlOf(const config::DefaultMachine& punch, const std::string& nc, const DemoDatabasePart& part) {
  std::string utl = Format("UTL tool file of %s\n", part.name);
  for (const int station : StationsOf(nc)) {
    // Stations count from 1 and the vector from 0, so station 5 is element 4; a number beyond this
    // turret gets no line.
    if (static_cast<size_t>(station) > punch.stations.size()) continue;
    config::_tools tool = punch.stations[static_cast<size_t>(station - 1)];
    tool.set_station(static_cast<int16_t>(station));
    utl += tools::UtlToolLine(tool);
  }
  const auto extra = [&](int16_t station, const char* shape, int32_t size, const char* special) {
    config::_tools tool;
    tool.set_station(station);
    tool.set_sizeLetter('A');
    tool.set_shape(shape);
    tool.set_sizeX(size);
    tool.set_sizeY(size);
    tool.set_specialName(special);
    tool.set_ynFlag('N');
    tool.set_numberText("0");
    utl += tools::UtlToolLine(tool);
  };
  if (part.star) extra(kStarStation, "SP", 16000, kStarName);
  if (part.tapAndBurring) {
    extra(32, "TP", 3250, "");
    extra(33, "BR", 4000, "");
  }
  return utl;
}

}  // namespace

bool WriteDemoPartsDatabase(const config::DefaultMachine& punch, const std::map<std::string, std::string>& programs,
                            std::string& error) {
  suite::QdbDatabase db;
  if (!db.Create(kDemoPartsDatabase)) {
    error = db.error();
    return false;
  }
  for (const DemoDatabasePart& part : kParts) {
    const auto nc = programs.find(part.name);
    if (nc == programs.end()) continue;
    suite::QdbNewPart row;
    row.folder = part.folder;
    row.name = part.name;
    row.family = part.family;
    row.machine = part.family == suite::kQdbLaser ? "LZ3015" : punch.machine.name();
    row.material = "SPCC";
    row.thickness = 1200;
    row.sheetSize = part.sheetSize;
    row.comment = part.comment;
    row.ncd = Format("(%s from the parts database)\n", part.name) + nc->second;
    row.utl = UtlOf(punch, nc->second, part);
    if (!db.PutPart(row)) {
      error = db.error();
      return false;
    }
  }
  std::vector<tools::OutlineElement> star;
  std::string why;
  // The file lies in the database's folder, not in PERM, and stays there after its bytes are
  // stored.
  const std::string spo = std::string("C:\\ZELTA\\QDB\\") + kStarName + ".SPO";
  if (!tools::ParseOutlineText(kStarOutline, star, why) || !tools::WriteSpoFile(spo, star)) {
    error = "The outline of " + std::string(kStarName) + " cannot be made: " + why;
    return false;
  }
  // The block closes the file as soon as it is read; binary mode keeps the SPO bytes unchanged,
  // and the loop ends at the first read that returns nothing.
  std::string bytes;
  {
    platform::File file = platform::File::Open(spo, "rb");
    char buffer[4096];
    for (size_t got; file && (got = file.Read(buffer, sizeof buffer)) > 0;) bytes.append(buffer, got);
  }
  if (!db.PutSpecialTool(kStarName, bytes, "Eight-point star 16 x 16") || !db.PutSetting("comment", "Talmiro demo parts")) {
    error = db.error();
    return false;
  }
  return true;
}

}  // namespace talmiro::app
