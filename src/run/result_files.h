// The result files an engine program leaves behind. They are removed before the program starts,
// so that a program that fails, crashes or is stopped never leaves the previous run's results
// to be taken for its own.
#pragma once

#include <string_view>

namespace talmiro::run {

// Removes the files `program` is to write (none for a program that writes no results). A file
// that exists but cannot be removed shows the run-time library's error text for its path and
// gives false: the program is then not started.
bool RemoveStaleResults(std::string_view program);

}  // namespace talmiro::run
