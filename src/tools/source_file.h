// The source files of the punch programs: the pattern source files (KLS) that the common-line
// library writes and the engines' SRC files (OSR for a part's original placement, RSR for its
// turned one). One layout: a 256-byte header whose int16 at offset 2 counts the records, then
// the records, each led by its length byte (1 to 184, the byte included). Inside a record the
// items start at byte 4: three int16 each, twenty-one for code 38; an item of code 37 names a
// tool by the int32 after its code.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace talmiro::tools {

constexpr size_t kSourceHeaderSize = 256;
constexpr int kSourceRecordMax = 184;
constexpr int16_t kToolItemCode = 37;
constexpr int16_t kLongItemCode = 38;

struct SourceRecord {
  std::vector<uint8_t> bytes;  // bytes[0] is the length byte

  // The tool numbers of the record's tool items, in order; the walk stops at an item that
  // does not fit in the record.
  std::vector<int32_t> ToolNumbers() const;
  // Replaces the tool number of the first tool item; false when the record has none.
  bool SetFirstToolNumber(int32_t tool);
};

// Builds a record from its items (code and the int16 words after it); the length byte and the
// three bytes before the first item are set. Empty when the items do not fit in 184 bytes.
SourceRecord MakeSourceRecord(const std::vector<std::vector<int16_t>>& items);

struct SourceFile {
  std::array<uint8_t, kSourceHeaderSize> header{};
  std::vector<SourceRecord> records;

  int16_t HeaderCount() const;
};

// Why a source file could not be read, as the tool collection reports it.
enum class SourceProblem {
  kNone,
  kOpen,          // the file cannot be opened or its size is unknown
  kHeader,        // the header is short or counts a negative number of records
  kLengthByte,    // a record's length byte is missing
  kLengthValue,   // a length byte outside 1..184 (`badLength` holds it)
  kRemainBytes,   // the rest of a record is missing
};

struct SourceReadResult {
  SourceProblem problem = SourceProblem::kNone;
  int badLength = 0;
  int record = 0;  // the record that failed, from 0
  bool ok() const { return problem == SourceProblem::kNone; }
};

// Reads a source file whole. The header's count is checked against the file's size before
// anything is allocated.
SourceReadResult ReadSourceFile(std::string_view path, SourceFile& out);
// The same over bytes in memory (what the fuzz target drives).
SourceReadResult ParseSourceFile(const uint8_t* data, size_t size, SourceFile& out);

// Writes the file whole through a temporary file; the header's count becomes the number of
// records. False with errno set; more than 32767 records or a malformed record are refused.
bool WriteSourceFile(std::string_view path, const SourceFile& file);

// The texts the tool collection shows for a reading problem: the header's through
// `sys_error`, the others through `disp_error` after " sReadSourceCode error ".
void ReportSourceProblem(const SourceReadResult& result);

}  // namespace talmiro::tools
