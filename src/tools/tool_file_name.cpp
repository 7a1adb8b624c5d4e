/*
 * Refuses a name at the first test it fails: length and leading dot, then characters, then device
 * names.
 */
#include "tools/tool_file_name.h"

#include <array>
#include <string>

#include "base/ascii.h"

namespace talmiro::tools {

bool IsToolFileName(std::string_view name) {
  if (name.empty() || name.size() > kMaxToolNameLength || name.front() == '.') return false;
  if (name.find("..") != std::string_view::npos) return false;
  for (char c : name) {
    // Unsigned, because a negative char from 128 up would be refused as a control character.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\' || c == '/' || c == ':' || byte < 32 || byte == 127) return false;
  }
  // "nul.x" gives NUL here, so an extension does not hide a device.
  const std::string stem = ToUpperAscii(name.substr(0, name.find('.')));
  static const std::array<std::string_view, 4> kDevices{"CON", "PRN", "AUX", "NUL"};
  for (std::string_view device : kDevices) {
    if (stem == device) return false;
  }
  if (stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && stem[3] >= '1' && stem[3] <= '9') {
    return false;
  }
  return true;
}

}  // namespace talmiro::tools
