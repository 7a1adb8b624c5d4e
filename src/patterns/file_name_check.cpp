/*
 * Checks an operator's file name in two steps, first for forbidden characters and then for its
 * shape, and shows a message for whichever fails.
 */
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

int NsCheckFileName(std::string_view name) {
  if (name.find_first_of("\\/:*?\"<>|,") != std::string_view::npos) {
    ui::CurrentUi().Message("Error:\nContains illegal character !");
    return 0;
  }
  // front() and back() need a non-empty name.
  if (name.empty()) return 1;
  const auto edge = [](char c) { return c == '.' || c == ' '; };
  if (edge(name.front()) || edge(name.back()) || IsDeviceName(name)) {
    ui::CurrentUi().Message("Error:\nThe filename you specified is invalid !");
    return 0;
  }
  return 1;
}

}  // namespace talmiro::patterns
