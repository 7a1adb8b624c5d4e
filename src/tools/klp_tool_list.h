// The tool reassignment list of a common-line part (the part file name plus ".KlpToolAsin" in
// FMS_TEMP, written by the preprocessor): line 1 the number of pairs (at most 99), then one
// "old new" pair of tool numbers per line. The pattern source files name the tools of the
// part program; the list says at which stations the engines put them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace talmiro::tools {

constexpr int kToolPairCapacity = 99;

struct ToolPair {
  int32_t oldTool = 0;
  int32_t newTool = 0;
  friend bool operator==(const ToolPair&, const ToolPair&) = default;
};

enum class ToolListStatus { kRead, kOpenFailed, kReadFailed };

// Reads the list. kReadFailed for a count line that is not a number from 0 to 99, or fewer
// well-formed pair lines than it counts.
ToolListStatus ReadToolPairs(std::string_view path, std::vector<ToolPair>& pairs);
// The same over the text (what the fuzz target drives).
bool ParseToolPairs(std::string_view text, std::vector<ToolPair>& pairs);

// Writes the list whole; false (errno set) when it cannot, or for more than 99 pairs.
bool WriteToolPairs(std::string_view path, const std::vector<ToolPair>& pairs);

// The new number of the first pair whose old number is `tool`; `tool` itself when none.
int32_t Reassigned(const std::vector<ToolPair>& pairs, int32_t tool);

}  // namespace talmiro::tools
