/*
 * Turns lists of fixed-size bin records into file bytes and back. Parse, Read and Write are
 * templates that need just a type's kSize and data(), so both record files share one frame: a
 * two-byte count, low byte first, then the records end to end. Nothing is kept between calls, so
 * changing one record means reading the list, editing it and writing it whole.
 */
#include "unload/kvl_bin_files.h"

#include <algorithm>

#include "base/byte_cursor.h"
#include "base/format.h"
#include "platform/atomic_file.h"
#include "platform/file.h"
#include "suite/sys_path_lib.h"

namespace talmiro::unload {
namespace {

// Reads at most `max` bytes of a file; false when it cannot be opened or read.
bool ReadBytes(const std::string& path, size_t max, std::vector<uint8_t>& bytes) {
  platform::File file = platform::File::Open(path, "rb");
  if (!file) return false;
  // The buffer starts at the full `max` and shrinks to what was read, so bytes past `max` are
  // dropped without a sign. After a read error it keeps its full size and its content must not be
  // used.
  bytes.resize(max);
  const size_t n = file.Read(bytes.data(), max);
  if (file.Error()) return false;
  bytes.resize(n);
  file.Close();
  return true;
}

template <typename Record>
BinFileContent<Record> Parse(const uint8_t* data, size_t size) {
  BinFileContent<Record> content;
  ByteCursor cursor(data, size);
  int16_t count = 0;
  if (!cursor.ReadI16(count)) return content;
  content.opened = true;
  content.count = count;
  // Whole records decide, not the stated count: a count of 5 followed by 800 bytes gives 800 / 380
  // = 2 records of kvlbin2.dat, and the 40 bytes left over are ignored. content.count still says
  // 5.
  const size_t whole = cursor.remaining() / Record::kSize;
  size_t n = count < 0 ? 0 : static_cast<size_t>(count);
  if (n > whole) n = whole;
  if (n > static_cast<size_t>(kKvlRecordsMax)) n = kKvlRecordsMax;
  content.records.resize(n);
  for (Record& record : content.records) cursor.Read(record.data(), Record::kSize);
  return content;
}

template <typename Record>
BinFileContent<Record> Read(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!ReadBytes(path, 2 + Record::kSize * kKvlRecordsMax, bytes)) return {};
  return Parse<Record>(bytes.data(), bytes.size());
}

template <typename Record>
bool Write(const std::string& path, const std::vector<Record>& records) {
  const size_t n = records.size() < static_cast<size_t>(kKvlRecordsMax) ? records.size() : kKvlRecordsMax;
  std::vector<uint8_t> bytes(2 + n * Record::kSize);
  // An empty list gives two zero bytes, which read back as an opened file without records, unlike
  // a missing one.
  bytes[0] = static_cast<uint8_t>(n);
  bytes[1] = static_cast<uint8_t>(n >> 8);
  for (size_t i = 0; i < n; ++i) {
    std::copy(records[i].data(), records[i].data() + Record::kSize, bytes.begin() + 2 + i * Record::kSize);
  }
  return platform::WriteWholeFile(path, bytes.data(), bytes.size());
}

}  // namespace

KvlEngineRecord KvlEngineRecord::From(const KvlBinRecord& record) {
  KvlEngineRecord engine;
  Bytes& b = engine.bytes_;
  b.SetI16(0, record.orderNumber());
  // The name's bytes 2 to 10 keep their place, the count moves from 258 to 12 and the 120 bytes of
  // entries from 260 to 14, which ends exactly at 134.
  for (size_t i = 0; i < 9; ++i) b.SetU8(2 + i, record.bytes().U8(2 + i));
  b.SetU8(11, 0);
  b.SetI16(12, record.binCount());
  for (size_t i = 0; i < 6 * kKvlBinEntries; ++i) b.SetU8(14 + i, record.bytes().U8(260 + i));
  return engine;
}

std::string KvlBinFolder() {
  std::string folder;
  if (!suite::SysPath().NstRegi_getenv("FMS_DATA", folder) || folder.empty()) folder = "c:\\Zelta\\fms\\data\\";
  if (folder.back() != '\\') folder += '\\';
  return folder;
}

std::string KvlBin2Path() { return KvlBinFolder() + "kvlbin2.dat"; }
std::string KvlBinPath() { return KvlBinFolder() + "kvlbin.dat"; }
std::string MultiBinPath() { return KvlBinFolder() + "multibin.dat"; }

BinFileContent<KvlBinRecord> ParseKvlBin2(const uint8_t* data, size_t size) { return Parse<KvlBinRecord>(data, size); }
BinFileContent<KvlEngineRecord> ParseKvlBin(const uint8_t* data, size_t size) {
  return Parse<KvlEngineRecord>(data, size);
}
BinFileContent<KvlBinRecord> ReadKvlBin2(const std::string& path) { return Read<KvlBinRecord>(path); }
BinFileContent<KvlEngineRecord> ReadKvlBin(const std::string& path) { return Read<KvlEngineRecord>(path); }

bool WriteKvlBin2(const std::string& path, const std::vector<KvlBinRecord>& records) { return Write(path, records); }
bool WriteKvlBin(const std::string& path, const std::vector<KvlEngineRecord>& records) { return Write(path, records); }

bool WriteMultiBin(const std::string& path, int multi) {
  const std::string text = Format("%d", multi);
  return platform::WriteWholeFile(path, text.data(), text.size());
}

int ReadMultiBin(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!ReadBytes(path, 16, bytes) || bytes.empty()) return -1;
  int value = 0;
  // The flag is 0 or 1; a longer number is as broken as a letter.
  if (bytes.size() > 9) return -1;
  // At most nine digits get here, so the value stops at 999999999 and fits an int. A line end or a
  // minus sign also makes the file count as broken.
  for (uint8_t c : bytes) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace talmiro::unload
