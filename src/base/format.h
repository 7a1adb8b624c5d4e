// printf-style formatting into a std::string: every number the system shows or writes has an
// exact C format ("%03d", "%.3f"), so all of them go through this one helper.
#pragma once

#include <string>

namespace talmiro {

std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace talmiro
