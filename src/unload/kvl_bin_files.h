// The KVL unloader's bin files in the FMS_DATA folder: the working file kvlbin2.dat (an int16
// count and 380-byte records, one per part with a bin list), the engine file kvlbin.dat (an
// int16 count and 134-byte records) and the flag file multibin.dat. One reader and one writer
// per file; every write replaces the whole file atomically, so a failed write leaves the
// previous file as it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/fixed_record.h"

namespace talmiro::unload {

constexpr int kKvlBinEntries = 20;
// A part list holds at most 200 parts, so no bin file of the system holds more records.
constexpr int kKvlRecordsMax = 200;
constexpr int16_t kKvlQuantityMax = 32767;

// One part's bin list (kvlbin2.dat).
class KvlBinRecord {
 public:
  static constexpr size_t kSize = 380;
  using Bytes = FixedRecord<kSize>;

  Bytes& bytes() { return bytes_; }
  const Bytes& bytes() const { return bytes_; }
  uint8_t* data() { return bytes_.data(); }
  const uint8_t* data() const { return bytes_.data(); }

  int16_t orderNumber() const { return bytes_.I16(0); }
  void set_orderNumber(int16_t v) { bytes_.SetI16(0, v); }
  // The part program file name without folders; the record's key.
  std::string fileName() const { return bytes_.Text(2, 256); }
  void set_fileName(std::string_view v) { bytes_.SetText(2, 256, v); }
  int16_t binCount() const { return bytes_.I16(258); }
  void set_binCount(int16_t v) { bytes_.SetI16(258, v); }
  int16_t bin(int k) const { return bytes_.I16(Entry(k)); }
  void set_bin(int k, int16_t v) { bytes_.SetI16(Entry(k), v); }
  int16_t quantity(int k) const { return bytes_.I16(Entry(k) + 2); }
  void set_quantity(int k, int16_t v) { bytes_.SetI16(Entry(k) + 2, v); }
  void set_reserved(int k, int16_t v) { bytes_.SetI16(Entry(k) + 4, v); }
  // Entry k all zero.
  void ClearEntry(int k) {
    set_bin(k, 0);
    set_quantity(k, 0);
    set_reserved(k, 0);
  }

 private:
  static size_t Entry(int k) { return 260 + 6 * static_cast<size_t>(k); }
  Bytes bytes_;
};

// One part's bins as the engine programs read them (kvlbin.dat).
class KvlEngineRecord {
 public:
  static constexpr size_t kSize = 134;
  using Bytes = FixedRecord<kSize>;

  // Order number, the first 9 bytes of the name as they stand, bin count and the 20 entries.
  static KvlEngineRecord From(const KvlBinRecord& record);

  Bytes& bytes() { return bytes_; }
  const Bytes& bytes() const { return bytes_; }
  uint8_t* data() { return bytes_.data(); }
  const uint8_t* data() const { return bytes_.data(); }

  int16_t orderNumber() const { return bytes_.I16(0); }
  // Up to 9 characters; not terminated when the name fills the field.
  std::string fileName() const { return bytes_.Text(2, 9); }
  int16_t binCount() const { return bytes_.I16(12); }
  int16_t bin(int k) const { return bytes_.I16(14 + 6 * static_cast<size_t>(k)); }
  int16_t quantity(int k) const { return bytes_.I16(16 + 6 * static_cast<size_t>(k)); }

 private:
  Bytes bytes_;
};

// The folder of the bin files: the suite variable FMS_DATA, "c:\Zelta\fms\data\" when it is not
// set, always ending with a backslash.
std::string KvlBinFolder();
std::string KvlBin2Path();
std::string KvlBinPath();
std::string MultiBinPath();

// What a bin file held: `opened` is false when the file could not be opened or its count not
// read. A count below 0 reads as 0; records the file does not hold whole are not taken; at most
// kKvlRecordsMax records are read.
template <typename Record>
struct BinFileContent {
  bool opened = false;
  int16_t count = 0;  // the count the file states
  std::vector<Record> records;
};

BinFileContent<KvlBinRecord> ReadKvlBin2(const std::string& path);
BinFileContent<KvlEngineRecord> ReadKvlBin(const std::string& path);
// Parses the bytes of a whole file (the readers above and the fuzz targets).
BinFileContent<KvlBinRecord> ParseKvlBin2(const uint8_t* data, size_t size);
BinFileContent<KvlEngineRecord> ParseKvlBin(const uint8_t* data, size_t size);

// The whole file: the count (the number of records) and the records. False with errno set when
// it could not be written; the previous file is then unchanged.
bool WriteKvlBin2(const std::string& path, const std::vector<KvlBinRecord>& records);
bool WriteKvlBin(const std::string& path, const std::vector<KvlEngineRecord>& records);

// multibin.dat: the flag with "%d", no line end. The reader gives -1 for a missing or broken file.
bool WriteMultiBin(const std::string& path, int multi);
int ReadMultiBin(const std::string& path);

}  // namespace talmiro::unload
