#include "patterns/file_name_check.h"

#include "base/ascii.h"
#include "ui/ui.h"

namespace talmiro::patterns {
namespace {

bool IsDeviceName(std::string_view name) {
  if (EqualsNoCase(name, "CON") || EqualsNoCase(name, "PRN")) return true;
  // The length is tested first so that name[3] exists.
  return name.size() == 4 && (StartsWithNoCase(name, "COM") || StartsWithNoCase(name, "LPT")) &&
         name[3] >= '1' && name[3] <= '9';
}

}  // namespace

const char* FileNameFault(std::string_view name) {
  if (name.find_first_of("\\/:*?\"<>|,") != std::string_view::npos) return "Error:\nContains illegal character !";
  if (name.empty()) return nullptr;
  const auto edge = [](char c) { return c == '.' || c == ' '; };
  if (edge(name.front()) || edge(name.back()) || IsDeviceName(name)) return "Error:\nThe filename you specified is invalid !";
  return nullptr;
}

int NsCheckFileName(std::string_view name) {
  const char* fault = FileNameFault(name);
  if (fault) ui::CurrentUi().Message(fault);
  return fault ? 0 : 1;
}

int CheckFileNameFromFile(std::string_view name) {
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      ui::CurrentUi().Message("Error:\nContains illegal character !");
      return 0;
    }
  }
  return NsCheckFileName(name);
}

}  // namespace talmiro::patterns
