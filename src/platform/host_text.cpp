/*
 * Moves text between Latin-1 and UTF-8. Going out, each byte from 0x80 up becomes two bytes;
 * coming back, such pairs are folded into one byte, and input that cannot be folded is returned
 * whole.
 */
#include "platform/host_text.h"

namespace talmiro::platform {

void AppendLatin1AsUtf8(std::string_view text, std::string& out) {
  for (size_t at = 0; at < text.size();) {
    // Runs of ASCII, the common case, go over in one piece.
    size_t run = at;
    while (run < text.size() && static_cast<unsigned char>(text[run]) < 0x80) ++run;
    out.append(text.data() + at, run - at);
    if (run == text.size()) break;
    const auto c = static_cast<unsigned char>(text[run]);
    // The top two bits go into the lead byte and the low six into the next: 0xE9 becomes 0xC3
    // 0xA9.
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    at = run + 1;
  }
}

std::string Latin1ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendLatin1AsUtf8(text, out);
  return out;
}

std::string Utf8ToLatin1(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      out.push_back(text[i]);
      continue;
    }
    // Only leads 0xC2 and 0xC3 encode U+0080 to U+00FF.
    const bool twoByte = (c == 0xC2 || c == 0xC3) && i + 1 < text.size() &&
                         (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80;
    if (!twoByte) return std::string(text);
    out.push_back(static_cast<char>(((c & 0x1F) << 6) |
                                    (static_cast<unsigned char>(text[i + 1]) & 0x3F)));
    ++i;
  }
  return out;
}

}  // namespace talmiro::platform
