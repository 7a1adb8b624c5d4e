// The common-line pattern editor (KLP): for every regular part of the parts list it writes the
// part's KLP file (its path plus ".KLP"), offering the patterns whose group of copies
// fits on the largest sheet of the part's material, with the growth compensation of the
// NSTHWT.DAT record of its material and thickness.
#pragma once

#include <string_view>

namespace talmiro::engines {

// The whole program; returns its exit code.
int RunPatternEditor(std::string_view program);

}  // namespace talmiro::engines
