// Whole lines of a text file, however long: the line feed is not kept.
#pragma once

#include <string>

#include "platform/file.h"

namespace talmiro::platform {

// The next line without its line feed; false at the end of the file with nothing read, or on a
// read error (file.Error() tells which).
bool ReadWholeLine(File& file, std::string& line);

}  // namespace talmiro::platform
