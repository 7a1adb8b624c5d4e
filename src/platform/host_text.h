// Conversion between the system's single-byte (Latin-1) texts and the host's UTF-8 file names.
#pragma once

#include <string>
#include <string_view>

namespace talmiro::platform {

std::string Latin1ToUtf8(std::string_view text);
// The same, appended to `out`.
void AppendLatin1AsUtf8(std::string_view text, std::string& out);
// A name that is not valid UTF-8, or holds characters beyond Latin-1, is kept byte for byte.
std::string Utf8ToLatin1(std::string_view text);

}  // namespace talmiro::platform
