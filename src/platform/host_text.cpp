/*
 * Converts between Latin-1 and UTF-8 byte by byte, using the fact that Latin-1 codes equal the
 * first 256 Unicode code points.
 */
#include "platform/host_text.h"

namespace talmiro::platform {

std::string Latin1ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out.push_back(ch);
    } else {
      // 0xE9 becomes 0xC3 0xA9: the top two bits go into the lead byte, the low six into the
      // second.
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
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
    // Lead bytes 0xC2 and 0xC3 cover exactly 0x80 to 0xFF; anything else returns the whole text
    // unchanged, never half converted.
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
