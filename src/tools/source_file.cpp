/*
 * Converts between a binary source file and a header with a list of length-prefixed records, and
 * edits tool numbers inside a record. ReadSourceFile loads the bytes and ParseSourceFile splits
 * them, checking each length before it copies; WriteSourceFile checks the records again and joins
 * them. WalkItems is the one place that steps through a record's items, and both tool number
 * methods rely on it.
 */
#include "tools/source_file.h"

#include <algorithm>
#include <cerrno>
#include <optional>

#include "base/byte_cursor.h"
#include "base/format.h"
#include "platform/atomic_file.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "suite/err_box_lib.h"

namespace talmiro::tools {
namespace {

constexpr size_t kFirstItem = 4;
constexpr size_t kCountOffset = 2;

// Low byte first; the caller must make sure that `off + 1` is inside the vector.
int16_t WordAt(const std::vector<uint8_t>& b, size_t off) {
  return static_cast<int16_t>(b[off] | (b[off + 1] << 8));
}

// In bytes, code included: 42 is twenty-one int16 values and 6 is three.
size_t ItemSize(int16_t code) { return code == kLongItemCode ? 42 : 6; }

// Calls `visit(offset of the item)` for every item that fits in the record.
template <typename Visit>
void WalkItems(const std::vector<uint8_t>& b, Visit visit) {
  // The smaller of the length byte and the real size is the bound, so a record whose first byte
  // claims too much is not read past its end.
  const size_t length = b.empty() ? 0 : std::min<size_t>(b[0], b.size());
  size_t pos = kFirstItem;
  while (pos + 2 <= length) {
    const int16_t code = WordAt(b, pos);
    const size_t size = ItemSize(code);
    // The code fits at this point but the whole item may not; visitors can therefore use all of
    // the item's bytes without a check of their own.
    if (pos + size > length) return;
    if (!visit(pos, code)) return;
    pos += size;
  }
}

}  // namespace

std::vector<int32_t> SourceRecord::ToolNumbers() const {
  std::vector<int32_t> tools;
  WalkItems(bytes, [&](size_t pos, int16_t code) {
    if (code == kToolItemCode) {
      tools.push_back(static_cast<int32_t>(static_cast<uint32_t>(bytes[pos + 2]) |
                                           (static_cast<uint32_t>(bytes[pos + 3]) << 8) |
                                           (static_cast<uint32_t>(bytes[pos + 4]) << 16) |
                                           (static_cast<uint32_t>(bytes[pos + 5]) << 24)));
    }
    return true;
  });
  return tools;
}

bool SourceRecord::SetFirstToolNumber(int32_t tool) {
  bool done = false;
  WalkItems(bytes, [&](size_t pos, int16_t code) {
    if (code != kToolItemCode) return true;
    // The number is overwritten in place, low byte first, so the record keeps its length; the
    // unsigned cast gives negative numbers their plain bit pattern.
    for (size_t i = 0; i < 4; ++i) bytes[pos + 2 + i] = static_cast<uint8_t>(static_cast<uint32_t>(tool) >> (8 * i));
    done = true;
    return false;
  });
  return done;
}

// Each item is brought to the size its code requires: missing words become 0 and surplus words are
// dropped. The single item {37, 5, 0} gives 4 + 6 = 10 bytes, a length byte of 10 and tool number
// 5. An item without a code makes the whole result empty, and WriteSourceFile refuses such a
// record.
SourceRecord MakeSourceRecord(const std::vector<std::vector<int16_t>>& items) {
  SourceRecord r;
  r.bytes.assign(kFirstItem, 0);
  for (const std::vector<int16_t>& item : items) {
    if (item.empty()) return {};
    const size_t size = ItemSize(item[0]);
    for (size_t i = 0; i < size / 2; ++i) {
      const int16_t w = i < item.size() ? item[i] : 0;
      r.bytes.push_back(static_cast<uint8_t>(w));
      r.bytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(w) >> 8));
    }
  }
  // Checked before the length is stored, since the size has to fit in one byte.
  if (r.bytes.size() > static_cast<size_t>(kSourceRecordMax)) return {};
  r.bytes[0] = static_cast<uint8_t>(r.bytes.size());
  return r;
}

int16_t SourceFile::HeaderCount() const {
  return static_cast<int16_t>(header[kCountOffset] | (header[kCountOffset + 1] << 8));
}

