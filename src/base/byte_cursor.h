// A bounds-checked reading cursor over bytes already in memory. Readers of binary files check
// a count against the remaining size and their table's capacity before they take anything.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace talmiro {

class ByteCursor {
 public:
  ByteCursor(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  size_t remaining() const { return size_ - pos_; }
  size_t position() const { return pos_; }
  bool Has(size_t n) const { return n <= remaining(); }

  bool Skip(size_t n) {
    if (!Has(n)) return false;
    pos_ += n;
    return true;
  }
  bool Seek(size_t pos) {
    if (pos > size_) return false;
    pos_ = pos;
    return true;
  }
  bool Read(void* out, size_t n) {
    if (!Has(n)) return false;
    std::memcpy(out, data_ + pos_, n);
    pos_ += n;
    return true;
  }
  bool ReadI16(int16_t& v) {
    uint8_t b[2];
    if (!Read(b, 2)) return false;
    v = static_cast<int16_t>(b[0] | (b[1] << 8));
    return true;
  }
  bool ReadI32(int32_t& v) {
    uint8_t b[4];
    if (!Read(b, 4)) return false;
    v = static_cast<int32_t>(static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                             (static_cast<uint32_t>(b[2]) << 16) |
                             (static_cast<uint32_t>(b[3]) << 24));
    return true;
  }
  template <typename Record>
  bool ReadRecord(Record& record) {
    return Read(record.data(), Record::kSize);
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

}  // namespace talmiro
