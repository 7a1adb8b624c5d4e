/*
 * Loads, parses, writes and searches a short text list of tool number pairs. ReadToolPairs gathers
 * the file's text and leaves every format decision to ParseToolPairs, which leaves the vector
 * empty on failure, so a caller gets the whole list or nothing. WriteToolPairs produces the layout
 * the parser accepts, and Reassigned looks a number up in the resulting vector.
 */
#include "tools/klp_tool_list.h"

#include <cerrno>
#include <charconv>

#include "base/format.h"
#include "platform/atomic_file.h"
#include "platform/file.h"

namespace talmiro::tools {
namespace {

// Tested before each block is appended, so the text can pass this limit by less than one 4096-byte
// block; whatever follows in a longer file is ignored.
constexpr size_t kTextMax = 64 * 1024;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
  return s;
}

// The whole word must be used up: "12x" leaves a character over and fails, as does a value outside
// int32.
bool Number(std::string_view s, int32_t& v) {
  s = Trim(s);
  if (s.empty()) return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

bool ParseToolPairs(std::string_view text, std::vector<ToolPair>& pairs) {
  pairs.clear();
  size_t pos = 0;
  auto nextLine = [&](std::string_view& line) {
    if (pos >= text.size()) return false;
    const size_t end = text.find('\n', pos);
    line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    pos = end == std::string_view::npos ? text.size() : end + 1;
    return true;
  };
  std::string_view line;
  int32_t count = 0;
  if (!nextLine(line) || !Number(line, count) || count < 0 || count > kToolPairCapacity) return false;
  for (int32_t i = 0; i < count; ++i) {
    if (!nextLine(line)) {
      pairs.clear();
      return false;
    }
    line = Trim(line);
    const size_t blank = line.find_first_of(" \t");
    ToolPair pair;
    // With "12  7" the first word is 12 and Number trims the rest to 7; in "12 7 3" the rest is "7
    // 3", which is not one number, so the line fails.
    if (blank == std::string_view::npos || !Number(line.substr(0, blank), pair.oldTool) ||
        !Number(line.substr(blank + 1), pair.newTool)) {
      pairs.clear();
      return false;
    }
    pairs.push_back(pair);
  }
  // Lines after the counted pairs are not looked at, and a count of 0 succeeds with no pairs.
  return true;
}

ToolListStatus ReadToolPairs(std::string_view path, std::vector<ToolPair>& pairs) {
  pairs.clear();
  platform::File file = platform::File::Open(path, "r");
  if (!file) return ToolListStatus::kOpenFailed;
  std::string text;
  char buffer[4096];
  size_t n = 0;
  while ((n = file.Read(buffer, sizeof buffer)) > 0 && text.size() < kTextMax) text.append(buffer, n);
  if (file.Error()) return ToolListStatus::kReadFailed;
  return ParseToolPairs(text, pairs) ? ToolListStatus::kRead : ToolListStatus::kReadFailed;
}

bool WriteToolPairs(std::string_view path, const std::vector<ToolPair>& pairs) {
  if (pairs.size() > static_cast<size_t>(kToolPairCapacity)) {
    errno = EINVAL;
    return false;
  }
  std::string text = Format("%d\n", static_cast<int>(pairs.size()));
  for (const ToolPair& p : pairs) text += Format("%d %d\n", p.oldTool, p.newTool);
  return platform::WriteWholeFile(path, text.data(), text.size());
}

int32_t Reassigned(const std::vector<ToolPair>& pairs, int32_t tool) {
  for (const ToolPair& p : pairs)
    if (p.oldTool == tool) return p.newTool;
  return tool;
}

}  // namespace talmiro::tools
