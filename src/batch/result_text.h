// The text rules that the batch error file and the nesting result file share: lines read up to
// a limit, the comment rules, the version token, and the two ways of taking fields from a line
// — fixed columns that never read past a short line, and comma-separated fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file.h"

namespace talmiro::batch {

class ResultLines {
 public:
  explicit ResultLines(platform::File& file) : file_(file) {}

  // The next line of at most `limit` characters without its line feed, cut at a NUL byte. The
  // rest of a longer line belongs to it and is dropped, never read as a line of its own. False
  // at the end of the file or on a read error.
  bool Raw(std::string& line, size_t limit);
  // The next line that the text rules do not ignore: empty lines and comments (a line beginning
  // with "(" opens one, the first line ending with ")" closes it) are passed over.
  bool Next(std::string& line, size_t limit);

 private:
  platform::File& file_;
  bool inComment_ = false;
};

// Opens a batch entry's result file as text: the batch folder's path of the base name and the
// extension, which `path` receives. Without a batch folder setting `path` is the name alone and
// the open fails with ENOENT.
platform::File OpenResultFile(std::string_view baseName, std::string_view extension, std::string& path);

// Closes a result file after reading it: false when the stream had a read error or the close
// failed, after the file's run-time library error text when `report` is set.
bool CloseAfterReading(platform::File& file, const std::string& path, bool report);
// A message text with its "%s" replaced by `text`.
std::string WithText(std::string_view message, std::string_view text);

// The version of a version line: its first blank-delimited token, at most 9 characters.
std::string VersionToken(std::string_view line);

// The columns [from, from + width) of a line; what lies past its end is not there.
std::string_view Columns(std::string_view line, size_t from, size_t width = std::string_view::npos);
// The first blank-delimited token of a text (empty when it holds only blanks).
std::string_view FirstToken(std::string_view text);
// The text without its trailing blanks.
std::string_view TrimTrailingBlanks(std::string_view text);

// Integers read from a fixed column as the C library's "%d %d ..." scan reads them: blanks
// skipped, an optional sign, digits. A number the line does not reach reads 0 (and so do the
// ones after it); text that is not a number makes the line malformed (false). Values beyond the
// 32-bit range are held at its ends.
bool ScanIntegers(std::string_view text, int32_t* values, size_t count);
// One "%<width>ld" number: blanks skipped, then at most `width` characters of it.
bool ScanWidthInteger(std::string_view text, size_t width, int32_t& value);
// The standard integer conversion of a text's beginning (leading blanks, a sign, digits); a
// text without digits gives 0. Held at the 32-bit range.
int32_t LeadingInteger(std::string_view text, bool* hadDigits = nullptr);

// The comma-separated fields of a line; `labels[i]` names field i for the message when the
// comma after it is missing. Returns the label of the first missing comma, or nullptr when the
// line holds all `labels.size() + 1` fields (a field beyond those is left alone).
const char* SplitFields(std::string_view line, const std::vector<const char*>& labels,
                        std::vector<std::string_view>& fields);

// A count read from a file, as a table uses it: never negative.
inline int64_t Count(int32_t value) { return value < 0 ? 0 : value; }
// A text cut to a field's capacity.
inline std::string Capped(std::string_view text, size_t capacity) {
  return std::string(text.substr(0, capacity));
}

}  // namespace talmiro::batch
