/*
 * Turns the bytes of the tool assignment file into one entry per part program and back, and finds
 * the entry that belongs to a program path. FnOpenToolAsin loads the file and lets ParseToolAsin
 * split it; FnFindToolAsin then picks the current entry, whose station numbers ToolAsinStations
 * flattens. EncodeToolAsin reverses the parser for WriteToolAsin. Before an open, or in laser
 * mode, lookups find nothing.
 */
#include "patterns/tool_assignment_file.h"

#include <algorithm>
#include <cerrno>
#include <optional>

#include "base/ascii.h"
#include "base/byte_cursor.h"
#include "config/current_machine.h"
#include "config/folder_paths.h"
#include "platform/atomic_file.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "suite/err_box_lib.h"

namespace talmiro::patterns {

std::vector<int16_t> ToolAsinStations(const ToolAsinEntry& entry) {
  std::vector<int16_t> stations;
  auto add = [&](int16_t s) {
    if (std::find(stations.begin(), stations.end(), s) == stations.end()) stations.push_back(s);
  };
  for (const ToolAsinRecord& tool : entry.tools) {
    // The first station is added even when it is 0, so callers must expect a 0 in the list. A
    // record holding 5, 0, 7, 5, 0 gives 5 and then 7.
    add(tool.firstStation());
    for (int k = 2; k <= 4; ++k) {
      if (tool.station(k) != 0) add(tool.station(k));
    }
  }
  return stations;
}

ToolAsinStatus ParseToolAsin(const uint8_t* data, size_t size, std::vector<ToolAsinEntry>& entries) {
  entries.clear();
  ByteCursor cursor(data, size);
  while (cursor.remaining() > 0) {
    ToolAsinEntry entry;
    if (!cursor.ReadRecord(entry.header)) return ToolAsinStatus::kBroken;
    const int16_t count = entry.header.count();
    if (count < 0) return ToolAsinStatus::kBroken;
    // All records must be present, even those not kept. A count of 120 needs 1920 bytes; 100
    // records are read and the other 320 bytes skipped, which puts the cursor on the next header.
    const size_t whole = static_cast<size_t>(count) * ToolAsinRecord::kSize;
    if (!cursor.Has(whole)) return ToolAsinStatus::kBroken;
    const int used = std::min<int>(count, kToolAsinRecordsUsed);
    entry.tools.resize(static_cast<size_t>(used));
    for (ToolAsinRecord& tool : entry.tools) cursor.ReadRecord(tool);
    cursor.Skip(static_cast<size_t>(count - used) * ToolAsinRecord::kSize);
    entries.push_back(std::move(entry));
  }
  return ToolAsinStatus::kOk;
}

std::vector<uint8_t> EncodeToolAsin(const std::vector<ToolAsinEntry>& entries) {
  std::vector<uint8_t> bytes;
  for (const ToolAsinEntry& entry : entries) {
    ToolAsinHeader header = entry.header;
    // The count comes from the tools held, not from the header as read: an entry cut from 120
    // records to 100 is written with 100.
    header.set_count(static_cast<int16_t>(entry.tools.size()));
    bytes.insert(bytes.end(), header.data(), header.data() + ToolAsinHeader::kSize);
    for (const ToolAsinRecord& tool : entry.tools) {
      bytes.insert(bytes.end(), tool.data(), tool.data() + ToolAsinRecord::kSize);
    }
  }
  return bytes;
}

int ToolAsinFile::FnOpenToolAsin() {
  entries_.clear();
  current_ = ToolAsinEntry();
  if (config::IsLaserMachineType(config::Machine().classification.machineType)) return 1;
  const std::string path = config::NsDataPath("TOOLASIN.DAT");
  platform::File file = platform::File::Open(path, "rb");
  if (!file) {
    suite::disp_error(platform::RtlErrorText(path));
    return 0;
  }
  // The entries read before a broken one stay available for the lookups.
  const std::optional<int64_t> size = platform::FileSize(path);
  std::vector<uint8_t> bytes;
  bool ok = size && *size >= 0 && static_cast<uint64_t>(*size) <= kToolAsinFileMax;
  if (ok) {
    bytes.resize(static_cast<size_t>(*size));
    ok = file.ReadExact(bytes.data(), bytes.size());
  } else {
    errno = EINVAL;
  }
  // Closing may change errno, so the cause of a failed read is kept across it; a failure that left
  // no error becomes EIO.
  const int savedErrno = errno;
  file.Close();
  if (ok && ParseToolAsin(bytes.data(), bytes.size(), entries_) != ToolAsinStatus::kOk) {
    ok = false;
    errno = EINVAL;
  } else if (!ok) {
    errno = savedErrno != 0 ? savedErrno : EIO;
  }
  if (!ok) {
    suite::disp_error(platform::RtlErrorText(path));
    return 0;
  }
  return 1;
}

int ToolAsinFile::FnFindToolAsin(std::string_view path) {
  for (const ToolAsinEntry& entry : entries_) {
    if (EqualsNoCase(entry.header.path(), path)) {
      current_ = entry;
      return 1;
    }
  }
  // Cleared so that a failed search cannot leave an earlier program's tools as the current ones.
  current_ = ToolAsinEntry();
  return 0;
}

bool WriteToolAsin(std::string_view dosPath, const std::vector<ToolAsinEntry>& entries) {
  const std::vector<uint8_t> bytes = EncodeToolAsin(entries);
  return platform::WriteWholeFile(dosPath, bytes.data(), bytes.size());
}

}  // namespace talmiro::patterns
