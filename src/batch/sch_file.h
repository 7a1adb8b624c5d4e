// The schedule file of a nested pattern (<pattern folder>\<pattern name>.SCH): an 80-byte header
// with the sheet of the pattern and a count of 400-byte part records, all little-endian.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/fixed_record.h"
#include "batch/batch_tables.h"
#include "platform/file.h"

namespace talmiro::batch {

// The pattern parts view reads files of this version and later.
constexpr int32_t kScheduleMinVersion = 5000;

class SchHeader : public FixedRecord<80> {
 public:
  int32_t version() const { return I32(0); }
  std::string material() const { return Text(8, 6); }
  int32_t thickness() const { return I32(16); }
  int32_t sheets() const { return I32(20); }
  int32_t sizeX() const { return I32(24); }
  int32_t sizeY() const { return I32(28); }
  int32_t ratio() const { return I32(36); }
  int16_t partCount() const { return I16(46); }
};

class SchPartRecord : public FixedRecord<400> {
 public:
  std::string path() const { return Text(0, 301); }
  std::string partNumber() const { return Text(301, 20); }
  int32_t quantity() const { return I32(322); }
  int32_t sizeX() const { return I32(352); }
  int32_t sizeY() const { return I32(356); }
};

// The schedule file path of a pattern: its folder and name joined, and ".SCH".
std::string SchedulePath(const ResultPattern& pattern);

// Reads one part record whole; a failure shows "NsRead_NSTSCH" with the run-time library's
// error text. NsClose_NSTSCH closes the file, showing its name the same way when that fails.
bool NsRead_NSTSCH(platform::File& file, SchPartRecord& record);
bool NsClose_NSTSCH(platform::File& file);

// The sheet data of the first n patterns of `resultPatterns` from their schedule file headers,
// with `marked` set for a pattern the batch error file lists. The first file that cannot be
// opened or read shows its error text and ends the reading: `resultPatterns` keeps only the
// patterns read before it.
void ReadSchHeaders(int n, BatchTables& tables);

// Fills `patternParts` (emptied first) from a schedule file: the number of records read (at
// most 200; 0 when the file or its header cannot be read, shown), or -1 for a version below
// 5000.
int ReadSchParts(std::string_view path, BatchTables& tables);

}  // namespace talmiro::batch
