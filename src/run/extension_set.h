// The file extensions of the current punch or laser mode that the work copies and the tool
// data routines use, and the NC file extension of the operator's profile.
#pragma once

#include <string>
#include <string_view>

namespace talmiro::run {

struct ExtensionSet {
  std::string program;     // "GCD" (punch) or "LCD" (laser), without the dot
  std::string toolData;    // "GMT" or "LMT"
  std::string commonLine;  // "KLP"
  std::string special;     // "GSP"
  std::string nc;          // ".NC" by default, with its dot
  // Combination nesting: the punch set also carries the laser pair ".LCD" / ".LMT".
  bool combination = false;
};

// The set of the current mode: the part program extensions the mode switch applied (GCD/GMT
// or LCD/LMT), KLP, GSP and the NC file extension; combination nesting when the
// configuration's machine kind is 3.
ExtensionSet CurrentExtensions();

// The NC file extension in use (".NC" until the profile sets another).
const std::string& NcFileExtension();
// Takes the profile value: valid when it has 1 to 4 characters and begins with '.';
// anything else gives ".NC".
void SetNcFileExtension(std::string_view profileValue);

}  // namespace talmiro::run