// On a failure the records before the bad one stay in `out`. Bytes after the last counted record
// are not examined.
SourceReadResult ParseSourceFile(const uint8_t* data, size_t size, SourceFile& out) {
  out.records.clear();
  SourceReadResult result;
  ByteCursor cursor(data, size);
  if (!cursor.Read(out.header.data(), kSourceHeaderSize) || out.HeaderCount() < 0) {
    result.problem = SourceProblem::kHeader;
    return result;
  }
  const int count = out.HeaderCount();
  // Every record takes at least its length byte.
  out.records.reserve(static_cast<size_t>(count) <= cursor.remaining() ? static_cast<size_t>(count) : 0);
  for (int i = 0; i < count; ++i) {
    // Set before any read, so each failure below already carries the number of its record.
    result.record = i;
    uint8_t length = 0;
    if (!cursor.Read(&length, 1)) {
      result.problem = SourceProblem::kLengthByte;
      return result;
    }
    if (length < 1 || length > kSourceRecordMax) {
      result.problem = SourceProblem::kLengthValue;
      result.badLength = length;
      return result;
    }
    SourceRecord r;
    r.bytes.resize(length);
    r.bytes[0] = length;
    // The length byte counts itself, so one byte less remains; a length of 1 is a record with
    // nothing after it.
    if (!cursor.Read(r.bytes.data() + 1, static_cast<size_t>(length) - 1)) {
      result.problem = SourceProblem::kRemainBytes;
      return result;
    }
    out.records.push_back(std::move(r));
  }
  result.record = count;
  return result;
}

SourceReadResult ReadSourceFile(std::string_view path, SourceFile& out) {
  out = SourceFile();
  SourceReadResult result;
  const std::optional<int64_t> size = platform::FileSize(path);
  platform::File file = platform::File::Open(path, "rb");
  if (!file || !size || *size < 0) {
    result.problem = SourceProblem::kOpen;
    return result;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(*size));
  const size_t read = bytes.empty() ? 0 : file.Read(bytes.data(), bytes.size());
  // Cut to what was really read, so a short read shows up as a missing header or record and not as
  // zero bytes.
  bytes.resize(read);
  file.Close();
  return ParseSourceFile(bytes.data(), bytes.size(), out);
}

bool WriteSourceFile(std::string_view path, const SourceFile& file) {
  // The count is stored as an int16 and the parser rejects a negative one, so 32767 is the most it
  // can hold.
  if (file.records.size() > 32767) {
    errno = EINVAL;
    return false;
  }
  std::string bytes(reinterpret_cast<const char*>(file.header.data()), kSourceHeaderSize);
  const auto count = static_cast<uint16_t>(file.records.size());
  // The count goes into the copy and `file.header` stays as it was; 300 records are stored as the
  // bytes 44 and 1.
  bytes[kCountOffset] = static_cast<char>(count);
  bytes[kCountOffset + 1] = static_cast<char>(count >> 8);
  for (const SourceRecord& r : file.records) {
    // All records are checked while the bytes are still in memory, so a refused one leaves the
    // file at `path` untouched.
    if (r.bytes.empty() || r.bytes[0] != r.bytes.size() || r.bytes.size() > static_cast<size_t>(kSourceRecordMax)) {
      errno = EINVAL;
      return false;
    }
    bytes.append(reinterpret_cast<const char*>(r.bytes.data()), r.bytes.size());
  }
  return platform::WriteWholeFile(path, bytes.data(), bytes.size());
}

void ReportSourceProblem(const SourceReadResult& result) {
  switch (result.problem) {
    case SourceProblem::kNone: return;
    case SourceProblem::kOpen:
    case SourceProblem::kHeader: suite::sys_error(" Read Source code header error "); return;
    case SourceProblem::kLengthByte: suite::disp_error("sReadSourceCode- can't read num_bytes "); break;
    case SourceProblem::kLengthValue:
      suite::disp_error(Format("sReadSourceCode- Invalid num_bytes = %d", result.badLength));
      break;
    case SourceProblem::kRemainBytes: suite::disp_error("sReadSourceCode- can't read remain bytes "); break;
  }
  // Follows the specific text of the three record problems; the opening and header problems have
  // returned by now.
  suite::disp_error(" sReadSourceCode error ");
}

}  // namespace talmiro::tools
