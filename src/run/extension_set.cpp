#include "run/extension_set.h"

#include "config/nesting_mode.h"
#include "records/nest_config.h"

namespace talmiro::run {
namespace {

std::string& NcExtensionValue() {
  static std::string value = ".NC";
  return value;
}

}  // namespace

ExtensionSet CurrentExtensions() {
  ExtensionSet set;
  set.program = config::Extensions().code;
  set.toolData = config::Extensions().geometry;
  set.commonLine = "KLP";
  set.special = "GSP";
  set.nc = NcExtensionValue();
  set.combination = config::Configuration().machineKind() == 3;
  return set;
}

const std::string& NcFileExtension() { return NcExtensionValue(); }

void SetNcFileExtension(std::string_view profileValue) {
  // ".TAP" just fits; "NC" lacks the dot and gives ".NC".
  const bool valid = !profileValue.empty() && profileValue.size() <= 4 && profileValue[0] == '.';
  NcExtensionValue() = valid ? std::string(profileValue) : std::string(".NC");
}

}  // namespace talmiro::run
