// A fixed-size binary record: the bytes as stored in the file, with little-endian typed
// accessors at explicit offsets. Bytes that no accessor names are carried unchanged.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace talmiro {

template <size_t N>
class FixedRecord {
 public:
  static constexpr size_t kSize = N;

  FixedRecord() { bytes_.fill(0); }

  uint8_t* data() { return bytes_.data(); }
  const uint8_t* data() const { return bytes_.data(); }
  static constexpr size_t size() { return N; }
  void Clear() { bytes_.fill(0); }
  // Takes the record's bytes from a buffer of at least N bytes.
  void Assign(const void* source) { std::memcpy(bytes_.data(), source, N); }

  uint8_t U8(size_t off) const { return bytes_[off]; }
  int8_t I8(size_t off) const { return static_cast<int8_t>(bytes_[off]); }
  char Char(size_t off) const { return static_cast<char>(bytes_[off]); }
  int16_t I16(size_t off) const { return static_cast<int16_t>(U16(off)); }
  uint16_t U16(size_t off) const {
    return static_cast<uint16_t>(bytes_[off] | (bytes_[off + 1] << 8));
  }
  int32_t I32(size_t off) const { return static_cast<int32_t>(U32(off)); }
  uint32_t U32(size_t off) const {
    return static_cast<uint32_t>(bytes_[off]) | (static_cast<uint32_t>(bytes_[off + 1]) << 8) |
           (static_cast<uint32_t>(bytes_[off + 2]) << 16) |
           (static_cast<uint32_t>(bytes_[off + 3]) << 24);
  }

  void SetU8(size_t off, uint8_t v) { bytes_[off] = v; }
  void SetChar(size_t off, char v) { bytes_[off] = static_cast<uint8_t>(v); }
  void SetI16(size_t off, int16_t v) { SetU16(off, static_cast<uint16_t>(v)); }
  void SetU16(size_t off, uint16_t v) {
    bytes_[off] = static_cast<uint8_t>(v);
    bytes_[off + 1] = static_cast<uint8_t>(v >> 8);
  }
  void SetI32(size_t off, int32_t v) { SetU32(off, static_cast<uint32_t>(v)); }
  void SetU32(size_t off, uint32_t v) {
    for (size_t i = 0; i < 4; ++i) bytes_[off + i] = static_cast<uint8_t>(v >> (8 * i));
  }

  // The text of a field of `size` bytes: up to its first NUL, or all `size` bytes when the
  // field holds none (a name that fills its field is not terminated).
  std::string Text(size_t off, size_t size) const {
    const auto* begin = reinterpret_cast<const char*>(bytes_.data() + off);
    const void* nul = std::memchr(begin, 0, size);
    const size_t len = nul ? static_cast<size_t>(static_cast<const char*>(nul) - begin) : size;
    return std::string(begin, len);
  }
  // Stores `text` in a field of `size` bytes: at most size - 1 characters and a NUL, the rest
  // of the field zero-filled.
  void SetText(size_t off, size_t size, std::string_view text) {
    const size_t len = text.size() < size ? text.size() : size - 1;
    std::memset(bytes_.data() + off, 0, size);
    if (len > 0) std::memcpy(bytes_.data() + off, text.data(), len);
  }
  // Stores up to `size` characters without a terminator when the text fills the field.
  void SetTextUnterminated(size_t off, size_t size, std::string_view text) {
    const size_t len = text.size() < size ? text.size() : size;
    std::memset(bytes_.data() + off, 0, size);
    if (len > 0) std::memcpy(bytes_.data() + off, text.data(), len);
  }

  friend bool operator==(const FixedRecord& a, const FixedRecord& b) { return a.bytes_ == b.bytes_; }

 private:
  std::array<uint8_t, N> bytes_;
};

}  // namespace talmiro
