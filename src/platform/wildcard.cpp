/*
 * Matches a whole name against a DOS pattern. MatchesWildcard settles the forms in which DOS gives
 * the dot a special meaning and leaves the rest to Glob, which compares character by character and
 * remembers only the latest star.
 */
#include "platform/wildcard.h"

#include "base/ascii.h"

namespace talmiro::platform {
namespace {

// Plain glob over the whole name, iterative with one backtrack point.
bool Glob(std::string_view pattern, std::string_view name) {
  size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || AsciiLower(pattern[p]) == AsciiLower(name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      // The latest star takes one more character: for *ab against aab, the b fails at the second
      // a, so matching resumes with the star covering the first a.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

bool HasWildcard(std::string_view text) {
  return text.find_first_of("*?") != std::string_view::npos;
}

bool MatchesWildcard(std::string_view pattern, std::string_view name) {
  if (pattern == "*.*" || pattern == "*") return true;
  const bool hasDot = name.find('.') != std::string_view::npos;
  if (!pattern.empty() && pattern.back() == '.') {
    return !hasDot && Glob(pattern.substr(0, pattern.size() - 1), name);
  }
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*") {
    if (!hasDot && Glob(pattern.substr(0, pattern.size() - 2), name)) return true;
  }
  return Glob(pattern, name);
}

}  // namespace talmiro::platform
