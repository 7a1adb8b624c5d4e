// The rule for every file name the operator types: no path or list characters, no leading or
// trailing dot or blank, no device name.
#pragma once

#include <string_view>

namespace talmiro::patterns {

// 1 when the name is accepted (an empty name is); otherwise the reason is shown and 0 returned.
int NsCheckFileName(std::string_view name);

// The reason NsCheckFileName would show for `name`, or nullptr when it accepts it.
const char* FileNameFault(std::string_view name);

// A name read from an engine's file: refused as NsCheckFileName refuses it, and for any control
// character (no file name holds one). Shows the reason; 1 accepted, 0 refused.
int CheckFileNameFromFile(std::string_view name);

}  // namespace talmiro::patterns
