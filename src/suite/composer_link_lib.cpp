/*
 * Carries the nesting patterns and placements from the data folder's engine files into one
 * exchange file and back again. Files are read whole, and each table's count is checked against
 * the bytes behind it before any record is copied. Records travel as opaque bytes; just the import
 * looks inside the placements, to count pieces per pattern and part. Both directions take their
 * folders from SysPath() and give 0 at the first step that fails.
 */
#include "suite/composer_link_lib.h"
#include "base/service_slot.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "base/byte_cursor.h"
#include "platform/atomic_file.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "suite/sys_path_lib.h"

namespace talmiro::suite {
namespace {

// These two sizes must stay equal to those in LayoutExchange: the tables are read with these,
// while QuantitiesOf steps through the placements with the other.
constexpr size_t kPatternSize = 128;
constexpr size_t kPlacementSize = 64;
constexpr int32_t kPatternMax = 200;
// No exchange file of a real run comes near this; a larger one is refused unread.
constexpr int64_t kFileMax = 64 * 1024 * 1024;

// A failed lookup and an empty setting look the same to the callers, which stop on an empty
// folder. File names are appended directly, so the stored folder has to end in its own separator.
std::string Folder(const char* key) {
  std::string folder;
  if (!SysPath().NstGetRegistryCharStrValue("File Path", key, folder)) folder.clear();
  return folder;
}

// On false, `bytes` may already be resized and partly filled, so its contents count only after
// true.
bool ReadWhole(const std::string& path, std::vector<uint8_t>& bytes) {
  const auto size = platform::FileSize(path);
  if (!size || *size > kFileMax) return false;
  platform::File file = platform::File::Open(path, "rb");
  if (!file) return false;
  bytes.resize(static_cast<size_t>(*size));
  return file.ReadExact(bytes.data(), bytes.size()) && file.Close();
}

// One engine exchange file: an int32 count and that many records of `recordSize`, checked
// against the bytes there are.
bool TakeTable(ByteCursor& cursor, size_t recordSize, int32_t max, std::vector<uint8_t>& table,
               int32_t& count) {
  // A negative count must go before the cast below, which would turn it into a huge size. The
  // limit itself is allowed: 200 patterns pass, 201 do not.
  if (!cursor.ReadI32(count) || count < 0 || count > max) return false;
  const size_t bytes = static_cast<size_t>(count) * recordSize;
  // Checked before the resize, so a damaged count cannot ask for memory the file does not back:
  // 1000 placements need 64000 bytes left in the cursor.
  if (!cursor.Has(bytes)) return false;
  table.resize(bytes);
  return bytes == 0 || cursor.Read(table.data(), bytes);
}

void PutI32(std::vector<uint8_t>& out, int32_t value) {
  // Shifting the unsigned value gives the low byte first for negative numbers too; 300 becomes 2C
  // 01 00 00.
  const auto v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// `count` is written as given, so the caller must pass the number of records that `records` really
// holds.
bool WriteTable(const std::string& path, int32_t count, const std::vector<uint8_t>& records) {
  std::vector<uint8_t> out;
  PutI32(out, count);
  out.insert(out.end(), records.begin(), records.end());
  return platform::WriteWholeFile(path, out.data(), out.size());
}

// Built on the first call, so other static objects may use it whatever their order of
// construction.
ServiceSlot<ComposerLinkLib, StandInComposerLinkLib>& Slot() {
  static ServiceSlot<ComposerLinkLib, StandInComposerLinkLib> slot;
  return slot;
}

}  // namespace

std::string LayoutExchangePath() {
  const std::string temp = Folder("FMS_TEMP");
  return temp.empty() ? std::string() : temp + "LAYOUT.DAT";
}

int StandInComposerLinkLib::LeExportDataToLE(int /*window*/) {
  const std::string data = Folder("FMS_DATA");
  const std::string exchange = LayoutExchangePath();
  if (data.empty() || exchange.empty()) return 0;
  std::vector<uint8_t> bytes;
  if (!ReadWhole(data + "NSTPTRN.DAT", bytes)) return 0;
  ByteCursor patternsCursor(bytes.data(), bytes.size());
  std::vector<uint8_t> patterns;
  int32_t patternCount = 0;
  if (!TakeTable(patternsCursor, kPatternSize, kPatternMax, patterns, patternCount)) return 0;

  std::vector<uint8_t> placements;
  int32_t placementCount = 0;
  // A missing file means no placements, but one that exists and does not read fails the export
  // rather than passing for an empty layout.
  if (platform::Exists(data + "NSTLOC.DAT")) {
    // The buffer can be reused because the pattern records were already copied out of it.
    if (!ReadWhole(data + "NSTLOC.DAT", bytes)) return 0;
    ByteCursor cursor(bytes.data(), bytes.size());
    if (!TakeTable(cursor, kPlacementSize, INT32_MAX, placements, placementCount)) return 0;
  }
  std::vector<uint8_t> out;
  PutI32(out, patternCount);
  out.insert(out.end(), patterns.begin(), patterns.end());
  PutI32(out, placementCount);
  out.insert(out.end(), placements.begin(), placements.end());
  return platform::WriteWholeFile(exchange, out.data(), out.size()) ? 1 : 0;
}

namespace {

// The quantity records of the placements: the pieces of each nested part entry on each pattern
// (16 bytes: pattern and entry int16 from 1, per sheet int32, 8 bytes the engine's).
std::vector<uint8_t> QuantitiesOf(const LayoutExchange& layout, int32_t& count) {
  // The ordered map sorts the records by pattern, then part, and starts a new pair at zero.
  // Placements (1,2), (2,1), (1,2) give two records: 1,2 with 2 pieces and 2,1 with 1.
  std::map<std::pair<int16_t, int16_t>, int32_t> pieces;
  for (int32_t i = 0; i < layout.placementCount; ++i) {
    // Relies on `placements` holding placementCount whole records, which ReadLayoutExchange has
    // checked.
    const uint8_t* p = layout.placements.data() + static_cast<size_t>(i) * LayoutExchange::kPlacementSize;
    const auto pattern = static_cast<int16_t>(p[0] | (p[1] << 8));
    const auto part = static_cast<int16_t>(p[2] | (p[3] << 8));
    ++pieces[{pattern, part}];
  }
  std::vector<uint8_t> out;
  for (const auto& [key, n] : pieces) {
    const auto put16 = [&](int16_t v) {
      out.push_back(static_cast<uint8_t>(v));
      out.push_back(static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8));
    };
    put16(key.first);
    put16(key.second);
    PutI32(out, n);
    // Zeros fill the engine's 8 bytes and bring the record to 2 + 2 + 4 + 8 = 16.
    out.insert(out.end(), 8, 0);
  }
  count = static_cast<int32_t>(pieces.size());
  return out;
}

}  // namespace

bool ReadLayoutExchange(const std::string& path, LayoutExchange& layout) {
  // Cleared first, so nothing of an earlier layout survives; after a failure the patterns may
  // still be filled while the placements are not.
  layout = LayoutExchange();
  std::vector<uint8_t> bytes;
  if (!ReadWhole(path, bytes)) return false;
  ByteCursor cursor(bytes.data(), bytes.size());
  return TakeTable(cursor, kPatternSize, kPatternMax, layout.patterns, layout.patternCount) &&
         TakeTable(cursor, kPlacementSize, INT32_MAX, layout.placements, layout.placementCount) && cursor.remaining() == 0;
}

bool WriteLayoutExchange(const std::string& path, const LayoutExchange& layout) {
  std::vector<uint8_t> out;
  PutI32(out, layout.patternCount);
  out.insert(out.end(), layout.patterns.begin(), layout.patterns.end());
  PutI32(out, layout.placementCount);
  out.insert(out.end(), layout.placements.begin(), layout.placements.end());
  return platform::WriteWholeFile(path, out.data(), out.size());
}

int StandInComposerLinkLib::LeImportDataFromLE(int /*window*/) {
  const std::string data = Folder("FMS_DATA");
  const std::string exchange = LayoutExchangePath();
  if (data.empty() || exchange.empty()) return 0;
  LayoutExchange layout;
  // The whole exchange is checked here, before the first write, so a damaged one leaves the data
  // folder untouched.
  if (!ReadLayoutExchange(exchange, layout)) return 0;
  int32_t quantityCount = 0;
  const std::vector<uint8_t> quantities = QuantitiesOf(layout, quantityCount);
  // The placements and quantities first: a pattern list never refers to placements that are
  // not there.
  if (!WriteTable(data + "NSTLOC.DAT", layout.placementCount, layout.placements)) return 0;
  if (!WriteTable(data + "NSTQNTY.DAT", quantityCount, quantities)) return 0;
  return WriteTable(data + "NSTPTRN.DAT", layout.patternCount, layout.patterns) ? 1 : 0;
}

ComposerLinkLib& ComposerLink() { return Slot().get(); }

void SetComposerLink(ComposerLinkLib* library) { Slot().set(library); }

}  // namespace talmiro::suite
