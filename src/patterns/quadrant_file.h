// The path sorting choices per tool station — quadrant '0' auto, '1' bottom left, '2' bottom
// right, '3' top left, '4' top right, and HVS ' ' auto, 'H', 'V' or 'S' — and their file
// "QORM\PATHSORT.QUD" under the install root: an int16 count, then 4-byte records (int16
// station, quadrant byte 0..4, HVS character).
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "records/machine_records.h"

namespace talmiro::patterns {

constexpr char kAutoQuadrant = '0';
constexpr char kAutoHvs = ' ';
// The file never holds more records than a turret has stations; a larger count is broken.
constexpr int kQuadrantRecordsMax = config::kMaxStations;

bool IsQuadrantChar(char c);
bool IsHvsChar(char c);

// The choices keyed by station number, so that no two stations share an entry. A station that
// is not positive has none.
class StationPaths {
 public:
  char Quadrant(int station) const;
  char Hvs(int station) const;
  // False (nothing stored) for a station that is not positive or a character out of range.
  bool SetQuadrant(int station, char quadrant);
  bool SetHvs(int station, char hvs);
  void Clear() { entries_.clear(); }

 private:
  struct Choice {
    char quadrant = kAutoQuadrant;
    char hvs = kAutoHvs;
  };
  std::map<int, Choice> entries_;
};

struct QuadrantRecord {
  int16_t station = 0;
  uint8_t quadrant = 0;
  char hvs = kAutoHvs;
};

enum class QuadrantParse { kOk, kNoCount, kBadCount, kShort };

// Parses the file's bytes into records. kNoCount: fewer than two bytes; kBadCount: a negative
// count or one above kQuadrantRecordsMax (no record taken); kShort: the file ends before its
// count of records (the whole records before the end taken).
QuadrantParse ParseQuadrantFile(const uint8_t* data, size_t size, std::vector<QuadrantRecord>& records);
std::vector<uint8_t> EncodeQuadrantFile(const std::vector<QuadrantRecord>& records);

// "<Zelta>\QORM\PATHSORT.QUD" ("C:\ZELTA\" when the suite variable is absent).
std::string QuadrantFilePath();

// Reads the file into `paths`. A file that cannot be opened changes nothing; a broken file is
// reported through disp_error and kept on disk. A record whose station is not positive or whose
// quadrant or HVS is out of range leaves that choice at its default.
void NsReadQuadrantFile(StationPaths& paths);
// Writes one record per tool with a positive station, with its choices: the count always
// agrees with the records. Written whole through a temporary file; 1 on success, 0 (the
// failure shown through disp_error, the previous file kept) otherwise.
int NsWriteQuadrantFile(std::span<const config::_tools> tools, const StationPaths& paths);

}  // namespace talmiro::patterns
