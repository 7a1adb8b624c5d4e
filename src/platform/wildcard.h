// DOS wildcard matching: '*' and '?', without regard to case; "*.*" matches every name,
// a pattern ending in '.' matches names without an extension, and "NAME.*" matches NAME too.
#pragma once

#include <string_view>

namespace talmiro::platform {

bool MatchesWildcard(std::string_view pattern, std::string_view name);
bool HasWildcard(std::string_view text);

}  // namespace talmiro::platform
