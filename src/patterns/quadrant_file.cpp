/*
 * Keeps the quadrant and HVS choice per station and moves them between memory and the PATHSORT.QUD
 * file. Reading goes from the file's bytes through ParseQuadrantFile to records, then through the
 * setters of StationPaths, which do the range checks. Writing goes from a tool list to records,
 * which EncodeQuadrantFile turns into bytes. Parser and encoder must keep the same layout, or
 * files already on disk become unreadable.
 */
#include "patterns/quadrant_file.h"

#include <cerrno>

#include "base/byte_cursor.h"
#include "base/format.h"
#include "platform/atomic_file.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "suite/err_box_lib.h"
#include "suite/sys_path_lib.h"

namespace talmiro::patterns {

bool IsQuadrantChar(char c) { return c >= '0' && c <= '4'; }
bool IsHvsChar(char c) { return c == ' ' || c == 'H' || c == 'V' || c == 'S'; }

// Uses find, so asking for an unknown station returns auto without adding an entry.
char StationPaths::Quadrant(int station) const {
  const auto it = entries_.find(station);
  return it == entries_.end() ? kAutoQuadrant : it->second.quadrant;
}

char StationPaths::Hvs(int station) const {
  const auto it = entries_.find(station);
  return it == entries_.end() ? kAutoHvs : it->second.hvs;
}

bool StationPaths::SetQuadrant(int station, char quadrant) {
  if (station <= 0 || !IsQuadrantChar(quadrant)) return false;
  // Creates the entry when the station is new, with HVS at its default; an existing HVS choice is
  // kept.
  entries_[station].quadrant = quadrant;
  return true;
}

bool StationPaths::SetHvs(int station, char hvs) {
  if (station <= 0 || !IsHvsChar(hvs)) return false;
  entries_[station].hvs = hvs;
  return true;
}

// Checks only the count and the length. Station, quadrant and HVS values are passed on as read, so
// the caller has to check them.
QuadrantParse ParseQuadrantFile(const uint8_t* data, size_t size, std::vector<QuadrantRecord>& records) {
  records.clear();
  ByteCursor cursor(data, size);
  int16_t count = 0;
  if (!cursor.ReadI16(count)) return QuadrantParse::kNoCount;
  if (count < 0 || count > kQuadrantRecordsMax) return QuadrantParse::kBadCount;
  for (int i = 0; i < count; ++i) {
    QuadrantRecord record;
    uint8_t hvs = 0;
    if (!cursor.ReadI16(record.station) || !cursor.Read(&record.quadrant, 1) || !cursor.Read(&hvs, 1)) {
      return QuadrantParse::kShort;
    }
    record.hvs = static_cast<char>(hvs);
    records.push_back(record);
  }
  return QuadrantParse::kOk;
}

// Numbers are stored low byte first, so station 258 becomes the bytes 2 and 1. The count is cast
// to 16 bits, so no more than 32767 records may be passed.
std::vector<uint8_t> EncodeQuadrantFile(const std::vector<QuadrantRecord>& records) {
  std::vector<uint8_t> bytes;
  auto i16 = [&](int16_t v) {
    bytes.push_back(static_cast<uint8_t>(v));
    bytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8));
  };
  i16(static_cast<int16_t>(records.size()));
  for (const QuadrantRecord& r : records) {
    i16(r.station);
    bytes.push_back(r.quadrant);
    bytes.push_back(static_cast<uint8_t>(r.hvs));
  }
  return bytes;
}

std::string QuadrantFilePath() {
  std::string root;
  // An empty variable is treated like an absent one, which also makes the call to back() below
  // valid.
  if (!suite::SysPath().NstRegi_getenv("Zelta", root) || root.empty()) root = "C:\\ZELTA\\";
  if (root.back() != '\\') root += '\\';
  return root + "QORM\\PATHSORT.QUD";
}

void NsReadQuadrantFile(StationPaths& paths) {
  const std::string path = QuadrantFilePath();
  platform::File file = platform::File::Open(path, "rb");
  if (!file) return;
  // A record file of the largest count and one byte more tells a longer file from a whole one.
  std::vector<uint8_t> bytes(2 + 4 * static_cast<size_t>(kQuadrantRecordsMax) + 1);
  const size_t n = file.Read(bytes.data(), bytes.size());
  const bool readError = file.Error();
  file.Close();
  // A read error leaves no bytes, so the parser returns kNoCount and a partly read file is never
  // applied.
  bytes.resize(readError ? 0 : n);
  std::vector<QuadrantRecord> records;
  switch (ParseQuadrantFile(bytes.data(), bytes.size(), records)) {
    case QuadrantParse::kOk:
      break;
    case QuadrantParse::kNoCount:
    case QuadrantParse::kBadCount:
      suite::disp_error(Format("Read %s file record number error", path.c_str()));
      return;
    case QuadrantParse::kShort:
      suite::disp_error(Format("Read %s file turret number error", path.c_str()));
      break;
  }
  // Nothing is cleared first: stations that are not in the file, and values the setters refuse,
  // keep the choice `paths` already had. After kShort the whole records before the break are still
  // applied.
  for (const QuadrantRecord& r : records) {
    if (r.quadrant <= 4) paths.SetQuadrant(r.station, static_cast<char>('0' + r.quadrant));
    paths.SetHvs(r.station, r.hvs);
  }
}

// The new file replaces the old one and holds only the stations in `tools`; choices in `paths` for
// other stations are not written. Tools without a positive station are skipped, as are those
// beyond the record limit.
int NsWriteQuadrantFile(std::span<const config::_tools> tools, const StationPaths& paths) {
  std::vector<QuadrantRecord> records;
  for (const config::_tools& tool : tools) {
    if (tool.station() <= 0 || records.size() >= static_cast<size_t>(kQuadrantRecordsMax)) continue;
    QuadrantRecord r;
    r.station = tool.station();
    // The low four bits of the digit are its value: '3' is 0x33 and gives 3, the reverse of adding
    // '0' when reading.
    r.quadrant = static_cast<uint8_t>(paths.Quadrant(r.station) & 0x0F);
    r.hvs = paths.Hvs(r.station);
    records.push_back(r);
  }
  const std::string path = QuadrantFilePath();
  const std::vector<uint8_t> bytes = EncodeQuadrantFile(records);
  if (!platform::WriteWholeFile(path, bytes.data(), bytes.size())) {
    suite::disp_error(platform::RtlErrorText(path));
    return 0;
  }
  return 1;
}

}  // namespace talmiro::patterns
