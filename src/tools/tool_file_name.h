// The rule for a special tool name that becomes a file name (PERM\<name>.SPO): a plain name of
// at most 8 characters that cannot leave the PERM folder or name a device.
#pragma once

#include <string_view>

namespace talmiro::tools {

constexpr size_t kMaxToolNameLength = 8;

// False for an empty name, one longer than 8 characters, one holding '\', '/', ':', a control
// character, "..", a leading '.', or a reserved device name (CON, PRN, AUX, NUL, COM1-9, LPT1-9,
// with or without an extension).
bool IsToolFileName(std::string_view name);

}  // namespace talmiro::tools
