// A record table over a count-framed file (an int32 record count, then fixed-size records):
// read whole, the count checked against the size; saved whole through an atomic write with the
// bytes after the records written back as they were read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/engine_context.h"
#include "common/record_table.h"
#include "platform/atomic_file.h"

namespace talmiro::engines {

// Keeps a count-framed file in memory as its path, its records and the bytes that follow them.
// Read fills the last two, the editing overrides change the records, and Write joins count,
// records and trailing bytes again. Record has to offer kSize, Assign and data, with kSize bytes
// behind data. Rows are used as indexes without a check, so callers must pass values below rows().
template <typename Record>
class CountedRecordTable : public RecordTable {
 public:
  explicit CountedRecordTable(std::string dosPath) : path_(std::move(dosPath)) {}

  std::string fileName() const override { return path_; }
  size_t rows() const override { return records_.size(); }
  const std::vector<Record>& records() const { return records_; }

 protected:
  Record& record(size_t row) { return records_[row]; }
  const Record& record(size_t row) const { return records_[row]; }
  // A new record: a copy of the row given, or blank.
  virtual Record NewRecord(std::optional<size_t> like) const { return like ? records_[*like] : Record(); }

  void AddRecord(std::optional<size_t> like) override { records_.push_back(NewRecord(like)); }
  void RemoveRecord(size_t row) override { records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(row)); }
  // Each entry of order is an old row: {2, 0, 1} puts old row 2 first. An index left out drops its
  // record.
  void Reorder(const std::vector<size_t>& order) override {
    std::vector<Record> sorted;
    sorted.reserve(order.size());
    for (size_t i : order) sorted.push_back(records_[i]);
    records_ = std::move(sorted);
  }

  bool Read(std::string& error) override {
    records_.clear();
    trailer_.clear();
    std::string bytes;
    if (!ReadWholeFile(path_, bytes)) return error = FileErrorText(path_), false;
    if (bytes.size() < 4) return error = path_ + ": the file is too short to hold its record count", false;
    uint32_t raw = 0;
    // The count is little-endian; the uint8_t cast keeps a byte of 0x80 or more from
    // sign-extending into the higher bits.
    for (size_t i = 0; i < 4; ++i) raw |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << (8 * i);
    const auto count = static_cast<int32_t>(raw);
    const size_t held = (bytes.size() - 4) / Record::kSize;
    // The sign is tested before the cast, since a negative count would turn into a huge size_t.
    // held rounds down: with 64-byte records a 200-byte file holds 3, and a count of 2 leaves 68
    // bytes for the trailer.
    if (count < 0 || static_cast<size_t>(count) > held) {
      error = path_ + ": the file is damaged (its count is " + std::to_string(count) + " records, it holds " +
              std::to_string(held) + ")";
      return false;
    }
    records_.resize(static_cast<size_t>(count));
    for (size_t r = 0; r < records_.size(); ++r) records_[r].Assign(bytes.data() + 4 + r * Record::kSize);
    trailer_ = bytes.substr(4 + records_.size() * Record::kSize);
    return true;
  }

  bool Write(std::string& error) override {
    std::string bytes(4, '\0');
    const auto count = static_cast<uint32_t>(records_.size());
    for (size_t i = 0; i < 4; ++i) bytes[i] = static_cast<char>(count >> (8 * i));
    for (const Record& r : records_) bytes.append(reinterpret_cast<const char*>(r.data()), Record::kSize);
    bytes += trailer_;
    if (platform::WriteWholeFile(path_, bytes.data(), bytes.size())) return true;
    error = FileErrorText(path_);
    return false;
  }

 private:
  std::string path_;
  std::vector<Record> records_;
  std::string trailer_;
};

}  // namespace talmiro::engines
